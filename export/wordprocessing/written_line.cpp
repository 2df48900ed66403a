#include "export/wordprocessing/written_line.h"

#include <algorithm>
#include <string_view>

#include "export/spreadsheet/table_rebuild/cell_lines.h"
#include "model/reading_order.h"

namespace docx {

namespace {

using nsPDFData::CTextWord;

// One tab segment of a right-to-left line, `words` left to right, in
// reading order; `after` is the page word right of the segment (null at
// the line's end). A gap between two words written one after the other
// that are neighbours on the page is theirs; the gaps left over lie where
// a run of left-to-right words meets the right-to-left text and are met
// from the right, as the reader meets those places.
void AppendRightToLeftSegment(const std::vector<const CTextWord*>& words, const CTextWord* after,
                              std::vector<WrittenWord>& written) {
  std::vector<std::u16string_view> texts;
  for (const CTextWord* word : words) texts.push_back(word->text);
  const std::vector<std::size_t> order = RightToLeftWordOrder(texts);
  const std::size_t count = order.size();
  // gapOf[k]: the page index of the word left of the gap after written word k.
  std::vector<std::size_t> gapOf(count, count);
  std::vector<bool> gapUsed(count, false);
  for (std::size_t k = 0; k + 1 < count; ++k) {
    const std::size_t left = std::min(order[k], order[k + 1]);
    if (std::max(order[k], order[k + 1]) == left + 1) {
      gapOf[k] = left;
      gapUsed[left] = true;
    }
  }
  std::size_t leftOver = count - 1;  // the gap after the segment's last page word ends it
  for (std::size_t k = 0; k + 1 < count; ++k) {
    if (gapOf[k] != count) continue;
    while (leftOver > 0 && gapUsed[leftOver - 1]) --leftOver;
    if (leftOver == 0) break;  // cannot happen: each pair of neighbours has its own gap
    gapOf[k] = --leftOver;
  }
  gapOf[count - 1] = count - 1;
  for (std::size_t k = 0; k < count; ++k) {
    const std::size_t left = gapOf[k] < count ? gapOf[k] : count - 1;
    written.push_back({words[order[k]], words[left], left + 1 < count ? words[left + 1] : after,
                       k == 0, k + 1 == count});
  }
}

}  // namespace

std::vector<WrittenWord> WrittenWords(const nsPDFData::CTextLine& line, const TabBetween& tabBetween) {
  std::vector<WrittenWord> written;
  WrittenWords(line, tabBetween, written);
  return written;
}

void WrittenWords(const nsPDFData::CTextLine& line, const TabBetween& tabBetween,
                  std::vector<WrittenWord>& written) {
  written.clear();
  written.reserve(line.words.size());
  if (!WordsReadRightToLeft(line.words)) {
    // Most lines: page order, each word's gap the one up to the next word.
    for (const CTextWord* word : line.words) {
      if (!word) continue;
      if (!written.empty()) written.back().gapEnd = word;
      written.push_back({word, word, nullptr});
    }
    return;
  }
  std::vector<const CTextWord*> words;
  for (const CTextWord* word : line.words) {
    if (word) words.push_back(word);
  }
  std::vector<const CTextWord*> segment;
  for (std::size_t i = 0; i < words.size(); ++i) {
    segment.push_back(words[i]);
    const CTextWord* next = i + 1 < words.size() ? words[i + 1] : nullptr;
    if (!next || tabBetween(*words[i], *next)) {
      AppendRightToLeftSegment(segment, next, written);
      segment.clear();
    }
  }
}

}  // namespace docx
