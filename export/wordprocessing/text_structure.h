#pragma once
// How the word-processing and RTF writers walk the text of a laid-out page:
// a block's columns are its children, a column's paragraphs its children, a
// paragraph's lines its children. A line or a table found where a
// container is expected (pages not laid out as flow paragraphs) stands for
// itself, so that no text is lost.
#include <vector>

#include "model/page_model.h"

namespace docx {

// The paragraphs of a column (or the columns of a block): its children, or
// the object itself when it is a line or a table.
std::vector<const nsPDFData::CTextBase*> ParagraphsOf(const nsPDFData::CTextBase& column);

// The lines of a paragraph: its children, or the paragraph itself when it
// is a line.
std::vector<const nsPDFData::CTextBase*> LinesOf(const nsPDFData::CTextBase& paragraph);

}  // namespace docx
