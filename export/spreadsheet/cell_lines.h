#pragma once
// The lines of words of a cell's content, as every writer of cells reads
// them.
#include <vector>

#include "model/page_model.h"

// The lines of words of a content that has children, top-down in list
// order: a child that holds lines itself (the paragraphs of a floating
// block) gives its own lines; a table inside a content gives none. Empty
// for a content without children.
std::vector<const nsPDFData::CTextLine*> CellTextLines(const nsPDFData::CTextLine& content);
