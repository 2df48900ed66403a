#pragma once
// The text of a table area as the table builders work on it: copies of the
// page's blocks (paragraphs and lines copied, words shared with the page)
// that lie more than half inside the area. The builders rework the copies
// freely; the page's own blocks change only when words are taken into
// cells (table_filling.h).
#include <memory>
#include <vector>

#include "model/page_model.h"

using TextCopies = std::vector<std::unique_ptr<nsPDFData::CTextLineCopy>>;

// Appends a copy of each of the page's text objects whose box lies more
// than half inside the rectangle (by width and by height), in page order.
void CollectTextLinesInRect(const nsPDFData::CTextPage& page, const FloatRect& rectangle,
                            TextCopies& copies);

// A copy line with the source's kind and the values its copy takes over
// (box, first order, spacer flag, needs scaling, reserved value), but
// none of its words or children: the start of a line or paragraph that
// takes only some of them, without copying the rest first.
std::unique_ptr<nsPDFData::CTextLineCopy> EmptyCopyOf(const nsPDFData::CTextLine& source);

// Stable sort by top.
void SortTextCopiesByTop(TextCopies& copies);
