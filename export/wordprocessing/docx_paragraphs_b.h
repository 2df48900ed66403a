#pragma once
// DOCX writer B's paragraphs that carry no flowing line: the spacer that
// stands for vertical distance on the page, the paragraph that moves what
// follows into the next column, the paragraph of one line of a turned text
// box, and the section break written in front of a block. (A page's end
// with its bookmark and section is docx::WritePageSection.)
//
// Writer B places text without absolute positions: each page is a section
// of the page's size with zero margins, and the distance from one line to
// the next is made of paragraph line heights and spacers.
#include <string>

#include "export/wordprocessing/docx_document_b.h"
#include "model/page_model.h"

namespace docx_b {

// `count` spacer paragraphs of exact height `height` points (0 or less:
// none), indented `left` points (negative as 0), each holding the page
// bookmark of `page` when `bookmark` (callers ask for it with one only).
std::u16string WriteSpacerParagraph(float height, int count, float left, bool bookmark, int page);

// A paragraph of exact height `lineHeight` indented `left` points holding
// a column break.
std::u16string WriteColumnBreakParagraph(float left, float lineHeight);

// The paragraph of one line of a text box whose text is turned by
// `rotation` (90: read from bottom to top, 270: from top to bottom): the
// words' runs with the gaps between them as blanks (never tabs), at an
// auto line spacing of 12 x the line's width / its measured height
// twelfths (single spacing when the line has no measured height), indented
// by the line's top less `origin`.
std::u16string WriteTextBoxLine(nsPDFData::CTextLine& line, float origin, int rotation,
                                DocumentState& state);

// What WriteSectionBreak tells its caller.
struct SectionBreak {
  bool written = false;
  // Subtracted from the block's top for where its text starts: the gap
  // when nothing was written, else the rounding of the spacer.
  float correction = 0;
};

// The section break in front of a block of several columns that starts
// more than 0.95 points below `current` (where the page's content written
// so far ends): one spacer paragraph for the whole gap, indented to the
// block's left, carrying the page bookmark when `bookmark`; then a
// paragraph closing that section (continuous when `continuous`), of the
// page's size and zero margins. Nothing for a block of one column or a
// smaller gap.
std::u16string WriteSectionBreak(int page, const nsPDFData::CTextBase& block, float current,
                                 bool continuous, bool bookmark, float pageWidth, float pageHeight,
                                 SectionBreak& result);

}  // namespace docx_b
