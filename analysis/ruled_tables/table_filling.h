#pragma once
// A built table given its meaning: whether its cells hold text, the area's
// words moved into the cells with borders and fills, and the words that
// went into the table taken off the page.
#include <vector>

#include "analysis/grid/text_copies.h"
#include "analysis/ruled_tables/fill_colour_grid.h"
#include "model/page_model.h"
#include "model/table_region.h"

// -1 when the cell covers more than 0.7 of the table's width and of its
// height; otherwise 1 when some text item (of `copies`, sorted by top) has
// more than half of its width and of its height inside the cell, else 0.
int CellHasText(const LogicTableCell& cell, const nsPDFData::CLogicTable& table,
                const TextCopies& copies);

// For each cell in order: its text (cell_text.h), then its borders and
// fill (cell_borders_fill.h). `copies` are sorted by top first; what no
// cell takes stays in them.
void FillTableCells(nsPDFData::CLogicTable& table, TextCopies& copies, const TableRegion& region,
                    const std::vector<GraphicGroup*>& shapes, const FillColourGrid& grid);

// Deletes the copies, then takes out of the page's blocks every word with a
// negative order: a word a cell took (-1, the cell owns it now) is only
// unlinked, a dropped duplicate (-2) is deleted. Lines, paragraphs and
// blocks left empty go; a block that lost words gets its box recomputed.
void RemoveTableTextFromPage(TextCopies& copies, nsPDFData::CTextPage& page);
