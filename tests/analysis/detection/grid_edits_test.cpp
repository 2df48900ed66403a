// The preview's grid edits on a ruled 4 x 4 table area: finding, moving and
// removing lines, selecting, merging and splitting cells, each followed by
// the rebuild the preview makes.
#include "analysis/detection/grid_edits.h"

#include <gtest/gtest.h>

#include "analysis/grid/table_grid.h"
#include "model/geometry.h"

namespace {

using nsPDFData::CLogicTable;

// Boundaries at 100, 150, 200, 250, 300 both ways; every line full length.
struct FourByFour {
  TableRegion region;

  // Lays five full-length rules each way at 100, 150, 200, 250 and 300, each one unit thick, so
  // the rebuilt table has four rows and four columns. The float steps of 50 are exact, so the
  // loop's last pass is at 300.
  FourByFour() {
    for (float v = 100; v <= 300; v += 50) {
      region.horizontalGridLines.push_back(MakeGridLine(100, v, 200, 1));
      region.verticalGridLines.push_back(MakeGridLine(v, 100, 1, 200));
    }
    // The borders are raw pointers to the lists' own first and last lines, so they stay valid only
    // while those lines stay in the lists.
    region.topBorder = region.horizontalGridLines.front().get();
    region.bottomBorder = region.horizontalGridLines.back().get();
    region.leftBorder = region.verticalGridLines.front().get();
    region.rightBorder = region.verticalGridLines.back().get();
    region.rect = FloatRect{100, 100, 200, 200};
    Rebuild();
  }

  // Edits change only the lines, so each test calls this afterwards to bring the table up to date.
  // The table has to be built before its cells can be filled from it.
  void Rebuild() {
    region.table = BuildLogicTableFromLines(region);
    BuildLogicTableCells(*region.table, region);
  }

  // Only the corner points are set here; SelectTableCells turns them into row and column indices
  // and the covered cells.
  CellSelection Select(float x0, float y0, float x1, float y1) {
    CellSelection selection;
    selection.x0 = x0;
    selection.y0 = y0;
    selection.x1 = x1;
    selection.y1 = y1;
    SelectTableCells(selection, region);
    return selection;
  }

