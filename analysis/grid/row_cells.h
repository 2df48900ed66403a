#pragma once
// The cells of every grid row of a table, found in one pass over its cells,
// for passes that visit the table row by row: a scan of all cells for each
// row costs rows × cells.
#include <span>
#include <vector>

#include "model/page_model.h"

class RowCells {
 public:
  // Indexes the table's cells as they are now; build it again once the
  // table's cells or rows change.
  explicit RowCells(const nsPDFData::CLogicTable& table);

  // Whether a cell reaches across the bottom of grid row `row` (1-based)
  // into the row below.
  bool Crossed(int row) const;
  // The cells ending in grid row `row` (1-based), starting in it or above
  // it, in the table's order of cells.
  std::span<LogicTableCell* const> EndingIn(int row) const;

 private:
  // Row r's cells are cells_[starts_[r - 1]] up to cells_[starts_[r]].
  std::vector<LogicTableCell*> cells_;
  std::vector<std::size_t> starts_;
  std::vector<bool> crossed_;
};
