// Ruling lines collected from the page's graphic groups: the limits of the
// axis, colour and box tests, page-wide rules and the joining of pieces.
#include "analysis/ruled_tables/ruling_lines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "support/model/graphics_builder.h"

namespace {

using testsupport::FilledRectGroup;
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
  for (const auto& c : cases) {
    Groups groups;
    groups.push_back(StrokeGroup(c.from, c.to, 1, c.colour));
    const Collected lines = Collect(groups);
    EXPECT_EQ(lines.horizontal.size(), c.horizontal) << c.name;
    EXPECT_EQ(lines.vertical.size(), c.vertical) << c.name;
  }
}

TEST(RulingLinesTest, AWhiteStrokeIsALineOnlyOverAColouredFillPaintedBeforeIt) {
  // A white stroke along y 150 from x 100 to 200 (its middle at 150, 150),
  // drawn third, after a dark stroke elsewhere; the fill is listed first or
  // last.
  const RgbColour white{255, 255, 255};
  const struct {
    const char* name;
    FloatRect fill;
    RgbColour colour;
    int fillDrawn;
    bool line;
  } cases[] = {
      {"over a blue fill drawn before", {120, 140, 60, 20}, {0, 0, 255}, 1, true},
      {"over a blue fill drawn after", {120, 140, 60, 20}, {0, 0, 255}, 4, false},
      {"over a near-white fill", {120, 140, 60, 20}, {252, 252, 252}, 1, false},
      {"beside a blue fill", {300, 140, 60, 20}, {0, 0, 255}, 1, false},
      {"no fill at all", {}, {}, 0, false},
  };
  for (const bool fillLast : {false, true}) {
    for (const auto& c : cases) {
      Groups groups;
      if (c.fillDrawn > 0 && !fillLast) groups.push_back(FilledRectGroup(c.fill, c.colour, c.fillDrawn));
      groups.push_back(StrokeGroup({100, 400}, {200, 400}, 1, {0, 0, 0}, 2));
      groups.push_back(StrokeGroup({100, 150}, {200, 150}, 1, white, 3));
      const GraphicElement* stroke = groups.back()->elements.front().get();
      if (c.fillDrawn > 0 && fillLast) groups.push_back(FilledRectGroup(c.fill, c.colour, c.fillDrawn));
      const Collected lines = Collect(groups);
      const bool found = std::find(lines.horizontal.begin(), lines.horizontal.end(), stroke) != lines.horizontal.end();
      EXPECT_EQ(found, c.line) << c.name << (fillLast ? ", fill listed last" : "");
      EXPECT_EQ(lines.horizontal.size(), 1u + (c.line ? 1u : 0u)) << c.name;
    }
  }
}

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
  for (const GraphicElement* line : lines.vertical) EXPECT_FLOAT_EQ(line->rect.height, 26);
}

TEST(RulingLinesTest, PageWideRulesNeedLinesAtTheirEnds) {
  // 85 % of a 612 x 792 page: a horizontal rule with a vertical line at its
  // right end only stays; a vertical rule with a horizontal line at its top
  // only goes.
  Groups groups;
  groups.push_back(StrokeGroup({40, 100}, {560, 100}));
  groups.push_back(StrokeGroup({560, 100}, {560, 200}));
  groups.push_back(StrokeGroup({20, 50}, {20, 723}));
  groups.push_back(StrokeGroup({20, 50}, {120, 50}));
  groups.push_back(StrokeGroup({60, 400}, {580, 400}));  // no line at either end
  const Collected lines = Collect(groups);
  ASSERT_EQ(lines.horizontal.size(), 2u);
  EXPECT_FLOAT_EQ(lines.horizontal[0]->rect.y, 50);
  EXPECT_FLOAT_EQ(lines.horizontal[1]->rect.y, 100);
  ASSERT_EQ(lines.vertical.size(), 1u);
  EXPECT_FLOAT_EQ(lines.vertical[0]->rect.x, 560);
}

TEST(RulingLinesTest, AFullWidthRuleStaysWhereItClosesAFramelessTable) {
  // Row rules drawn cell by cell from 40 to 560 and a page-wide rule over
  // the same span (85 % of 612) with no end lines: it stays when a column
  // divider reaches it, and goes when nothing does (a footer rule).
  const struct {
    const char* name;
    float ruleY;
    std::size_t horizontal;
  } cases[] = {{"under the header", 120, 5}, {"far below the table", 700, 4}};
  for (const auto& c : cases) {
    Groups groups;
    for (float y : {100.0f, 140.0f}) {
      groups.push_back(StrokeGroup({40, y}, {300, y}));
      groups.push_back(StrokeGroup({300, y}, {560, y}));
    }
    groups.push_back(StrokeGroup({300, 100}, {300, 140}));
    groups.push_back(StrokeGroup({40, c.ruleY}, {560, c.ruleY}));
    const Collected lines = Collect(groups);
    // The pieces of one rule join after the drop: count what survived it.
    std::size_t pieces = 0;
    for (const GraphicElement* line : lines.horizontal) pieces += 1 + line->joinedPieces.size();
    EXPECT_EQ(pieces, c.horizontal) << c.name;
  }
}

