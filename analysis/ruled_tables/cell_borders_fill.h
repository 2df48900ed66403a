#pragma once
// The look of a table cell: its four borders from the page's ruling lines
// under the table area, and its fill from the colour grid of the page's
// filled rectangles. Filled rectangles under a cell's fill are marked
// consumed so that the pruning takes them off the page's drawings.
#include <vector>

#include "analysis/ruled_tables/fill_colour_grid.h"
#include "model/graphic_records.h"
#include "model/page_model.h"
#include "model/table_region.h"

// Borders: the area's page lines within 3 of each side of the cell that
// reach across the side's middle; each gives its dash class and width, and
// its colour when stroked (the piece of a joined line lying at the middle,
// PickLinePieceAtX/Y). Fill, when the grid exists: the inside of the cell,
// inset by the border widths + 4, must hold one colour index throughout;
// that colour becomes the fill unless it is near white (every channel 250
// or more), and the shapes meeting the cell are marked consumed either way.
// A word of the cell highlighted in the fill's own colour loses its
// highlight: that shape was a piece of the cell's background.
// `shapes` are the page's filled rectangles sorted by top.
void ApplyCellBordersAndFill(const nsPDFData::CLogicTable& table, LogicTableCell& cell,
                             const TableRegion& region, const std::vector<GraphicGroup*>& shapes,
                             const FillColourGrid& grid);

// The element a border is read from at `y` (a vertical line) or `x` (a
// horizontal one): the line itself, or the joined piece whose extent holds
// the position, preferring a wider then a later-drawn piece.
const GraphicElement& PickLinePieceAtY(const GraphicElement& line, float y);
const GraphicElement& PickLinePieceAtX(const GraphicElement& line, float x);
