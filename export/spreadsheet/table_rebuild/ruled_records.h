#pragma once
// Ruled records in export B. Many generated reports rule each record of a
// table off from the next and centre the short cells of a record (a label,
// a value) in its height beside a cell of several lines (a description).
// Row grouping puts the short cell beside the description's middle line;
// the description's first lines stand in rows of their own above it (and
// the joins of wrapped text never let a line lead a row of text), so the
// description comes out split over several rows, its first line under the
// wrong heading where the line's left edge falls in the label's column.
//
// Where two rules enclose one row of several pieces and, above and under
// it, only rows of one piece each, a lone piece is a line of the record's
// cell it lies over or under when:
//  - it overlaps that one piece of the record's row and no other, holds no
//    figure, and is set in about the same size;
//  - it follows the cell's lines as closely as lines of one cell do
//    (walking outwards from the record's row);
//  - the cell's lines so gathered reach above and below another piece of
//    the record's row that sits centred on them: the mark of a cell
//    centred in its record's height (a code listing between two rules with
//    a comment beside one of its lines is no record); or vertical rules
//    close them off on both sides from the rule over the record to the
//    one under it, none running between them: a cell of a grid, whose
//    rules show its lines one cell however the cells beside it align.
// Without two such rules nothing changes.
#include <vector>

#include "export/spreadsheet/table_rebuild/cell_model.h"
#include "export/spreadsheet/table_rebuild/page_rules.h"
#include "export/spreadsheet/table_rebuild/row_continuation.h"

// Joins the lone lines of each ruled record into the cell of the record's
// row they belong to (candidates with their final rows, numbered top-down,
// and columns). Returns the new size.
GridSize JoinLinesOfRuledRecords(std::vector<nsPDFData::CSortCell>& candidates, GridSize size,
                                 const PageRules& rules, nsPDFData::CTable& table);
