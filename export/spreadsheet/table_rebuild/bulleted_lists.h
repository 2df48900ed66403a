#pragma once
// Export B's bulleted lists. A cell that holds a list sets each item on a
// line of its own, starting with a bullet; the row grouping gives each line
// a row of its own, and a label beside the list, often centred on it, lands
// beside one of its lines. A reader sees one cell: the list, beside its
// label.
#include <vector>

#include "export/spreadsheet/table_rebuild/cell_model.h"
#include "export/spreadsheet/table_rebuild/row_continuation.h"

// Joins each run of list lines in one column into one cell: lines in rows
// next to each other, each a bullet and its text (IsBullet) with the bullet
// where the run's first bullet stands, or a line of an item's text wrapped
// under the text of the bullet above, each line no further below the one
// above than lines of one cell stand (LinesOfOneCell), and at least two
// bullets in all. When at most one row of the run holds pieces in other
// columns, the list joins that row (or the run's first row); when several
// do, the first of them the run's first row and every one of them
// starting with a bullet, each starts a list of its own (labels set at the
// top of their rows). Other runs are left as they are. The rows left
// without a piece are dropped with their boundaries and the rest
// renumbered. Returns the new size.
GridSize JoinBulletedLists(std::vector<nsPDFData::CSortCell>& candidates, GridSize size,
                           nsPDFData::CTable& table);
