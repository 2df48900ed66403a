// Rectangle, sort, colour and line routines of the page geometry.
#include "model/geometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

TEST(Geometry, IntersectionIsNegativeWhenApartAndTheMarginDecidesTouching) {
  const FloatRect a{0, 0, 10, 10};
  const FloatRect threeApart{13, 0, 10, 10};
  const FloatRect fourApart{14, 0, 10, 10};
  // The right edge of a is 10 and threeApart starts at 13, so the intersection width is 10 - 13 =
  // -3.
  EXPECT_FLOAT_EQ(IntersectRects(a, threeApart).width, -3);
  // Growing by 4 adds 4 to each size: the gap of 3 becomes an overlap of 1 and the height 10
  // becomes 14, while x stays 13.
  EXPECT_FLOAT_EQ(IntersectRectsGrown(a, threeApart, 4).width, 1);
  EXPECT_FLOAT_EQ(IntersectRectsGrown(a, fourApart, 4).width, 0);
  const FloatRect grown = IntersectRectsGrown(a, threeApart, 4);
  EXPECT_FLOAT_EQ(grown.x, 13);
  EXPECT_FLOAT_EQ(grown.height, 14);
}

TEST(Geometry, UnionHoldsBoth) {
  const FloatRect a{10, 20, 30, 40};
  const FloatRect same = UnionRects(a, a);
  EXPECT_FLOAT_EQ(same.x, 10);
  EXPECT_FLOAT_EQ(same.width, 30);
  // The union spans x 10 to 110 and y 5 to 60: width 100, height 55.
  const FloatRect both = UnionRects(a, FloatRect{100, 5, 10, 10});
  EXPECT_FLOAT_EQ(both.x, 10);
  EXPECT_FLOAT_EQ(both.y, 5);
  EXPECT_FLOAT_EQ(both.width, 100);
  EXPECT_FLOAT_EQ(both.height, 55);
}

TEST(Geometry, InsideAllowsOnePointAndOverlapNeedsSixOrTwoThirds) {
  const FloatRect word{10, 10, 20, 10};
  // The word starts half a point before the other rectangle and is still inside; at 1.5 points
  // outside it is not.
  EXPECT_TRUE(RectInsideRect(word, FloatRect{10.5f, 10.5f, 100, 100}));
  EXPECT_FALSE(RectInsideRect(word, FloatRect{11.5f, 10, 100, 100}));
  EXPECT_FALSE(RectInsideRect(FloatRect{0, 0, 0.5f, 0.5f}, FloatRect{5, 5, 1, 1}));

  const FloatRect big{0, 0, 100, 100};
  // A 7 by 7 overlap of two large rectangles counts, a 5 by 5 one does not; for the 6-point
  // rectangle, 5 of 6 counts but 3 of 6 does not.
  EXPECT_TRUE(RectsOverlapSignificantly(big, FloatRect{93, 93, 50, 50}));   // 7 by 7
  EXPECT_FALSE(RectsOverlapSignificantly(big, FloatRect{95, 95, 50, 50}));  // 5 by 5
  const FloatRect small{0, 0, 6, 6};
  EXPECT_TRUE(RectsOverlapSignificantly(small, FloatRect{1, 1, 50, 50}));   // 5 of 6
  EXPECT_FALSE(RectsOverlapSignificantly(small, FloatRect{3, 0, 50, 50}));  // 3 of 6
}

TEST(Geometry, SameColourWithinATenBillionth) {
  const RgbaColour a{10, 20, 30, 255};
  RgbaColour b = a;
  // A difference of 1e-11 in green is still the same colour; 1e-9 is not.
  b.green += 1e-11;
  EXPECT_TRUE(SameColor(a, b));
  b.green = a.green + 1e-9;
  EXPECT_FALSE(SameColor(a, b));
}

