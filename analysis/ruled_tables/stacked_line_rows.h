#pragma once
// Rows of a ruled table that hold a whole table of their own. A frame with
// rules only around its header (or only above and below its body) makes
// one grid row of the body, so every cell of that row stacks the lines of
// many table rows ("2.6 3.2 3.0⏎0.7 1.3 1.1⏎…" beside a cell of labels).
// Where the cells' lines line up across the row and most of those lines
// carry numbers in two or more cells, the grid row is cut into one row per
// line, and a cell spanning several columns is cut at the column edges
// whose dividers stop at the row and that no word crosses. A cell whose
// lines leave a gutter free (columns of numbers that no rule parts) is cut
// there too, by a new column of the table, unless that would merge as many
// cells with text in other rows as it gives rows.
#include "model/page_model.h"
#include "model/table_region.h"

// Cuts every grid row of the filled table that holds stacked table rows
// (see above) into one row per band of lined-up lines (a label wrapped
// onto the line of its numbers joins that band); the cells below
// move down. A cell reaching down into the row from above keeps only its
// lines above it. A row with a cell reaching further down, a nested table
// or fewer than three such bands stays as it is (but for a body of two
// lines under the header rule that each fill every column, numbers among
// them: two records; and but for tables whose rules close only groups of
// rows: when two grid rows or more each hold two bands or more, every one
// starting with a label and holding numbers in two cells or more, every
// such row is cut). A label's line beside nothing lying plainly closer to
// a record than the records to each other joins that record, unless it is
// set bold over a record in regular type (a group's heading). Each new
// cell keeps the fill of the cell it came from and those of its borders
// that lie on that cell's edges; the words move into the new cells' lines.
void SplitRowsOfStackedLines(nsPDFData::CLogicTable& table, const TableRegion& region);

// Whether the word reads as a number: it holds a digit, and besides digits
// only signs (a real minus, plus-minus), comparison marks, separators, a
// percent sign or brackets.
bool LooksLikeNumber(const std::u16string& text);
