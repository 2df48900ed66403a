#pragma once
// DOCX writer A's sections: every PDF page becomes one or more sections of
// its own size with zero page margins, so that the text keeps its place on
// the page through paragraph indents. A text block becomes a section whose
// columns are the block's columns; a section-break spacer becomes an empty
// paragraph and a section with a left margin; a page without blocks gets a
// bookmark paragraph and a section (docx::WritePageSection). The first
// section of a page starts a new page, the others are continuous. The marks
// themselves are docx_section_marks.h.
#include <string>

#include "export/wordprocessing/docx_document_a.h"
#include "export/wordprocessing/docx_section_marks.h"
#include "model/page_model.h"

namespace docx_a {

// The table indent offset of a page with this left margin: the margin less
// 5.9 points, at most 84, when the margin exceeds 5.9 points; else 0.
float SplitPageMargins(float leftMargin);

// Appends the block's columns, then its section mark, to `out`. A block
// without columns adds nothing, not even a section mark.
void AppendColumnBlock(std::u16string& out, const nsPDFData::CTextBase& block, bool continuous,
                       bool closesInParagraph, DocumentState& state, float pageWidth,
                       float pageHeight);

// The section mark of a block: its page size, zero margins and, for a block
// of several columns, columns of their own widths and gaps.
std::u16string WriteSectionColumns(const nsPDFData::CTextBase& block, bool continuous,
                                   bool closesInParagraph, float pageWidth, float pageHeight);

// A spacer of `spacerHeight` points, then a section mark with the left
// margin `leftMargin`, always closing in a paragraph.
std::u16string WriteSectionBreak(float spacerHeight, float leftMargin, bool continuous,
                                 float pageWidth, float pageHeight);

}  // namespace docx_a
