/*
 * Indexes a table's cells by the grid row they end in, with a counting sort: cells are counted per
 * end row, the counts are summed into starting places, and each cell goes to its row's next free
 * slot, so each row keeps the table's order of cells. The same pass marks each row that a cell
 * runs past the bottom of.
 */
#include "analysis/grid/row_cells.h"

#include <algorithm>

RowCells::RowCells(const nsPDFData::CLogicTable& table) {
  const int rows = std::max(static_cast<int>(table.rowBoundaries.size()) - 1, 0);
  crossed_.assign(static_cast<std::size_t>(rows) + 1, false);
  // Counted first, then placed: each row's cells keep the table's order.
  starts_.assign(static_cast<std::size_t>(rows) + 1, 0);
  for (const auto& cell : table.cells) {
    const int first = std::max(cell->rowStart, 1);
    const int last = std::min(cell->rowEnd, rows);
    for (int row = first; row <= last; ++row) {
      if (row != cell->rowEnd) crossed_[static_cast<std::size_t>(row)] = true;
    }
    if (cell->rowEnd >= first && cell->rowEnd <= rows) ++starts_[static_cast<std::size_t>(cell->rowEnd)];
  }
  // Prefix sums make starts_[r] the count of cells ending in rows 1..r. End rows 2, 1, 2 give
  // counts [0,1,2], which become [0,1,3], so row 2 holds cells_[1] up to cells_[3].
  for (std::size_t row = 1; row < starts_.size(); ++row) starts_[row] += starts_[row - 1];
  cells_.resize(starts_.back());
  std::vector<std::size_t> next(starts_.begin(), starts_.end() - 1);
  for (const auto& cell : table.cells) {
    // This skips the same cells the counting loop left uncounted, so every slot of cells_ is
    // filled.
    if (cell->rowEnd < std::max(cell->rowStart, 1) || cell->rowEnd > rows) continue;
    cells_[next[static_cast<std::size_t>(cell->rowEnd) - 1]++] = cell.get();
  }
}

bool RowCells::Crossed(int row) const {
  // A row outside 1..rows counts as crossed.
  return row < 1 || static_cast<std::size_t>(row) >= crossed_.size() || crossed_[static_cast<std::size_t>(row)];
}

std::span<LogicTableCell* const> RowCells::EndingIn(int row) const {
  if (row < 1 || static_cast<std::size_t>(row) >= starts_.size()) return {};
  const auto begin = cells_.begin() + static_cast<std::ptrdiff_t>(starts_[static_cast<std::size_t>(row) - 1]);
  const auto end = cells_.begin() + static_cast<std::ptrdiff_t>(starts_[static_cast<std::size_t>(row)]);
  return {begin, end};
}