TEST(RulingLinesTest, ShadedCellsGiveLinesOnlyWhenTheyFormAGrid) {
  // Cells 100 wide and 20 high, 2 apart; each case lists its rows of three
  // shaded cells by top.
  const RgbColour blue{200, 230, 240};
  const struct {
    const char* name;
    std::vector<float> rowTops;
    bool highlight;
    std::size_t vertical;
  } cases[] = {
      {"two rows of cells, a white row between", {100, 144}, false, 4},
      {"one shaded band", {100}, false, 0},
      {"a lone highlight", {}, true, 0},
  };
  for (const auto& c : cases) {
    Groups groups;
    for (float top : c.rowTops) {
      for (float left : {100.0f, 202.0f, 304.0f})
        groups.push_back(FilledRectGroup({left, top, 100, 20}, blue));
    }
    if (c.highlight) groups.push_back(FilledRectGroup({100, 300, 80, 12}, blue));
    const Collected lines = Collect(groups);
    ASSERT_EQ(lines.vertical.size(), c.vertical) << c.name;
    if (c.vertical == 0) continue;
    // The column edges carry through the white row, and the gutters are
    // single lines.
    for (const GraphicElement* line : lines.vertical) {
      EXPECT_LE(line->rect.y, 100.5f) << c.name;
      EXPECT_GE(line->rect.Bottom(), 164) << c.name;
    }
    EXPECT_NEAR(lines.vertical[1]->rect.x, 200, 2.5) << c.name;
  }
}

// The page's word boxes are asked for only where a shaded grid has an end
// no rule closes, once for all its ends; a row of words in the white strip
// under the grid carries its column edges through that strip.
TEST(RulingLinesTest, TheWordsAreAskedForOnlyByAShadedGridsOpenEnds) {
  const RgbColour blue{200, 230, 240};
  const struct {
    const char* name;
    std::vector<float> rowTops;  // rows of three shaded cells 100 by 20
    std::vector<FloatRect> words;
    int asked;
    float bottom;  // of the column edges (one unit thick), when there are any
  } cases[] = {
      {"a ruled box", {}, {}, 0, 0},
      {"one shaded band", {100}, {}, 0, 0},
      {"a grid of rows with no white row between", {100, 120}, {}, 0, 0},
      {"a grid with nothing under it", {100, 144}, {}, 1, 165},
      {"a grid with a row of words under it", {100, 144}, {{110, 168, 40, 12}, {212, 168, 40, 12}},
       1, 188},
  };
  for (const auto& c : cases) {
    Groups groups;
    for (float top : c.rowTops) {
      for (float left : {100.0f, 202.0f, 304.0f})
        groups.push_back(FilledRectGroup({left, top, 100, 20}, blue));
    }
    if (c.rowTops.empty()) groups.push_back(StrokedRectGroup({100, 100, 300, 60}));
    int asked = 0;
    const WordBoxesSource words = [&] {
      ++asked;
      return c.words;
    };
    Collected lines;
    CollectRulingLines(groups, lines.horizontal, lines.vertical, 612, 792, words);
    EXPECT_EQ(asked, c.asked) << c.name;
    if (c.asked == 0) continue;
    ASSERT_EQ(lines.vertical.size(), 4u) << c.name;
    for (const GraphicElement* line : lines.vertical)
      EXPECT_NEAR(line->rect.Bottom(), c.bottom, 0.5) << c.name;
  }
}

TEST(RulingLinesTest, ShadedColumnEdgesReachTheRuleOverAWhiteHeaderRow) {
  // Two rows of shaded cells 20 high from y 130, a white row between them,
  // and a rule across the table above a white header row: the column edges
  // reach a rule within three rows' height, not one further away.
  const struct {
    float ruleY;
    float top;  // where the column edges start
  } cases[] = {{100, 100}, {60, 130}};
  for (const auto& c : cases) {
    Groups groups;
    for (float top : {130.0f, 174.0f}) {
      for (float left : {100.0f, 202.0f, 304.0f})
        groups.push_back(FilledRectGroup({left, top, 100, 20}, {200, 230, 240}));
    }
    groups.push_back(StrokeGroup({100, c.ruleY}, {404, c.ruleY}));
    const Collected lines = Collect(groups);
    ASSERT_EQ(lines.vertical.size(), 4u) << c.ruleY;
    for (const GraphicElement* line : lines.vertical)
      EXPECT_NEAR(line->rect.y, c.top, 0.5) << c.ruleY;
  }
}

