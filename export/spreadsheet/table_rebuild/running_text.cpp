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

// The lines of the paragraph, top to bottom, that hold words.
std::vector<const CTextLine*> ParagraphLines(const CTextLine& paragraph) {
  std::vector<const CTextLine*> lines;
  for (const auto& child : paragraph.children) {
    if (const auto* other = dynamic_cast<const CTextLine*>(child.get());
        other && !other->words.empty()) {
      lines.push_back(other);
    }
  }
  return lines;
}

// The line is one of several of the paragraph, reaches its right edge, and
// a neighbouring line of the same size starts or ends where it does.
// Fills `neighbours` with the lines just above and below.
bool SitsInParagraph(const CTextLine& line, const CTextLine& paragraph, float size,
                     std::vector<const CTextLine*>& neighbours) {
  const std::vector<const CTextLine*> lines = ParagraphLines(paragraph);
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

// Words of a stretched line in a narrow column: two or more, one size, each
// holding a letter; the gaps between them alike and none wider than this
// (in font sizes).
constexpr size_t kLeastJustifiedWords = 2;
constexpr float kWidestJustifiedGapInSizes = 3.0f;
// The next line of a justified run stands at most this many line heights
// below the one before it.
constexpr float kLeadingInHeights = 1.6f;

// The words of a line of a justified run: two or more words of prose of one
// size whose gaps are alike (a justified line spreads its white evenly),
// none wider than a few font sizes.
bool HasJustifiedWords(const CTextLine& line, float size) {
  if (line.words.size() < kLeastJustifiedWords) return false;
  for (const CTextWord* word : line.words) {
    if (!SameSize(word->attributes.size, size) || !HoldsLetter(word->text)) return false;
  }
  float narrowest = 0;
  float widest = 0;
  for (size_t k = 1; k < line.words.size(); ++k) {
    const float gap = line.words[k]->box.x - line.words[k - 1]->box.Right();
    if (k == 1 || gap < narrowest) narrowest = gap;
    if (k == 1 || gap > widest) widest = gap;
  }
  return narrowest > 0 && widest <= kWidestJustifiedGapInSizes * size &&
         widest <= kGapSpread * narrowest + kGapSlackInSizes * size;
}

// True when `lower` is the line set right under `upper`: one leading
// apart, the same size.
bool FollowsAtOneLeading(const CTextLine& upper, const CTextLine& lower, float size) {
  const float step = lower.box.y - upper.box.y;
  return step > 0 && step <= kLeadingInHeights * upper.box.height &&
         SameSize(lower.words.front()->attributes.size, size);
}

// A column's edge lines up within this share of the font size.
constexpr float kColumnEdgeInSizes = 0.05f;
// A gap is a column's gutter when at least this many other lines show its
// edge.
constexpr size_t kLeastLinesShowingEdge = 2;

// True when some word of `other` starts where `after` starts or ends where
// `before` ends, and no word of it lies in the white between them: the
// edge of a column that `other` shares with the gap.
bool SharesColumnEdge(const CTextLine& other, const CTextWord& before, const CTextWord& after,
                      float tolerance) {
  bool edge = false;
  for (const CTextWord* word : other.words) {
    const FloatRect& box = word->box;
    if (box.x < after.box.x - tolerance && box.Right() > before.box.Right() + tolerance) return false;
    if (std::fabs(box.x - after.box.x) <= tolerance ||
        std::fabs(box.Right() - before.box.Right()) <= tolerance) {
      edge = true;
    }
  }
  return edge;
}

// True when `line` is a stretched line of a justified paragraph in a
// column narrower than the paragraphs ReadsAsRunningText's first test
// knows: see running_text.h.
bool ReadsAsJustifiedLine(const CTextLine& line, const CTextLine& paragraph) {
  if (line.words.empty()) return false;
  const float size = line.words.front()->attributes.size;
  if (!(size > 0) || !HasJustifiedWords(line, size)) return false;
  const std::vector<const CTextLine*> lines = ParagraphLines(paragraph);
  const auto at = std::find(lines.begin(), lines.end(), &line);
  if (at == lines.end()) return false;
  const float tolerance = kSameEdgeInSizes * size;
  auto fillsMeasure = [&](const CTextLine& other) {
    return std::fabs(other.box.x - line.box.x) <= tolerance &&
           std::fabs(other.box.Right() - line.box.Right()) <= tolerance &&
           HasJustifiedWords(other, size);
  };
  // The run: the lines one leading apart above and below that fill the
  // same measure as this one.
  auto first = at;
  while (first != lines.begin() && FollowsAtOneLeading(**(first - 1), **first, size) &&
         fillsMeasure(**(first - 1))) {
    --first;
  }
  auto last = at + 1;
  while (last != lines.end() && FollowsAtOneLeading(**(last - 1), **last, size) &&
         fillsMeasure(**last)) {
    ++last;
  }
  // Rows of a table of two columns (a label, a word right-aligned) look
  // alike line by line; a justified run spreads three words or more over
  // the measure somewhere.
  if (last - first < 2 || std::none_of(first, last, [](const CTextLine* other) {
        return other->words.size() >= kLeastWords;
      })) {
    return false;
  }
  // A paragraph's last line closes the run: set one leading under it, from
  // the same left edge, ending short of the measure, its words a plain
  // word space apart.
  if (last == lines.end() || !FollowsAtOneLeading(**(last - 1), **last, size)) return false;
  const CTextLine& closing = **last;
  if (std::fabs(closing.box.x - line.box.x) > tolerance ||
      !(closing.box.Right() < line.box.Right() - kFillsMeasureInSizes * size)) {
    return false;
  }
  for (size_t k = 1; k < closing.words.size(); ++k) {
    const float gap = closing.words[k]->box.x - closing.words[k - 1]->box.Right();
    if (gap > kCutGapInSizes * closing.words[k]->attributes.size) return false;
  }
  // Every gap wide enough to cut the line is white that justification
  // made: its edges line up with no word edges of the other lines of the
  // run and its last line (one may, by chance). A column's gutter shows the
  // same edge line after line.
  const float edgeTolerance = kColumnEdgeInSizes * size;
  for (size_t k = 1; k < line.words.size(); ++k) {
    const CTextWord& before = *line.words[k - 1];
    const CTextWord& after = *line.words[k];
    if (!(after.box.x - before.box.Right() > kCutGapInSizes * after.attributes.size)) continue;
    const auto showing = std::count_if(first, last + 1, [&](const CTextLine* other) {
      return other != &line && SharesColumnEdge(*other, before, after, edgeTolerance);
    });
    if (static_cast<size_t>(showing) >= kLeastLinesShowingEdge) return false;
  }
  return true;
}

}  // namespace

bool ReadsAsRunningText(const CTextLine& line, const CTextLine& paragraph) {
  if (!HasProseWords(line)) return ReadsAsJustifiedLine(line, paragraph);
  const float size = line.words.front()->attributes.size;
  if (HasAlikeGaps(line, size)) {
    std::vector<const CTextLine*> neighbours;
    if (SitsInParagraph(line, paragraph, size, neighbours) && GapsAreNoGutters(line, neighbours))
      return true;
  }
  return ReadsAsJustifiedLine(line, paragraph);
}
