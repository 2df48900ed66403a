#pragma once
// Header cells of several lines set to the bottom of an unruled header in
// export B ("LICENSE / NUMBER" beside "TYPE", "Under 18 / years" beside
// "Total"). Their last lines stand in the header's last row beside the
// one-line headings; the lines above them come out of the row grouping as
// rows of their own, so a reader of the sheet would take "NUMBER" for the
// heading and "LICENSE" for a title. The text tells them from a group
// heading over several sub-headings:
//  - the header's last row is the row right above the table's first row of
//    data (a row of two or more pieces, one of them a quantity, at least
//    as full as the header's last row); it holds three or more pieces and
//    no quantity;
//  - going up from it, a line continues the heading under it when it lies
//    over that one piece of the row below and no other, is the only piece
//    of its row over it, is aligned with it (left edges, centres or right
//    edges within a third of a line height: the lines of one cell share an
//    alignment, a group heading is centred over several columns), is set
//    as close to it as the lines of one cell are, in the same size and
//    face, no quantity, and no rule of the page runs between the two; the
//    heading under it is itself a heading of the last row or such a line;
//  - a row is read as an upper row of the header only where every piece of
//    it continues a heading, lies over several pieces (a group heading,
//    left in place) or stands alone: a heading with nothing under it down
//    to the last row, in a column that row leaves free ("Offense charged"
//    at the top of a tall header), which comes into the last row; and only
//    where some heading of the last row keeps a line of its own (the lines
//    set to the bottom), its lines go on in some heading besides the
//    leftmost (lines over the first column alone are as often a list or a
//    listing beside a table), and no row above it holds as many pieces as
//    the last row (a header stands over the records). Going up stops at the
//    first row not read so.
// The lines of each heading are gathered into one cell in the last row;
// rows left empty are dropped.
#include <vector>

#include "export/spreadsheet/table_rebuild/cell_model.h"
#include "export/spreadsheet/table_rebuild/page_rules.h"
#include "export/spreadsheet/table_rebuild/row_continuation.h"

// Joins the stacked lines of the header's cells (candidates with their
// rows, numbered top-down, and columns; the table with its boundaries) as
// above; `rules` may be null (no rule known). Returns the new size.
GridSize JoinStackedHeadingLines(std::vector<nsPDFData::CSortCell>& candidates, GridSize size,
                                 const PageRules* rules, nsPDFData::CTable& table);
