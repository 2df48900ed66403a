// The grid of a table area: boundaries from its grid lines, cells merged
// where no line separates them, and the trimming of lines ending in
// mid-air.
#include "analysis/grid/table_grid.h"

#include <gtest/gtest.h>

#include "analysis/grid/dangling_lines.h"
#include "model/geometry.h"

namespace {

using nsPDFData::CLogicTable;

// A region whose grid lines are the given rectangles; the first and last
// of each list are recorded as its borders.
struct GridRegion {
  TableRegion region;

  GridRegion(const std::vector<FloatRect>& rows, const std::vector<FloatRect>& columns) {
    for (const FloatRect& r : rows) region.horizontalGridLines.push_back(MakeGridLine(r.x, r.y, r.width, r.height));
    for (const FloatRect& r : columns) region.verticalGridLines.push_back(MakeGridLine(r.x, r.y, r.width, r.height));
    region.topBorder = region.horizontalGridLines.front().get();
    region.bottomBorder = region.horizontalGridLines.back().get();
    region.leftBorder = region.verticalGridLines.front().get();
    region.rightBorder = region.verticalGridLines.back().get();
    region.rect = FloatRect{region.leftBorder->rect.x, region.topBorder->rect.y,
                            region.rightBorder->rect.x - region.leftBorder->rect.x,
                            region.bottomBorder->rect.y - region.topBorder->rect.y};
  }
};

// Full rules of a grid from x 100 and y 100, at the given positions.
GridRegion FullGrid(const std::vector<float>& xs, const std::vector<float>& ys) {
  std::vector<FloatRect> rows;
  std::vector<FloatRect> columns;
  for (float y : ys) rows.push_back({xs.front(), y, xs.back() - xs.front(), 1});
  for (float x : xs) columns.push_back({x, ys.front(), 1, ys.back() - ys.front()});
  return GridRegion(rows, columns);
}

struct Span {
  int rowStart, colStart, rowEnd, colEnd;
  bool operator==(const Span&) const = default;
};

std::vector<Span> Spans(const CLogicTable& table) {
  std::vector<Span> spans;
  for (const auto& cell : table.cells)
    spans.push_back({cell->rowStart, cell->colStart, cell->rowEnd, cell->colEnd});
  return spans;
}

std::unique_ptr<CLogicTable> Build(TableRegion& region) {
  auto table = BuildLogicTableFromLines(region);
  if (table) BuildLogicTableCells(*table, region);
  return table;
}

TEST(TableGridTest, LinesWithinFourOfTheOneBeforeGiveOneBoundary) {
  const struct {
    std::vector<float> ys;
    std::vector<float> rows;
  } cases[] = {
      {{100, 103, 106, 109}, {100}},
      {{100, 104.5f}, {100, 104.5f}},
      {{100, 104}, {100}},
  };
  for (const auto& c : cases) {
    GridRegion grid = FullGrid({100, 200}, c.ys);
    EXPECT_EQ(BuildLogicTableFromLines(grid.region)->rowBoundaries, c.rows);
  }
}

TEST(TableGridTest, ListsOutOfOrderStillGiveAscendingBoundaries) {
  GridRegion grid = FullGrid({100, 200, 300}, {100, 150, 200});
  grid.region.horizontalGridLines[1]->rect.y = 220;  // dragged below the bottom line
  std::swap(grid.region.verticalGridLines[0], grid.region.verticalGridLines[2]);
  const auto table = Build(grid.region);
  EXPECT_EQ(table->rowBoundaries, (std::vector<float>{100, 200, 220}));
  EXPECT_EQ(table->columnBoundaries, (std::vector<float>{100, 200, 300}));
  EXPECT_FLOAT_EQ(table->box.height, 120);
  for (const auto& cell : table->cells) {
    const FloatRect rect = CellRect(*table, *cell);
    EXPECT_GT(rect.width, 0);
    EXPECT_GT(rect.height, 0);
  }
}

TEST(TableGridTest, ARegionWithoutLinesOneWayGivesNoTable) {
  TableRegion region;
  region.horizontalGridLines.push_back(MakeGridLine(100, 100, 100, 1));
  EXPECT_EQ(BuildLogicTableFromLines(region), nullptr);
}

TEST(TableGridTest, CellsMergeWhereNoLineSeparatesThem) {
  // Rows at 100, 130, 160, 190 and columns at 100, 200, 300, 400: the rule
  // between rows 1 and 2 stops at x = 300 and the rule at x = 200 starts at
  // y = 130.
  GridRegion grid({{100, 100, 300, 1}, {100, 130, 200, 1}, {100, 160, 300, 1}, {100, 190, 300, 1}},
                  {{100, 100, 1, 90}, {200, 130, 1, 60}, {300, 100, 1, 90}, {400, 100, 1, 90}});
  const auto table = Build(grid.region);
  EXPECT_EQ(Spans(*table), (std::vector<Span>{{1, 1, 1, 2}, {1, 3, 2, 3}, {2, 1, 2, 1}, {2, 2, 2, 2},
                                              {3, 1, 3, 1}, {3, 2, 3, 2}, {3, 3, 3, 3}}));
}

TEST(TableGridTest, ShortLinesNeverBlockAndBoundariesWithoutALineAlwaysDo) {
  // A 6-long piece of the rule at y = 150 across column 1 does not block;
  // the boundary at y = 150 has no line at all across column 2, but the
  // rule exists elsewhere in the row, so column 2 merges too; the boundary
  // at x = 200 has a line only in the top row.
  GridRegion grid({{100, 100, 200, 1}, {147, 150, 6, 1}, {100, 200, 200, 1}},
                  {{100, 100, 1, 100}, {200, 100, 1, 50}, {300, 100, 1, 100}});
  const auto table = Build(grid.region);
  ASSERT_EQ(table->rowBoundaries.size(), 3u);
  EXPECT_EQ(Spans(*table), (std::vector<Span>{{1, 1, 2, 1}, {1, 2, 2, 2}}));
}

TEST(TableGridTest, RightwardGrowthStopsAtACellFromAnEarlierRow) {
  // Row 1: column 2 grows down over row 2 (no line under it); column 1 of
  // row 2 then cannot grow right into it although no line stands there.
  GridRegion grid({{100, 100, 200, 1}, {100, 150, 100, 1}, {100, 200, 200, 1}},
                  {{100, 100, 1, 100}, {200, 100, 1, 50}, {300, 100, 1, 100}});
  const auto table = Build(grid.region);
  EXPECT_EQ(Spans(*table), (std::vector<Span>{{1, 1, 1, 1}, {1, 2, 2, 2}, {2, 1, 2, 1}}));
}

TEST(TableGridTest, DanglingLinesAreDroppedOrClosedBySeparators) {
  // A framed area 100..400 x 100..200 with:
  //  - a horizontal line touching nothing (dropped),
  //  - a horizontal line 10 long from the left border (dropped),
  //  - a horizontal line 50 long from the left border at y = 150 (kept, and
  //    a separator closes its free end up to the top border),
  //  - a vertical line 20 high from the bottom border at x = 350 (kept, and
  //    a separator runs across its free end from x = 300... no: from the
  //    nearest covering line on its left to the one on its right).
  GridRegion grid({{100, 100, 300, 1}, {120, 120, 40, 1}, {100, 130, 10, 1}, {100, 150, 50, 1},
                   {100, 200, 300, 1}},
                  {{100, 100, 1, 100}, {350, 180, 1, 20}, {400, 100, 1, 100}});
  TrimDanglingLines(grid.region);
  std::vector<FloatRect> rows;
  for (const auto& line : grid.region.horizontalGridLines) rows.push_back(line->rect);
  std::vector<FloatRect> columns;
  for (const auto& line : grid.region.verticalGridLines) columns.push_back(line->rect);
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_FLOAT_EQ(rows[1].y, 150);
  EXPECT_FLOAT_EQ(rows[2].y, 180);  // the separator across x = 350's top
  EXPECT_FLOAT_EQ(rows[2].x, 100);
  EXPECT_FLOAT_EQ(rows[2].width, 300);
  ASSERT_EQ(columns.size(), 4u);
  EXPECT_FLOAT_EQ(columns[1].x, 150);  // the separator at the free end
  EXPECT_FLOAT_EQ(columns[1].y, 100);
  EXPECT_FLOAT_EQ(columns[1].height, 50);
  EXPECT_FALSE(grid.region.verticalGridLines[1]->stroked);
}

}  // namespace
