#pragma once
// Stacks the tables of several pages into one table, for the whole document
// in one sheet.
#include <vector>

#include "export/spreadsheet/cell_format.h"
#include "export/spreadsheet/export_b_cell_model.h"

// The height the merged table gives every row, and the first boundary.
inline constexpr float kMergedRowHeight = 8.38f;

// Fills the empty `target` with the tables in list order, one below the
// other. Column j of the target is as wide as the widest column j of the
// tables; a row of filler entries (-2) separates each table from the next
// once the target holds a row; positions right of a narrower table are
// fillers too. The cells borrow the same content lines as the source
// cells; the sources are only read. When no table has a cell the target
// stays empty.
void MergeTables(nsPDFData::CTable& target, const std::vector<nsPDFData::CTable*>& tables);
