#include "export/spreadsheet/table_rebuild/running_text.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

using nsPDFData::CTextLine;
using nsPDFData::CTextWord;

namespace {

// Words of a line of prose.
constexpr size_t kLeastWords = 3;
// Sizes this close (as a fraction) count as one size.
constexpr float kSameSizeRatio = 0.05f;
// Edges this close (in font sizes) line up.
constexpr float kSameEdgeInSizes = 0.3f;
// A stretched line ends this close (in font sizes) to the paragraph's right.
constexpr float kFillsMeasureInSizes = 0.5f;
// A word space is at most this wide (in font sizes), however stretched.
constexpr float kWidestMiddleGapInSizes = 1.5f;
// Every gap lies within this factor of the middle gap, plus a slack of
// this fraction of the font size for rounding in the page's positions.
constexpr float kGapSpread = 1.4f;
constexpr float kGapSlackInSizes = 0.1f;
// The gap after the end of a sentence may be this many middle gaps wide.
constexpr float kSentenceGapSpread = 2.2f;
// The gap at which export B cuts a line, in font sizes of the next word.
constexpr float kCutGapInSizes = 0.8f;

bool SameSize(float a, float b) { return std::fabs(a - b) <= kSameSizeRatio * std::max(a, b); }

bool HoldsLetter(const std::u16string& text) {
  return std::any_of(text.begin(), text.end(), [](char16_t c) {
    if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z')) return true;
    // Beyond Latin-1's signs: letters of other scripts (and a few signs,
    // which only make the test less strict), but not the currency and
    // minus signs a quantity carries.
    return c >= 0x00C0 && std::u16string_view(u"\u2212\u20ac\u00d7\u00f7\u2013\u2014").find(c) ==
                              std::u16string_view::npos;
  });
}

bool EndsSentence(const std::u16string& text) {
  return !text.empty() && std::u16string_view(u".!?:;").find(text.back()) != std::u16string_view::npos;
}

// The line's words: at least three, one size, each holding a letter.
bool HasProseWords(const CTextLine& line) {
  if (line.words.size() < kLeastWords) return false;
  const float size = line.words.front()->attributes.size;
  if (!(size > 0)) return false;
  return std::all_of(line.words.begin(), line.words.end(), [&](const CTextWord* word) {
    return SameSize(word->attributes.size, size) && HoldsLetter(word->text);
  });
}

// The gaps between neighbouring words alike, as word spaces are, and at
// least one of them wide enough to cut the line.
bool HasAlikeGaps(const CTextLine& line, float size) {
  std::vector<float> gaps;
  for (size_t k = 1; k < line.words.size(); ++k) {
    gaps.push_back(line.words[k]->box.x - line.words[k - 1]->box.Right());
  }
  std::vector<float> sorted = gaps;
  std::nth_element(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(sorted.size() / 2),
                   sorted.end());
  const float middle = sorted[sorted.size() / 2];
  if (!(middle > 0) || middle > kWidestMiddleGapInSizes * size) return false;
  const float slack = kGapSlackInSizes * size;
  bool wideGap = false;
  for (size_t k = 0; k < gaps.size(); ++k) {
    const float spread = EndsSentence(line.words[k]->text) ? kSentenceGapSpread : kGapSpread;
    if (gaps[k] > spread * middle + slack || gaps[k] < middle / kGapSpread - slack) return false;
    if (gaps[k] > kCutGapInSizes * line.words[k + 1]->attributes.size) wideGap = true;
  }
  return wideGap;
}

// The line is one of several of the paragraph, reaches its right edge, and
// a neighbouring line of the same size starts or ends where it does.
// Fills `neighbours` with the lines just above and below.
bool SitsInParagraph(const CTextLine& line, const CTextLine& paragraph, float size,
                     std::vector<const CTextLine*>& neighbours) {
  std::vector<const CTextLine*> lines;
  for (const auto& child : paragraph.children) {
    if (const auto* other = dynamic_cast<const CTextLine*>(child.get());
        other && !other->words.empty()) {
      lines.push_back(other);
    }
  }
  const auto at = std::find(lines.begin(), lines.end(), &line);
  if (at == lines.end() || lines.size() < 2) return false;
  if (line.box.Right() < paragraph.box.Right() - kFillsMeasureInSizes * size) return false;
  if (at != lines.begin()) neighbours.push_back(*(at - 1));
  if (at + 1 != lines.end()) neighbours.push_back(*(at + 1));
  const float tolerance = kSameEdgeInSizes * size;
  return std::any_of(neighbours.begin(), neighbours.end(), [&](const CTextLine* other) {
    return SameSize(other->words.front()->attributes.size, size) &&
           (std::fabs(other->box.x - line.box.x) <= tolerance ||
            std::fabs(other->box.Right() - line.box.Right()) <= tolerance);
  });
}

// Most of the line's cutting gaps are crossed by a word of a neighbouring
// line: the gaps of a table row line up with the gutters of the rows
// around it instead.
bool GapsAreNoGutters(const CTextLine& line, const std::vector<const CTextLine*>& neighbours) {
  size_t cutting = 0;
  size_t crossed = 0;
  for (size_t k = 1; k < line.words.size(); ++k) {
    const float left = line.words[k - 1]->box.Right();
    const float right = line.words[k]->box.x;
    if (!(right - left > kCutGapInSizes * line.words[k]->attributes.size)) continue;
    ++cutting;
    const float middle = (left + right) / 2;
    const bool isCrossed =
        std::any_of(neighbours.begin(), neighbours.end(), [&](const CTextLine* other) {
          return std::any_of(other->words.begin(), other->words.end(), [&](const CTextWord* word) {
            return word->box.x < middle && middle < word->box.Right();
          });
        });
    if (isCrossed) ++crossed;
  }
  return cutting > 0 && 2 * crossed >= cutting;
}

}  // namespace

bool ReadsAsRunningText(const CTextLine& line, const CTextLine& paragraph) {
  if (!HasProseWords(line)) return false;
  const float size = line.words.front()->attributes.size;
  if (!HasAlikeGaps(line, size)) return false;
  std::vector<const CTextLine*> neighbours;
  if (!SitsInParagraph(line, paragraph, size, neighbours)) return false;
  return GapsAreNoGutters(line, neighbours);
}
