#pragma once
// Group headings of several lines in export B. A heading over a group of
// columns ("Allergy / problems" over "Count" and "Percentage") is centred
// over them, often on two or three lines; the row grouping gives each line
// a row of its own, and the column rule puts each line in whichever column
// its left edge falls in, so the lines of one heading part and land in
// different columns. A reader sees one heading over its group.
//
// Above the header's last row (the row right above the table's first row
// of data: two or more pieces, one a quantity; the header's last row holds
// three or more pieces and no quantity), a line is the line above another
// when:
//  - both lines are centred over the white between two neighbouring
//    pieces of the header's last row and lie within those two (a heading
//    of the columns on both sides, not of one of them; a title centred
//    over the table runs past them);
//  - the two are centred on each other (within a third of a line height),
//    set as close as the lines of one cell, in the same size and face, no
//    quantity, and each overlaps the other and no other piece of the
//    other's row.
// The lines of each heading are gathered into its lowest line's cell;
// rows left empty are dropped. The heading is then spread over its columns
// like any other (spanning_headings.h).
#include <vector>

#include "export/spreadsheet/table_rebuild/cell_model.h"
#include "export/spreadsheet/table_rebuild/row_continuation.h"

// Joins the lines of the group headings as above (candidates with their
// rows, numbered top-down, and columns). Returns the new size.
GridSize JoinGroupHeadingLines(std::vector<nsPDFData::CSortCell>& candidates, GridSize size,
                               nsPDFData::CTable& table);