  const CLogicTable& table() const { return *region.table; }
};

// Row and column indices count from 1 and their ends are inclusive: (2, 2, 3, 3) is the centre
// block between 150 and 250.
bool HasCell(const CLogicTable& table, int rowStart, int colStart, int rowEnd, int colEnd) {
  for (const auto& cell : table.cells) {
    if (cell->rowStart == rowStart && cell->colStart == colStart && cell->rowEnd == rowEnd &&
        cell->colEnd == colEnd)
      return true;
  }
  return false;
}

TEST(GridEditsTest, MergingTheCentreBlockMakesOneCellAndSplittingRestoresSixteen) {
  FourByFour grid;
  ASSERT_EQ(grid.table().cells.size(), 16u);
  // Point 160 lies in row 2 (150 to 200) and point 240 in row 3 (200 to 250), so the selection is
  // the 2 by 2 centre block.
  const CellSelection block = grid.Select(160, 160, 240, 240);
  ASSERT_EQ(block.rowStart, 2);
  ASSERT_EQ(block.colEnd, 3);
  MergeTableCells(grid.region, block);
  grid.Rebuild();
  // The four block cells become one, so 16 - 4 + 1 = 13 cells remain.
  EXPECT_EQ(grid.table().cells.size(), 13u);
  EXPECT_TRUE(HasCell(grid.table(), 2, 2, 3, 3));
  EXPECT_TRUE(HasCell(grid.table(), 2, 1, 2, 1));
  EXPECT_TRUE(HasCell(grid.table(), 3, 4, 3, 4));
  // The rule at y = 200 now runs in two pieces that end at the block.
  std::size_t piecesAt200 = 0;
  for (const auto& line : grid.region.horizontalGridLines) piecesAt200 += line->rect.y == 200;
  EXPECT_EQ(piecesAt200, 2u);

  // A point inside the merged cell selects all of it, so one covered cell spans rows 2 to 3.
  const CellSelection merged = grid.Select(160, 160, 170, 170);
  EXPECT_EQ(merged.rowEnd, 3);  // the selection grew over the merged cell
  EXPECT_EQ(merged.coveredCells.size(), 1u);
  SplitTableCells(grid.region, merged);
  grid.Rebuild();
  EXPECT_EQ(grid.table().cells.size(), 16u);
  piecesAt200 = 0;
  for (const auto& line : grid.region.horizontalGridLines) {
    if (line->rect.y != 200) continue;
    ++piecesAt200;
    EXPECT_FLOAT_EQ(line->rect.x, 100);
    EXPECT_FLOAT_EQ(line->rect.width, 200);
  }
  EXPECT_EQ(piecesAt200, 1u);
}

TEST(GridEditsTest, SplittingABlockWithoutPiecesAddsALineAcrossIt) {
  FourByFour grid;
  // The rule at y = 150 runs across columns 3 and 4 only: columns 1 and 2
  // are merged over rows 1 and 2.
  grid.region.horizontalGridLines[1]->rect.x = 200;
  grid.region.horizontalGridLines[1]->rect.width = 100;
  grid.Rebuild();
  const CellSelection merged = grid.Select(110, 110, 140, 190);
  ASSERT_EQ(merged.rowStart, 1);
  ASSERT_EQ(merged.rowEnd, 2);
  ASSERT_EQ(merged.colEnd, 1);
  SplitTableCells(grid.region, merged);
  grid.Rebuild();
  EXPECT_TRUE(HasCell(grid.table(), 1, 1, 1, 1));
  EXPECT_TRUE(HasCell(grid.table(), 1, 2, 2, 2));  // the rest stays merged
  const GraphicElement* added = nullptr;
  for (const auto& line : grid.region.horizontalGridLines) {
    if (line->rect.y == 150) added = line.get();
  }
  ASSERT_NE(added, nullptr);
  EXPECT_FLOAT_EQ(added->rect.x, 100);
  // The added piece spans column 1 only (100 to 150), because column 2 stays merged.
  EXPECT_FLOAT_EQ(added->rect.width, 50);
}

TEST(GridEditsTest, ALineMovedPastItsNeighbourStillGivesAscendingRows) {
  FourByFour grid;
  // Moving the rule to 270 re-sorts the boundaries to 100, 200, 250, 270, 300, so y 260 falls in
  // row 3 (250 to 270).
  MoveRowLine(grid.region, 1, 270);  // the rule at 150 dragged below 250
  grid.Rebuild();
  EXPECT_EQ(grid.table().rowBoundaries, (std::vector<float>{100, 200, 250, 270, 300}));
  EXPECT_EQ(CellIndexAt(grid.table(), 150, 260).row, 3);
  MoveRowLine(grid.region, 0, 90);  // the outer boundaries move too
  grid.Rebuild();
  EXPECT_FLOAT_EQ(grid.table().rowBoundaries.front(), 90);
}

// A line at 153.9 is under 4 from boundary 150 and is removed with it. A line at 154 is exactly 4
// away, so it stays.
TEST(GridEditsTest, LinesBelongToABoundaryWhenLessThanFourFromIt) {
  const struct {
    float y;
    bool removed;
  } cases[] = {{153.9f, true}, {154, false}};
  for (const auto& c : cases) {
    FourByFour grid;
    grid.region.horizontalGridLines[1]->rect.y = c.y;
    // This pins the table's boundary at 150 while the line itself sits off it.
    grid.region.table->rowBoundaries[1] = 150;
    RemoveRowLine(grid.region, 1);
    EXPECT_EQ(grid.region.horizontalGridLines.size(), c.removed ? 4u : 5u) << c.y;
  }
}

// The finders give the index of an interior boundary (1 to 3) near the point, or -1 for a border
// or a point outside the table.
TEST(GridEditsTest, FindersAnswerInteriorBoundariesOnly) {
  FourByFour grid;
  const struct {
    float x, y;
    int row, column;
  } cases[] = {
      {120, 152, 1, -1},   // near the rule at 150
      {120, 101, -1, -1},  // the top border is not a row line
      {350, 150, -1, -1},  // beside the table
      {198, 120, -1, 2},   // near the column rule at 200
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FindRowLineAt(grid.region, c.x, c.y), c.row) << c.x << "," << c.y;
    EXPECT_EQ(FindColumnLineAt(grid.region, c.x, c.y), c.column) << c.x << "," << c.y;
  }
}

TEST(GridEditsTest, CellsAtPointsAboveAndBelowTheTable) {
  FourByFour grid;
  // A point above the table is taken as row 1, but one below it gives -1 for both the row and the
  // column.
  EXPECT_EQ(CellIndexAt(grid.table(), 120, 50).row, 1);
  EXPECT_EQ(CellIndexAt(grid.table(), 120, 310).row, -1);
  EXPECT_EQ(CellIndexAt(grid.table(), 120, 310).column, -1);
}

TEST(GridEditsTest, AddedLinesGoToTheListTheirShapeNames) {
  FourByFour grid;
  // The shape picks the list: 2 wide by 50 tall is vertical, 50 wide by 1 tall is horizontal. The
  // line at y 120 is kept in y order, at index 1.
  AddTableLine(grid.region, 220, 100, 2, 50);
  AddTableLine(grid.region, 100, 120, 50, 1);
  EXPECT_EQ(grid.region.verticalGridLines.size(), 6u);
  EXPECT_EQ(grid.region.horizontalGridLines.size(), 6u);
  EXPECT_FLOAT_EQ(grid.region.horizontalGridLines[1]->rect.y, 120);
}

// Rows 0 to 9 fall outside the four rows, so merging and splitting leave the five rules as they
// are. Once the table is reset, the finders give -1 and a selection covers nothing.
TEST(GridEditsTest, EditsWithoutATableOrWithABadBlockChangeNothing) {
  FourByFour grid;
  CellSelection bad;
  bad.rowStart = 0;
  bad.colStart = 1;
  bad.rowEnd = 9;
  bad.colEnd = 2;
  MergeTableCells(grid.region, bad);
  SplitTableCells(grid.region, bad);
  EXPECT_EQ(grid.region.horizontalGridLines.size(), 5u);
  grid.region.table.reset();
  EXPECT_EQ(FindRowLineAt(grid.region, 120, 150), -1);
  const CellSelection none = grid.Select(110, 110, 120, 120);
  EXPECT_EQ(none.rowStart, -1);
  EXPECT_TRUE(none.coveredCells.empty());
}

}  // namespace
