// The colour grid of a page's filled rectangles and the fills and borders
// cells read from it: painting order, shapes off the page, pages of absurd
// size and more colours than a byte holds.
#include "analysis/ruled_tables/fill_colour_grid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <random>
#include <utility>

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

// The grid answers as painting the page square by square in drawing order
// does: the colour of every square, and the one colour of ranges of
// squares (or none), for overlapping shapes of a few colours drawn in an
// order of their own.
TEST(FillColourGridTest, AnswersAsASquareBySquarePaintingDoes) {
  constexpr int kSide = 60;
  std::mt19937 random(7);
  auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  Shapes shapes;
  const RgbColour colours[] = {{200, 0, 0}, {0, 200, 0}, {0, 0, 200}};
  for (int i = 0; i < 40; ++i) {
    const int x = below(kSide) - 5;
    const int y = below(kSide) - 5;
    shapes.Add({static_cast<float>(x), static_cast<float>(y), static_cast<float>(1 + below(30)),
                static_cast<float>(1 + below(30))},
               colours[below(3)], below(100));
  }
  // The squares painted one by one, later drawings over earlier ones.
  std::vector<GraphicGroup*> inDrawingOrder = shapes.pointers;
  std::stable_sort(inDrawingOrder.begin(), inDrawingOrder.end(),
                   [](const GraphicGroup* a, const GraphicGroup* b) {
                     return a->drawingNumber < b->drawingNumber;
                   });
  std::vector<double> painted(kSide * kSide, -1);  // red + 1000 green, -1 for none
  std::vector<int> paintedBlue(kSide * kSide, -1);
  for (const GraphicGroup* shape : inDrawingOrder) {
    const FloatRect& b = shape->box;
    for (int y = std::max(0, static_cast<int>(b.y)); y < std::min<int>(kSide, b.y + b.height); ++y) {
      for (int x = std::max(0, static_cast<int>(b.x)); x < std::min<int>(kSide, b.x + b.width); ++x) {
        painted[y * kSide + x] = shape->fillColour.red + 1000 * shape->fillColour.green;
        paintedBlue[y * kSide + x] = static_cast<int>(shape->fillColour.blue);
      }
    }
  }
  const FillColourGrid grid(shapes.pointers, kSide - 1, kSide - 1);
  ASSERT_TRUE(grid.Exists());
  auto key = [&](uint32_t index) {
    if (index == 0) return std::pair<double, int>{-1, -1};
    const RgbaColour& c = grid.Colour(index);
    return std::pair<double, int>{c.red + 1000 * c.green, static_cast<int>(c.blue)};
  };
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) {
      ASSERT_EQ(key(grid.IndexAt(x, y)),
                (std::pair<double, int>{painted[y * kSide + x], paintedBlue[y * kSide + x]}))
          << x << ", " << y;
    }
  }
  int uniform = 0;
  for (int i = 0; i < 3000; ++i) {
    const int x0 = below(kSide + 4) - 2;
    const int y0 = below(kSide + 4) - 2;
    const int x1 = x0 + below(12);
    const int y1 = y0 + below(12);
    std::pair<double, int> expected{-1, -1};
    bool one = x1 > x0 && y1 > y0;
    for (int y = y0; one && y < y1; ++y) {
      for (int x = x0; one && x < x1; ++x) {
        const bool inside = x >= 0 && y >= 0 && x < kSide && y < kSide;
        const std::pair<double, int> square =
            inside ? std::pair<double, int>{painted[y * kSide + x], paintedBlue[y * kSide + x]}
                   : std::pair<double, int>{-1, -1};
        if (square.first < 0 || (expected.first >= 0 && square != expected)) one = false;
        expected = square;
      }
    }
    const uint32_t index = grid.UniformIndex(x0, y0, x1, y1);
    ASSERT_EQ(index != 0, one) << x0 << ", " << y0 << " to " << x1 << ", " << y1;
    if (one) {
      ASSERT_EQ(key(index), expected);
      ++uniform;
    }
  }
  // The ranges tried hold both answers.
  EXPECT_GT(uniform, 100);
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
      {"one colour in two pieces, one over the other",
       {{{100, 100, 100, 25}, {200, 0, 0}}, {{100, 125, 100, 25}, {200, 0, 0}}},
       true},
      {"one colour in two pieces side by side",
       {{{100, 100, 50, 50}, {200, 0, 0}}, {{150, 100, 50, 50}, {200, 0, 0}}},
       true},
      {"a later shape over part of it",
       {{{100, 100, 100, 50}, {200, 0, 0}}, {{150, 120, 10, 10}, {0, 200, 0}}},
       false},
  };
  for (const auto& c : cases) {
    OneCell one;
    Shapes shapes;
    for (const auto& [box, colour] : c.fills) shapes.Add(box, colour, 1);
    const FillColourGrid grid(shapes.pointers, 612, 792);
    ApplyCellBordersAndFill(one.table, one.cell, one.region, shapes.pointers, grid);
    EXPECT_EQ(one.cell.fill.alpha == 255, c.filled) << c.name;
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
  line->SetOwnsWords(true);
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
  ASSERT_EQ(one.cell.fill.alpha, 255);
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
  EXPECT_EQ(one.cell.fill.alpha, 0);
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

TEST(CellBordersTest, AJoinedRuleThatBeatsItsPiecesAtAPlaceGivesWayToTheFirstPieceThere) {
  // The head spans the whole rule, widest and drawn last: no piece beats it,
  // yet where pieces lie the first of them (in joined order) gives the look.
  auto head = testsupport::StrokeGroup({90, 100}, {210, 100}, 2, {0, 0, 0}, 3);
  auto blue = testsupport::StrokeGroup({140, 100}, {210, 100}, 1, {0, 0, 255}, 1);
  auto red = testsupport::StrokeGroup({130, 100}, {210, 100}, 1, {255, 0, 0}, 2);
  GraphicElement& line = *head->elements[0];
  line.joinedPieces = {blue->elements[0].get(), red->elements[0].get()};
  const struct {
    float x;
    const GraphicElement* piece;
  } cases[] = {{150, blue->elements[0].get()}, {135, red->elements[0].get()}, {100, &line}};
  for (const auto& c : cases) EXPECT_EQ(&PickLinePieceAtX(line, c.x), c.piece) << c.x;
}

TEST(CellBordersTest, AVerticalLinesPieceIsKeptOnlyForTheSameLineAtTheSameHeight) {
  // A column rule joined from a red piece over a blue one, and a plain rule
  // beside it. Questions in turn: the kept answer serves only a question
  // about the same line at the same height.
  auto red = testsupport::StrokeGroup({100, 90}, {100, 139}, 1, {255, 0, 0}, 1);
  auto blue = testsupport::StrokeGroup({100, 140}, {100, 210}, 1, {0, 0, 255}, 2);
  auto plain = testsupport::StrokeGroup({200, 90}, {200, 210}, 1, {0, 0, 0}, 3);
  GraphicElement& joined = *red->elements[0];
  joined.joinedPieces.push_back(blue->elements[0].get());
  joined.rect.height = 120;
  const GraphicElement* bluePiece = blue->elements[0].get();
  const GraphicElement& other = *plain->elements[0];
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const struct {
    const GraphicElement* line;
    float y;
    const GraphicElement* piece;
  } questions[] = {
      {&joined, 120, &joined},  {&joined, 120, &joined}, {&joined, 160, bluePiece},
      {&other, 160, &other},    {&joined, 160, bluePiece}, {&joined, 120, &joined},
      {&joined, nan, &joined},  {&joined, nan, &joined},   {&joined, 160, bluePiece},
  };
  const RegionLineReach reach{TableRegion{}};
  for (std::size_t i = 0; i < std::size(questions); ++i) {
    const auto& q = questions[i];
    EXPECT_EQ(&PickLinePieceAtY(*q.line, q.y), q.piece) << "question " << i;
    EXPECT_EQ(&reach.VerticalPieceAt(*q.line, q.y), q.piece) << "question " << i;
  }
}

TEST(CellBordersTest, TheSearchForSideLinesStartsAtTheFirstLineThatMayReachTheSide) {
  // Horizontal lines by top and height, sorted by top; a cell asks from its
  // near side `low` and passes over the lines that all end before low - 3.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const struct {
    std::vector<std::pair<float, float>> lines;
    float low;
    std::size_t first;
  } cases[] = {
      {{}, 100, 0},
      {{{10, 1}, {20, 1}, {30, 1}}, 100, 3},
      {{{10, 1}, {96, 1}, {120, 1}}, 100, 1},  // ends at 97 = low - 3: not passed
      {{{10, 1}, {20, 1}, {98, 1}}, 100, 2},
      {{{10, 95}, {20, 1}, {98, 1}}, 100, 0},  // an early tall box reaches the side
      {{{10, 1}, {20, nan}, {30, 1}, {99, 1}}, 100, 1},  // no far edge: never passed
      {{{10, 1}}, nan, 0},
  };
  for (const auto& c : cases) {
    std::vector<std::unique_ptr<GraphicGroup>> groups;
    TableRegion region;
    for (const auto& [top, height] : c.lines) {
      groups.push_back(testsupport::StrokeGroup({0, top}, {50, top}, 1, {0, 0, 0}));
      groups.back()->elements[0]->rect = FloatRect{0, top, 50, height};
      region.pageHorizontalLines.push_back(groups.back()->elements[0].get());
    }
    const RegionLineReach reach(region);
    EXPECT_EQ(reach.FirstHorizontalFrom(c.low), c.first) << c.lines.size() << " lines from " << c.low;
    EXPECT_EQ(reach.FirstVerticalFrom(c.low), 0u);
    // The cells of a row ask again with the same side, the next row with
    // another: each answer is the one a fresh search gives.
    EXPECT_EQ(reach.FirstHorizontalFrom(c.low), c.first) << c.lines.size() << " lines, again";
    EXPECT_EQ(reach.FirstHorizontalFrom(200), RegionLineReach(region).FirstHorizontalFrom(200));
    EXPECT_EQ(reach.FirstHorizontalFrom(c.low), c.first) << c.lines.size() << " lines, back";
  }
}

