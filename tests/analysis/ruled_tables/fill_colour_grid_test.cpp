// The colour grid of a page's filled rectangles and the fills and borders
// cells read from it: painting order, shapes off the page, pages of absurd
// size and more colours than a byte holds.
#include "analysis/ruled_tables/fill_colour_grid.h"

#include <gtest/gtest.h>

#include "analysis/ruled_tables/cell_borders_fill.h"
#include "model/geometry.h"
#include "support/model/graphics_builder.h"

namespace {

using nsPDFData::CLogicTable;
using testsupport::FilledRectGroup;

struct Shapes {
  std::vector<std::unique_ptr<GraphicGroup>> groups;
  std::vector<GraphicGroup*> pointers;

  void Add(const FloatRect& box, RgbColour fill, int drawingNumber) {
    groups.push_back(FilledRectGroup(box, fill, drawingNumber));
    pointers.push_back(groups.back().get());
  }
};

// A one-cell table from (100, 100) to (200, 150) in a region without lines.
struct OneCell {
  CLogicTable table;
  TableRegion region;
  LogicTableCell& cell;

  OneCell() : cell(*table.cells.emplace_back(std::make_unique<LogicTableCell>())) {
    table.rowBoundaries = {100, 150};
    table.columnBoundaries = {100, 200};
    table.box = FloatRect{100, 100, 100, 50};
    cell.rowStart = cell.rowEnd = cell.colStart = cell.colEnd = 1;
  }
};

TEST(FillColourGridTest, TheShapeDrawnLastKeepsItsSquares) {
  Shapes shapes;
  shapes.Add({0, 0, 50, 50}, {10, 20, 30}, 7);
  shapes.Add({20, 20, 50, 50}, {200, 0, 0}, 3);  // drawn before the first
  const FillColourGrid grid(shapes.pointers, 100, 100);
  ASSERT_TRUE(grid.Exists());
  EXPECT_EQ(grid.Colour(grid.IndexAt(30, 30)).red, 10);
  EXPECT_EQ(grid.Colour(grid.IndexAt(60, 60)).red, 200);
  EXPECT_EQ(grid.IndexAt(80, 10), 0u);
  EXPECT_EQ(grid.IndexAt(-1, 10), 0u);
  EXPECT_EQ(grid.IndexAt(10, 5000), 0u);
  // The shapes come back sorted by top.
  EXPECT_FLOAT_EQ(shapes.pointers[0]->box.y, 0);
}

TEST(FillColourGridTest, AShapeLeftOfThePageKeepsItsTrueRightEdge) {
  Shapes shapes;
  shapes.Add({-40, 10, 60, 20}, {0, 0, 255}, 1);  // right edge at x = 20
  const FillColourGrid grid(shapes.pointers, 100, 100);
  EXPECT_NE(grid.IndexAt(19, 15), 0u);
  EXPECT_EQ(grid.IndexAt(20, 15), 0u);
  EXPECT_EQ(grid.IndexAt(50, 15), 0u);
}

TEST(FillColourGridTest, APageOfAbsurdSizeGetsNoGrid) {
  Shapes shapes;
  shapes.Add({0, 0, 1e6f, 1e6f}, {0, 0, 255}, 1);
  const FillColourGrid grid(shapes.pointers, 1e6f, 1e6f);
  EXPECT_FALSE(grid.Exists());
  EXPECT_EQ(grid.IndexAt(10, 10), 0u);
}

TEST(FillColourGridTest, MoreThanAByteOfColoursKeepTheirOwnIndexes) {
  Shapes shapes;
  for (int i = 0; i < 300; ++i)
    shapes.Add({static_cast<float>(i) * 2, 0, 2, 10}, {static_cast<double>(i % 250), 0, static_cast<double>(i / 250)}, i);
  const FillColourGrid grid(shapes.pointers, 700, 100);
  for (int i : {0, 255, 256, 257, 299}) {
    const RgbaColour& colour = grid.Colour(grid.IndexAt(i * 2, 5));
    EXPECT_EQ(colour.red, i % 250) << i;
    EXPECT_EQ(colour.blue, i / 250) << i;
  }
}

TEST(CellFillTest, ACellTakesTheOneColourOfItsInside) {
  const struct {
    const char* name;
    std::vector<std::pair<FloatRect, RgbColour>> fills;
    bool filled;
  } cases[] = {
      {"one colour", {{{100, 100, 100, 50}, {200, 220, 255}}}, true},
      {"near white", {{{100, 100, 100, 50}, {250, 250, 250}}}, false},
      {"two colours", {{{100, 100, 50, 50}, {200, 0, 0}}, {{150, 100, 50, 50}, {0, 200, 0}}}, false},
      {"a gap", {{{100, 100, 100, 20}, {200, 0, 0}}}, false},
      {"one colour reaching off the page", {{{-50, 100, 250, 50}, {200, 0, 0}}}, true},
  };
  for (const auto& c : cases) {
    OneCell one;
    Shapes shapes;
    for (const auto& [box, colour] : c.fills) shapes.Add(box, colour, 1);
    const FillColourGrid grid(shapes.pointers, 612, 792);
    ApplyCellBordersAndFill(one.table, one.cell, one.region, shapes.pointers, grid);
    EXPECT_EQ(one.cell.fillAlpha == 255, c.filled) << c.name;
    for (const GraphicGroup* shape : shapes.pointers)
      EXPECT_EQ(shape->consumed, c.filled || std::string(c.name) == "near white") << c.name;
  }
}

TEST(CellFillTest, AHighlightOfTheCellsOwnFillIsItsBackground) {
  // A cell painted in one colour, one of its words taken as highlighted in
  // that colour (a piece of the cell's paint behind it) and one in yellow
  // (a real marker): only the marker stays.
  OneCell one;
  one.cell.content = std::make_unique<nsPDFData::CTextLineCopy>(nsPDFData::kKindParagraph);
  auto line = std::make_unique<nsPDFData::CTextLineCopy>(nsPDFData::kKindLine);
  line->ownsWords = true;
  for (const RgbaColour& highlight : {RgbaColour{209, 233, 239, 255}, RgbaColour{255, 255, 0, 255}}) {
    auto* word = new nsPDFData::CTextWord();
    word->highlighted = true;
    word->highlightColour = highlight;
    line->words.push_back(word);
  }
  nsPDFData::CTextLine& words = *line;
  one.cell.content->children.push_back(std::move(line));
  Shapes shapes;
  shapes.Add({100, 100, 100, 50}, {209, 233, 239}, 1);
  const FillColourGrid grid(shapes.pointers, 612, 792);
  ApplyCellBordersAndFill(one.table, one.cell, one.region, shapes.pointers, grid);
  ASSERT_EQ(one.cell.fillAlpha, 255);
  EXPECT_FALSE(words.words[0]->highlighted);
  EXPECT_TRUE(words.words[1]->highlighted);
}

TEST(CellFillTest, ATableReachingPastThePageReadsNoSquareOutsideTheGrid) {
  // The cell lies left of and above the page: its inside holds no square of
  // the grid, so the scan finds no colour (and reads nothing outside it).
  OneCell one;
  one.table.rowBoundaries = {-300, -100};
  one.table.columnBoundaries = {-400, -100};
  Shapes shapes;
  shapes.Add({0, 0, 50, 50}, {200, 0, 0}, 1);
  const FillColourGrid grid(shapes.pointers, 612, 792);
  ApplyCellBordersAndFill(one.table, one.cell, one.region, shapes.pointers, grid);
  EXPECT_EQ(one.cell.fillAlpha, 0);
}

TEST(CellBordersTest, BordersComeFromLinesWithinThreeOfTheCellSides) {
  const struct {
    float leftX;
    bool left;
  } cases[] = {{97.5f, true}, {96.5f, false}};
  for (const auto& c : cases) {
    OneCell one;
    auto left = testsupport::StrokeGroup({c.leftX, 90}, {c.leftX, 160}, 1, {0, 0, 200});
    left->elements[0]->dashClass = 1;
    auto top = testsupport::StrokeGroup({90, 100}, {210, 100}, 2, {10, 10, 10});
    one.region.pageVerticalLines.push_back(left->elements[0].get());
    one.region.pageHorizontalLines.push_back(top->elements[0].get());
    std::vector<GraphicGroup*> none;
    ApplyCellBordersAndFill(one.table, one.cell, one.region, none, FillColourGrid(none, 612, 792));
    const CellBorders& b = one.cell.borders;
    EXPECT_EQ(b.leftColour.alpha, c.left ? 255 : 0) << c.leftX;
    EXPECT_EQ(b.leftDash, c.left ? 1 : 0) << c.leftX;
    EXPECT_EQ(b.topColour.red, 10);
    EXPECT_FLOAT_EQ(b.topWidth, 2);
    EXPECT_EQ(b.rightColour.alpha, 0);
    EXPECT_EQ(b.bottomColour.alpha, 0);
  }
}

TEST(CellBordersTest, AJoinedRuleLendsTheCellThePieceAtItsMiddle) {
  // A top rule drawn in two pieces, black then red: the cell's middle
  // (x = 150) lies on the red piece.
  OneCell one;
  auto black = testsupport::StrokeGroup({90, 100}, {139, 100}, 1, {0, 0, 0}, 1);
  auto red = testsupport::StrokeGroup({140, 100}, {210, 100}, 1, {255, 0, 0}, 2);
  GraphicElement& head = *black->elements[0];
  head.joinedPieces.push_back(red->elements[0].get());
  head.rect.width = 121;
  one.region.pageHorizontalLines.push_back(&head);
  EXPECT_EQ(&PickLinePieceAtX(head, 150), red->elements[0].get());
  EXPECT_EQ(&PickLinePieceAtX(head, 120), &head);
  std::vector<GraphicGroup*> none;
  ApplyCellBordersAndFill(one.table, one.cell, one.region, none, FillColourGrid(none, 612, 792));
  EXPECT_EQ(one.cell.borders.topColour.red, 255);
}

}  // namespace