TEST(Geometry, LineRectGrowsByTheWholeWidthFromTheSmallerCorner) {
  GraphicElement line;
  line.start = {100, 50};
  line.end = {20, 52};
  line.strokeWidth = 1;
  // From (20, 50) to (100, 52) plus the width of 1 on each size: width 80 + 1 = 81, height 2 + 1 =
  // 3.
  ComputeLineRect(line);
  EXPECT_FLOAT_EQ(line.rect.x, 20);
  EXPECT_FLOAT_EQ(line.rect.y, 50);
  EXPECT_FLOAT_EQ(line.rect.width, 81);
  EXPECT_FLOAT_EQ(line.rect.height, 3);
}

TEST(Geometry, GridLinesAreUnstrokedAndHorizontalWhenWide) {
  const auto vertical = MakeGridLine(10, 20, 2, 100);
  EXPECT_FALSE(vertical->horizontal);
  EXPECT_FALSE(vertical->stroked);
  EXPECT_EQ(vertical->paint.alpha, 0);
  EXPECT_EQ(vertical->strokeWidth, 0);
  EXPECT_FLOAT_EQ(vertical->capturedExtent.height, 100);
  EXPECT_FLOAT_EQ(vertical->rect.x, 10);
  EXPECT_TRUE(MakeGridLine(10, 20, 2.5f, 1)->horizontal);
}

TEST(Geometry, StableSortByYKeepsTheOrderOfEqualKeys) {
  std::vector<GraphicElement> lines(4);
  const float ys[] = {5, 1, 5, 1};
  for (int i = 0; i < 4; ++i) {
    lines[i].rect.y = ys[i];
    lines[i].drawingNumber = i;
  }
  // Keys 5 1 5 1 sort to 1 1 5 5, and equal keys keep their order: indexes 1, 3, 0, 2.
  std::stable_sort(lines.begin(), lines.end(), CompareLinesByY);
  const int expected[] = {1, 3, 0, 2};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(lines[i].drawingNumber, expected[i]);
}

TEST(Geometry, ReadingOrderComesFromTheFirstWord) {
  auto makeBlock = [](int order) {
    // A block holds a paragraph, which holds a line of one word; the block's order is that word's
    // order.
    auto line = std::make_unique<nsPDFData::CTextLine>(nsPDFData::kKindLine);
    auto* word = new nsPDFData::CTextWord;
    word->order = order;
    line->words.push_back(word);
    auto paragraph = std::make_unique<nsPDFData::CTextLine>(nsPDFData::kKindParagraph);
    paragraph->children.push_back(std::move(line));
    auto block = std::make_unique<nsPDFData::CTextLine>(nsPDFData::kKindBlock);
    block->children.push_back(std::move(paragraph));
    return block;
  };
  const auto early = makeBlock(3);
  const auto late = makeBlock(7);
  EXPECT_TRUE(CompareByReadingOrder(*early, *late));
  EXPECT_FALSE(CompareByReadingOrder(*late, *early));
  // A block with no children gives its firstOrder.
  nsPDFData::CTextLine empty(nsPDFData::kKindBlock);
  empty.firstOrder = 65535;
  EXPECT_EQ(BlockReadingOrder(empty), 65535);
}

TEST(Geometry, RegionBorderTestsUseFourPoints) {
  const FloatRect region{100, 100, 200, 50};
  // The region's bottom is at 150: a rect at 153.9 is within four points of it, one at 154 is not.
  EXPECT_TRUE(NearRegionTopOrBottom(region, FloatRect{0, 153.9f, 10, 1}));
  EXPECT_FALSE(NearRegionTopOrBottom(region, FloatRect{0, 154, 10, 1}));
  // The region's left edge is at 100: 96.5 is within four points of it, 96 is not.
  EXPECT_TRUE(NearRegionLeftOrRight(region, FloatRect{96.5f, 0, 1, 10}));
  EXPECT_FALSE(NearRegionLeftOrRight(region, FloatRect{96, 0, 1, 10}));
}

TEST(Geometry, SlantInDegrees) {
  // A slope of 1 is 45 degrees, an infinite slope 90 and a NaN slope 0.
  EXPECT_FLOAT_EQ(SlantDegrees(1), 45);
  EXPECT_FLOAT_EQ(SlantDegrees(10.0f / 0.0f), 90);
  EXPECT_FLOAT_EQ(SlantDegrees(0.0f / 0.0f), 0);
}

}  // namespace