TEST(CellBordersTest, ASideFurtherOnIsLookedForFromTheLastAnswer) {
  // Vertical lines by left and width, sorted by left (the second is wide:
  // it reaches to 130), asked in the order of a table's cells: lefts that
  // grow along a row, then the next row from its left again. Each answer
  // is the one a fresh search gives, and the one worked out by hand.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const std::vector<std::pair<float, float>> lines = {{10, 1}, {20, 110}, {40, 1}, {90, 1}, {140, 1}};
  const struct {
    float low;
    std::size_t first;
  } questions[] = {
      {10, 0}, {40, 1}, {90, 1}, {90, 1}, {136, 4}, {200, 5},  // a row, left to right
      {10, 0}, {136, 4}, {140, 4}, {144, 4}, {145, 5},         // the next row; 141 = 144 - 3 is kept
      {nan, 0}, {136, 4}, {-1e30f, 0}, {std::numeric_limits<float>::infinity(), 5},
  };
  std::vector<std::unique_ptr<GraphicGroup>> groups;
  TableRegion region;
  for (const auto& [left, width] : lines) {
    groups.push_back(testsupport::StrokeGroup({left, 0}, {left, 50}, 1, {0, 0, 0}));
    groups.back()->elements[0]->rect = FloatRect{left, 0, width, 50};
    region.pageVerticalLines.push_back(groups.back()->elements[0].get());
  }
  const RegionLineReach reach(region);
  for (std::size_t i = 0; i < std::size(questions); ++i) {
    const float low = questions[i].low;
    EXPECT_EQ(reach.FirstVerticalFrom(low), questions[i].first) << "question " << i << " at " << low;
    EXPECT_EQ(RegionLineReach(region).FirstVerticalFrom(low), questions[i].first) << "fresh, at " << low;
    EXPECT_EQ(reach.FirstHorizontalFrom(low), 0u) << "no horizontal lines";
  }
}

}  // namespace
