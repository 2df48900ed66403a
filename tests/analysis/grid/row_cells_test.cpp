// The cells of each grid row, indexed once for passes that visit a table
// row by row.
#include "analysis/grid/row_cells.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using nsPDFData::CLogicTable;

struct Rows {
  int rowStart, rowEnd;
};

// A table of `rows` grid rows whose cells span the given rows, in that order.
std::unique_ptr<CLogicTable> TableOf(int rows, const std::vector<Rows>& cells) {
  auto made = std::make_unique<CLogicTable>();
  CLogicTable& table = *made;
  for (int i = 0; i <= rows; ++i) table.rowBoundaries.push_back(static_cast<float>(10 * i));
  table.columnBoundaries = {0, 10};
  for (const Rows& r : cells) {
    auto& cell = *table.cells.emplace_back(std::make_unique<LogicTableCell>());
    cell.rowStart = r.rowStart;
    cell.rowEnd = r.rowEnd;
    cell.colStart = cell.colEnd = 1;
  }
  return made;
}

// The positions in the table's list of the cells ending in `row`.
std::vector<std::size_t> EndingIn(const RowCells& index, const CLogicTable& table, int row) {
  std::vector<std::size_t> found;
  for (const LogicTableCell* cell : index.EndingIn(row)) {
    for (std::size_t i = 0; i < table.cells.size(); ++i) {
      if (table.cells[i].get() == cell) found.push_back(i);
    }
  }
  return found;
}

TEST(RowCellsTest, EachRowListsTheCellsEndingInItInTheTablesOrder) {
  // Row 1: cells 0 and 2; rows 2 and 3 share cell 1, which crosses row 2's
  // bottom and ends in row 3 with cell 4; cell 3 ends in row 2.
  const auto made = TableOf(3, {{1, 1}, {2, 3}, {1, 1}, {2, 2}, {3, 3}});
  const CLogicTable& table = *made;
  const RowCells index(table);
  struct Case {
    int row;
    bool crossed;
    std::vector<std::size_t> cells;
  };
  const Case cases[] = {{1, false, {0, 2}}, {2, true, {3}}, {3, false, {1, 4}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    EXPECT_EQ(index.Crossed(c.row), c.crossed);
    EXPECT_EQ(EndingIn(index, table, c.row), c.cells);
  }
}

TEST(RowCellsTest, RowsOutsideTheGridAndCellsReachingPastItAreNoRowsToCut) {
  // Cell 1 reaches below the last grid row: the rows it lies in are crossed
  // and it ends in none of them.
  const auto made = TableOf(2, {{1, 1}, {2, 5}});
  const CLogicTable& table = *made;
  const RowCells index(table);
  EXPECT_FALSE(index.Crossed(1));
  EXPECT_EQ(EndingIn(index, table, 1), (std::vector<std::size_t>{0}));
  EXPECT_TRUE(index.Crossed(2));
  EXPECT_TRUE(EndingIn(index, table, 2).empty());
  for (const int row : {0, 3, -1}) {
    EXPECT_TRUE(index.Crossed(row)) << row;
    EXPECT_TRUE(index.EndingIn(row).empty()) << row;
  }
}

}  // namespace