TEST(RulingLinesTest, ADrawnRuleOverShadedCellsStaysTheCellEdge) {
  Groups groups;
  for (float top : {100.0f, 130.0f}) {
    for (float left : {100.0f, 200.0f, 300.0f})
      groups.push_back(FilledRectGroup({left, top, 100, 20}, {200, 230, 240}));
  }
  groups.push_back(StrokeGroup({200, 100}, {200, 150}, 0.5f));
  const Collected lines = Collect(groups);
  // The cells' own edges at the divider are left out: nothing unstroked
  // lies there, not even joined into the rule.
  std::size_t atDivider = 0;
  for (const GraphicElement* line : lines.vertical) {
    if (std::fabs(line->rect.x - 200) >= 3) continue;
    ++atDivider;
    EXPECT_TRUE(line->stroked);
    for (const GraphicElement* piece : line->joinedPieces) EXPECT_TRUE(piece->stroked);
  }
  EXPECT_EQ(atDivider, 1u);
  EXPECT_EQ(lines.vertical.size(), 4u) << "the other edges come from the cells";
}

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
  EXPECT_EQ(second.horizontal, first.horizontal);
  EXPECT_EQ(second.horizontal[0]->joinedPieces.size(), 1u);
  EXPECT_FLOAT_EQ(second.horizontal[0]->rect.width, 201);
}

// Sorting lines by y or by x is stable: lines at one position keep their
// list order, whether the list already runs by position (it is then left
// as it is), runs against it, or holds a position that is not a number;
// the order is the library's stable sort's.
TEST(RulingLinesTest, SortedLinesKeepTheOrderOfLinesAtOnePosition) {
  const float nan = std::nanf("");
  const struct {
    const char* name;
    std::vector<float> positions;
  } cases[] = {
      {"in order with ties", {1, 2, 2, 2, 5, 5}},
      {"reversed with ties", {5, 5, 2, 2, 1}},
      {"one out of place", {1, 3, 2, 3, 4}},
      {"in order but for a NaN", {1, 2, nan, 3}},
      // Each neighbour in order, yet the sort moves the lower run forward.
      {"lower after a NaN", {5, 6, 7, 8, 9, 10, nan, 1, 2, 3, 4, 5, 6, 7}},
      // Long lists are sorted through their positions read once.
      {"many, against the order with ties",
       {9, 9, 8, 8, 7, 7, 6, 6, 5, 5, 4, 4, 3, 3, 2, 2, 1, 1, -0.0f, 0}},
      {"many with a NaN", {9, 8, 7, 6, 5, 4, 3, 2, 1, nan, 9, 8, 7, 6, 5, 4, 3, 2}},
  };
  for (const bool byY : {true, false}) {
    for (const auto& c : cases) {
      std::vector<GraphicElement> elements(c.positions.size());
      RulingLineList lines;
      for (std::size_t i = 0; i < elements.size(); ++i) {
        (byY ? elements[i].rect.y : elements[i].rect.x) = c.positions[i];
        lines.push_back(&elements[i]);
      }
      RulingLineList expected = lines;
      std::stable_sort(expected.begin(), expected.end(), [&](const auto* a, const auto* b) {
        return byY ? a->rect.y < b->rect.y : a->rect.x < b->rect.x;
      });
      byY ? SortLinesByY(lines) : SortLinesByX(lines);
      EXPECT_EQ(lines, expected) << c.name << (byY ? " by y" : " by x");
    }
  }
}

}  // namespace

// The thin strokes and bars a conversion keeps for the text method: a thin
// stroke and a thin dark bar are kept; a thick bar, a near-white stroke, a
// curve and a short tick are not.
TEST(RulingLinesTest, ThinRuleBoxesKeepThinStrokesAndBarsOnly) {
  Groups groups;
  groups.push_back(StrokeGroup({10, 20}, {110, 20}, 0.5f));
  groups.push_back(FilledRectGroup({10, 40, 100, 1}, {0, 0, 0}));
  groups.push_back(FilledRectGroup({10, 60, 100, 8}, {0, 0, 0}));
  groups.push_back(StrokeGroup({10, 80}, {110, 80}, 0.5f, {255, 255, 255}));
  groups.push_back(StrokeGroup({10, 100}, {12, 100}, 0.5f));
  groups.push_back(StrokeGroup({10, 120}, {110, 120}, 0.5f));
  groups.back()->elements.front()->curve = true;

  const std::vector<FloatRect> boxes = ThinRuleBoxes(groups);
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_FLOAT_EQ(boxes[0].width, 100.5f);
  EXPECT_FLOAT_EQ(boxes[1].y, 40);
}
