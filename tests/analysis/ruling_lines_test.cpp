// Ruling lines collected from the page's graphic groups: the limits of the
// axis, colour and box tests, page-wide rules and the joining of pieces.
#include "analysis/ruling_lines.h"

#include <gtest/gtest.h>

#include "support/model/graphics_builder.h"

namespace {

using testsupport::StrokedRectGroup;
using testsupport::StrokeGroup;

using Groups = std::vector<std::unique_ptr<GraphicGroup>>;

struct Collected {
  RulingLineList horizontal;
  RulingLineList vertical;
};

Collected Collect(const Groups& groups, float pageWidth = 612, float pageHeight = 792) {
  Collected lines;
  CollectRulingLines(groups, lines.horizontal, lines.vertical, pageWidth, pageHeight);
  return lines;
}

// The cases fix the limits of the axis and colour tests: a rise of 3 over 30 (about 5.7 degrees)
// still makes a horizontal line, 3 over 26 does not, and 3.5 over 100 is dropped despite its small
// angle, so the slant is not the only test. Grey 251 is dropped as too light, while pale yellow,
// with two channels at 251 but blue at 200, stays.
TEST(RulingLinesTest, SegmentsBecomeLinesByTheirSlantAndColour) {
  const struct {
    const char* name;
    FloatPoint from, to;
    RgbColour colour;
    std::size_t horizontal, vertical;
  } cases[] = {
      {"rising 3 over 30 (5.7 degrees)", {100, 100}, {130, 103}, {}, 1, 0},
      {"rising 3 over 26 (6.6 degrees)", {100, 100}, {126, 103}, {}, 0, 0},
      {"rising 3.5 over 100", {0, 0}, {100, 3.5f}, {}, 0, 0},
      {"leaning 3 over 30", {100, 100}, {103, 130}, {}, 0, 1},
      {"grey 250", {100, 100}, {200, 100}, {250, 250, 250}, 1, 0},
      {"grey 251", {100, 100}, {200, 100}, {251, 251, 251}, 0, 0},
      {"pale yellow", {100, 100}, {200, 100}, {251, 251, 200}, 1, 0},
  };
  // Each case gets its own group list, so no segment can join or be checked against one from
  // another case.
  for (const auto& c : cases) {
    Groups groups;
    groups.push_back(StrokeGroup(c.from, c.to, 1, c.colour));
    const Collected lines = Collect(groups);
    EXPECT_EQ(lines.horizontal.size(), c.horizontal) << c.name;
    EXPECT_EQ(lines.vertical.size(), c.vertical) << c.name;
  }
}

// Expects the 15 x 15 box, the consumed underline and the filled stroke to give nothing, so all
// four lines come from the 15 x 25 box.
TEST(RulingLinesTest, FilledConsumedAndSmallBoxedGroupsGiveNoLines) {
  Groups groups;
  groups.push_back(StrokedRectGroup({100, 100, 15, 15}));  // a check box
  groups.push_back(StrokedRectGroup({200, 100, 15, 25}));
  groups.push_back(StrokeGroup({100, 300}, {200, 300}));
  groups.back()->consumed = true;  // an underline
  groups.push_back(StrokeGroup({100, 320}, {200, 320}));
  groups.back()->filled = true;
  const Collected lines = Collect(groups);
  ASSERT_EQ(lines.horizontal.size(), 2u);
  ASSERT_EQ(lines.vertical.size(), 2u);
  for (const GraphicElement* line : lines.horizontal) EXPECT_FLOAT_EQ(line->rect.x, 200);
  // 26 is the box's height of 25 plus the stroke width of 1.
  for (const GraphicElement* line : lines.vertical) EXPECT_FLOAT_EQ(line->rect.height, 26);
}

TEST(RulingLinesTest, PageWideRulesNeedLinesAtTheirEnds) {
  // 85 % of a 612 x 792 page: a horizontal rule with a vertical line at its
  // right end only stays; a vertical rule with a horizontal line at its top
  // only goes.
  Groups groups;
  // Spans 520, an extent of 521 with the stroke, over 85 % of 612 (520.2), so it counts as
  // page-wide; the vertical line at 560 meets its right end.
  groups.push_back(StrokeGroup({40, 100}, {560, 100}));
  groups.push_back(StrokeGroup({560, 100}, {560, 200}));
  // Spans 673, an extent of 674, over 85 % of 792 (673.2); only a horizontal line at its top meets
  // it, so it is dropped.
  groups.push_back(StrokeGroup({20, 50}, {20, 723}));
  groups.push_back(StrokeGroup({20, 50}, {120, 50}));
  groups.push_back(StrokeGroup({60, 400}, {580, 400}));  // no line at either end
  const Collected lines = Collect(groups);
  ASSERT_EQ(lines.horizontal.size(), 2u);
  // The line at y 50 was added after the one at 100 yet comes first, so the list is ordered by y
  // here.
  EXPECT_FLOAT_EQ(lines.horizontal[0]->rect.y, 50);
  EXPECT_FLOAT_EQ(lines.horizontal[1]->rect.y, 100);
  ASSERT_EQ(lines.vertical.size(), 1u);
  EXPECT_FLOAT_EQ(lines.vertical[0]->rect.x, 560);
}

// With stroke width 1 the first piece's extent is 100..201; a second piece from 205 leaves a gap
// of 4 and joins, from 205.5 a gap of 4.5 and stays apart.
TEST(RulingLinesTest, PiecesOfOneRuleJoinAcrossGapsOfFour) {
  const struct {
    const char* name;
    float secondStart;
    std::size_t lines;
  } cases[] = {{"gap of 4", 205, 1}, {"gap of 4.5", 205.5f, 2}};
  for (const auto& c : cases) {
    Groups groups;
    groups.push_back(StrokeGroup({100, 100}, {200, 100}));  // extent ends at 201
    groups.push_back(StrokeGroup({c.secondStart, 100}, {300, 100}));
    const Collected lines = Collect(groups);
    ASSERT_EQ(lines.horizontal.size(), c.lines) << c.name;
    if (c.lines == 1) {
      // The joined line keeps the first piece and reaches the second's end, 300 plus the stroke,
      // and records the absorbed piece, which is marked mergedAway.
      EXPECT_FLOAT_EQ(lines.horizontal[0]->rect.Right(), 301) << c.name;
      EXPECT_EQ(lines.horizontal[0]->joinedPieces.size(), 1u) << c.name;
      EXPECT_TRUE(groups[1]->elements[0]->mergedAway) << c.name;
    }
  }
}

TEST(RulingLinesTest, LinesOfSixOrLessAreDropped) {
  const struct {
    float length;  // the extent, stroke width included
    std::size_t lines;
  } cases[] = {{6, 0}, {6.5f, 1}};
  for (const auto& c : cases) {
    Groups groups;
    // The end point is length - 1 past the start because the stroke width adds 1 to the extent: a
    // length of 6 is dropped, 6.5 kept.
    groups.push_back(StrokeGroup({100, 100}, {100 + c.length - 1, 100}));
    EXPECT_EQ(Collect(groups).horizontal.size(), c.lines) << c.length;
  }
}

TEST(RulingLinesTest, CollectingTwiceGivesTheSameLines) {
  Groups groups;
  groups.push_back(StrokeGroup({100, 100}, {200, 100}));
  groups.push_back(StrokeGroup({202, 100}, {300, 100}));
  const Collected first = Collect(groups);
  const Collected second = Collect(groups);
  ASSERT_EQ(second.horizontal.size(), 1u);
  // The lists hold element pointers, so equality means the second run returns the same elements;
  // the checks below show the pieces were not joined a second time, the width staying 201
  // (100..301).
  EXPECT_EQ(second.horizontal, first.horizontal);
  EXPECT_EQ(second.horizontal[0]->joinedPieces.size(), 1u);
  EXPECT_FLOAT_EQ(second.horizontal[0]->rect.width, 201);
}

}  // namespace
