#pragma once
// The words of a line in the order a document's text holds them. A line
// keeps its words in page order, left to right; a document reader lays
// text out by the bidirectional algorithm, which shows a right-to-left
// stretch of text from right to left. So a line that reads from right to
// left (Arabic, Hebrew: WordsReadRightToLeft) is written, tab segment by
// tab segment, in reading order (RightToLeftWordOrder), each segment inside
// a right-to-left embedding so that its Latin words, numbers and the
// punctuation at its ends show where the page has them. Tab segments keep
// their page order, as tab stops are measured from the left.
//
// Every gap keeps its width: the gap written after a word is the one that
// lies between it and the next written word on the page, and the blanks or
// the tab that end a segment on the page end it in the text. Any other
// line is written as it is.
#include <functional>
#include <vector>

#include "model/page_model.h"

namespace docx {

// The right-to-left embedding and its end (U+202B, U+202C): characters
// without width that only steer the direction of the text between them.
inline constexpr char16_t kRightToLeftEmbedding = u'\u202B';
inline constexpr char16_t kPopDirection = u'\u202C';

struct WrittenWord {
  const nsPDFData::CTextWord* word = nullptr;
  // The gap that follows the word in the text, as the page words on either
  // side of it: `gap` left of it (whose blanks or tab it is), `gapEnd`
  // right of it (null when the gap ends the line).
  const nsPDFData::CTextWord* gap = nullptr;
  const nsPDFData::CTextWord* gapEnd = nullptr;
  // A right-to-left embedding opens before the word / closes after it,
  // before its gap.
  bool opensRightToLeft = false;
  bool closesRightToLeft = false;
};

// Whether the gap between two neighbouring words of the page is written
// as a tab, which ends a segment.
using TabBetween =
    std::function<bool(const nsPDFData::CTextWord& left, const nsPDFData::CTextWord& right)>;

// The line's words (null entries left out) in written order.
std::vector<WrittenWord> WrittenWords(const nsPDFData::CTextLine& line, const TabBetween& tabBetween);
// The same into `written`, emptied first: the writers ask for every line of
// a document and keep one list from line to line.
void WrittenWords(const nsPDFData::CTextLine& line, const TabBetween& tabBetween,
                  std::vector<WrittenWord>& written);

}  // namespace docx
