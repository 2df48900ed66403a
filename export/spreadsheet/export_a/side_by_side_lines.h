#pragma once
// Columns of lines that stand side by side in one block of the page (labels
// on the left, their values far to the right), read row by row: a sheet
// that lists each column after the other would put every value many rows
// away from its label.
#include <vector>

#include "model/page_model.h"

// The block's rows when its paragraphs are such columns: one entry per row
// of the page, each holding one line (or null) per column, left to right.
// Empty when the block is anything else: a single paragraph, a table among
// its children, columns closer than a wide gutter (running text set in
// columns reads one column after the other; pieces of a single line of the
// page may stand closer, not overlap), or a line of a right column with no
// line of the column to its left on its height.
std::vector<std::vector<const nsPDFData::CTextLine*>> SideBySideLineRows(
    const nsPDFData::CTextLine& block);

// The widths such rows want for their columns but the last: each as wide as
// its widest line plus the height of a line (room for the workbook's own
// font), so that no label is cut by the value beside it. The last column's
// text runs on into the empty cells to its right, as a row of one cell
// does. Empty for no rows.
std::vector<float> SideBySideColumnWidths(
    const std::vector<std::vector<const nsPDFData::CTextLine*>>& rows);
