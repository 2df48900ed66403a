// Whether a ruled grid draws a chart: both its sparse text and the data
// marks across its inner edges are needed, whichever is weighed first.
#include "analysis/ruled_tables/chart_regions.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "support/model/graphics_builder.h"
#include "support/model/page_model_builder.h"

namespace {

using nsPDFData::CLogicTable;
using testsupport::BuiltPage;
using testsupport::PageModelBuilder;
using testsupport::StrokeGroup;

TEST(ChartRegionsTest, AGridDrawsAChartWhenFewCellsHoldTextAndTwoMarksCrossIt) {
  // A grid of two columns (100..200, 200..300) and two rows (100..130,
  // 130..160); a word in each of the first `cellsWithText` cells (row by
  // row), and `marks` slanted strokes each crossing the inner column edge.
  const struct {
    const char* name;
    int cellsWithText;
    int marks;
    bool chart;
  } cases[] = {
      {"one cell of four with text, two marks", 1, 2, true},
      {"no text, three marks", 0, 3, true},
      {"one cell with text, one mark", 1, 1, false},
      {"half the cells with text, two marks", 2, 2, false},
      {"every cell with text, two marks", 4, 2, false},
      {"no text, no marks", 0, 0, false},
  };
  const FloatRect cellBoxes[] = {
      {100, 100, 100, 30}, {200, 100, 100, 30}, {100, 130, 100, 30}, {200, 130, 100, 30}};
  for (const auto& c : cases) {
    CLogicTable table;
    table.rowBoundaries = {100, 130, 160};
    table.columnBoundaries = {100, 200, 300};
    table.box = FloatRect{100, 100, 200, 60};
    for (int row = 1; row <= 2; ++row) {
      for (int column = 1; column <= 2; ++column) {
        auto& cell = *table.cells.emplace_back(std::make_unique<LogicTableCell>());
        cell.rowStart = cell.rowEnd = row;
        cell.colStart = cell.colEnd = column;
      }
    }
    PageModelBuilder builder;
    for (int k = 0; k < c.cellsWithText; ++k) {
      const FloatRect& cell = cellBoxes[k];
      builder.Block().Word("w", {cell.x + 10, cell.y + 10, 20, 10});
    }
    BuiltPage built = builder.Finish();
    for (int k = 0; k < c.marks; ++k) {
      const float y = 105 + 10 * static_cast<float>(k);
      built.page->graphicGroups.push_back(StrokeGroup({150, y}, {250, y + 8}));
    }
    AreaBlocks blocks;
    CollectAreaBlocks(*built.page, table.box, blocks);
    SortTextCopiesByTop(blocks);
    EXPECT_EQ(GridDrawsAChart(table, blocks, *built.page), c.chart) << c.name;
  }
}

}  // namespace
