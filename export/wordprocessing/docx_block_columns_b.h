#pragma once
// How DOCX writer B reads the text of a page: a block's children are its
// columns, left to right; a column's children are its lines (of words) and
// tables, top to bottom. Anything shaped otherwise is read so that no text
// is lost: a block that is itself a line or a table (or holds words but no
// children) is one column of itself, a column without children is one line
// of itself, and a container found among a column's lines gives its own
// lines in its place. A block without children or words has no columns.
#include <vector>

#include "model/page_model.h"

namespace docx_b {

// The block's columns, and how many there are.
std::vector<nsPDFData::CTextLine*> ColumnsOf(nsPDFData::CTextBase& block);
std::size_t ColumnCount(const nsPDFData::CTextBase& block);

// The lines and tables of a column (or of any container), in order.
std::vector<nsPDFData::CTextLine*> LinesOf(nsPDFData::CTextLine& column);

}  // namespace docx_b
