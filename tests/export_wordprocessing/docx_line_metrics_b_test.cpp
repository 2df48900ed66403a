/*
 * Tests the B writer's line metrics: rounding up to twentieths of a point, line height from
 * measured words, the spacing rule chosen from the pitch to the next line, table spacing, a
 * compression scale, and blank counts and widths for gaps. Measurement goes through
 * ScriptedMeasureText. Each test first sets its answers through a ScopedMeasureScript: heights per
 * text, families that fail, and a blank width. Expected spacing values are checked after
 * PointsToTwips, which multiplies by 20, so each case is in whole twips.
 */
#include "export/wordprocessing/docx_line_metrics_b.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <optional>
#include <string>

#include "docx_b_model.h"
#include "model/text_routines.h"

namespace {

using docxtest::BLine;
using docxtest::ScopedMeasureScript;
using docxtest::ScriptedMeasureText;
using nsPDFData::CTextLine;

// The result is strictly above the value, so exact twentieths still move up. For example, 18
// becomes 18.05 (361 twips) and 0 becomes 0.05 (1 twip).
TEST(DocxLineMetricsTest, RoundUp20IsTheNextTwentiethAbove) {
  const struct {
    float value;
    int twips;  // the result written through PointsToTwips
  } cases[] = {{11.25f, 226}, {18, 361}, {0, 1},    {3, 61},
               {7, 141},      {25, 501}, {15, 301}, {0.04f, 1}};
  for (const auto& c : cases)
    EXPECT_EQ(PointsToTwips(docx_b::RoundUp20(c.value)), c.twips) << c.value;
  // 11.25 is not a multiple of 0.05 in float, and rounding it up gives 11.3 (226 twips).
  EXPECT_FLOAT_EQ(docx_b::RoundUp20(11.25f), 11.3f);
}

TEST(DocxLineMetricsTest, LineHeightIsTheTallestMeasuredWord) {
  ScopedMeasureScript script;
  // Two words share the largest height, so a tie leaves the maximum unchanged.
  script->heights = {{u"low", 9.8f}, {u"high", 11.25f}, {u"same", 11.25f}};
  auto line = BLine({{u"low", 0, 10}, {u"high", 20, 10}, {u"same", 40, 10}}, 100);
  EXPECT_FLOAT_EQ(docx_b::MeasureLineHeight(*line, ScriptedMeasureText), 11.25f);
  EXPECT_FLOAT_EQ(docx_b::LargestFontSize(*line), 10);

  // An empty line and a missing measurer both give -1 rather than 0.
  auto empty = BLine({}, 100);
  EXPECT_EQ(docx_b::MeasureLineHeight(*empty, ScriptedMeasureText), -1);
  EXPECT_EQ(docx_b::LargestFontSize(*empty), -1);
  EXPECT_EQ(docx_b::MeasureLineHeight(*line, nullptr), -1);

  nsPDFData::CLogicTable table;
  table.box = {0, 0, 100, 50};
  // A table's height is its box height, whether or not a measurer is given.
  EXPECT_EQ(docx_b::MeasureLineHeight(table, nullptr), 50);
}

// A failed family is replaced on the word itself, so later measurements start from Times New
// Roman.
TEST(DocxLineMetricsTest, AFailedMeasurementFallsBackToTimesNewRomanAndKeepsIt) {
  ScopedMeasureScript script;
  script->failingFamilies = {u"Lost Font"};
  auto line = BLine({{u"word", 0, 10}}, 100);
  line->words[0]->attributes.fontFamily = u"Lost Font";
  EXPECT_FLOAT_EQ(docx_b::MeasureLineHeight(*line, ScriptedMeasureText), 12);
  EXPECT_EQ(line->words[0]->attributes.fontFamily, u"Times New Roman");

  // A word no family can measure is left out of the height.
  script->failingFamilies.insert(u"Times New Roman");
  auto lost = BLine({{u"word", 0, 10}}, 100);
  lost->words[0]->attributes.fontFamily = u"Lost Font";
  // With its only word unmeasurable, the line falls back to the empty-line answer of -1.
  EXPECT_EQ(docx_b::MeasureLineHeight(*lost, ScriptedMeasureText), -1);
}

// The line's top is 100 and the next line's top is 100 + pitch. Exact spacing (rule 2) ends at top
// + value. For auto (rule 3), the value is RoundUp20(pitch × 12 / height) and the bottom is top +
// height × value / 12. For example, 15 × 12 / 20 = 9 → 9.05 → 181 twips, and 20 × 9.05 / 12 ≈
// 15.083.
TEST(DocxLineMetricsTest, LineSpacingByPitch) {
  struct Case {
    const char* name;
    float height;
    float pitch;
    float largestSize;
    int rule;
    int lineTwips;  // the value written through PointsToTwips
    float bottomBelowTop;
  };
  // The first case uses exact spacing because pitch 14 exceeds height 11.25. The third uses it
  // because 18 ≥ 1.1 × 12 = 13.2, and the value becomes RoundUp20(18) = 18.05. A negative pitch
  // falls to the smallest auto value, 0.05.
  const Case cases[] = {
      {"the pitch leaves room: exact, the height rounded up", 11.25f, 14, 10, 2, 226, 11.3f},
      {"a pitch below 1.1 x the font size: auto", 20, 15, 16, 3, 181, 15.083333f},
      {"a smaller pitch above it: exact, the pitch rounded up", 20, 18, 12, 2, 361, 18.05f},
      {"a next line above: the least auto spacing", 20, -5, 16, 3, 1, 20 * 0.05f / 12},
  };
  for (const Case& c : cases) {
    auto line = BLine({{u"x", 0, 10}}, 100, 12, c.largestSize);
    const docx_b::LineSpacing spacing =
        docx_b::ComputeLineSpacing(*line, 100 + c.pitch, c.height, false);
    EXPECT_EQ(spacing.rule, c.rule) << c.name;
    EXPECT_EQ(PointsToTwips(spacing.value), c.lineTwips) << c.name;
    EXPECT_NEAR(spacing.bottom, 100 + c.bottomBelowTop, 1e-3) << c.name;
  }
}

TEST(DocxLineMetricsTest, ATableEndsAtItsBoxAndOnePercentMoreOutsideColumns) {
  nsPDFData::CLogicTable table;
  table.box = {0, 100, 200, 50};
  const auto single = docx_b::ComputeLineSpacing(table, 300, 50, false);
  EXPECT_EQ(single.rule, docx_b::kExactSpacing);
  EXPECT_FLOAT_EQ(single.bottom, 150.5f);
  EXPECT_FLOAT_EQ(docx_b::ComputeLineSpacing(table, 300, 50, true).bottom, 150);
}

// The scale is a percentage, capped at 100.
TEST(DocxLineMetricsTest, LineScaleOnlyCompresses) {
  ScopedMeasureScript script;
  script->blankWidth = 5;
  // A line 200 wide at 100 with the room up to 400 may take 280 points.
  // Words of 10 points measure 5 per letter; one blank of 5 for each gap.
  struct Case {
    const char* name;
    std::u16string first;
    std::u16string second;
    std::optional<int> scale;
  };
  // In the first case the words measure 145 + 150 plus one blank of 5, making 300; 280 / 300 is
  // about 93.3, giving 93. The second totals 120 + 125 + 5 = 250, under 280, so it stays 100.
  const Case cases[] = {
      {"wider than the target: 280 / 300", std::u16string(29, u'a'), std::u16string(30, u'b'), 93},
      {"narrower than the target", std::u16string(24, u'a'), std::u16string(25, u'b'), 100},
  };
  for (const Case& c : cases) {
    auto line = BLine({{c.first, 100, 100}, {c.second, 205, 95}}, 0);
    EXPECT_EQ(docx_b::ComputeLineScale(*line, 400, ScriptedMeasureText), c.scale) << c.name;
  }
}

TEST(DocxLineMetricsTest, LineScaleFailsWithoutADivisor) {
  ScopedMeasureScript script;
  // A blank without width (a font size of 0 measures nothing).
  script->blankWidth = 0;
  auto noBlank = BLine({{u"a", 0, 10}, {u"b", 20, 10}}, 0);
  EXPECT_EQ(docx_b::ComputeLineScale(*noBlank, 400, ScriptedMeasureText), std::nullopt);
  // Words of size 0 and no gap: a total of 0.
  script->blankWidth = -1;
  auto nothing = BLine({{u"a", 0, 10}}, 0, 12, 0);
  EXPECT_EQ(docx_b::ComputeLineScale(*nothing, 400, ScriptedMeasureText), std::nullopt);
  // A gap far to the left gives a negative total.
  auto backwards = BLine({{u"a", 1000, 10}, {u"b", 0, 10}}, 0);
  EXPECT_EQ(docx_b::ComputeLineScale(*backwards, 2000, ScriptedMeasureText), std::nullopt);
  // No room before the right bound.
  auto cramped = BLine({{u"a", 300, 10}}, 0);
  EXPECT_EQ(docx_b::ComputeLineScale(*cramped, 100, ScriptedMeasureText), std::nullopt);
  // A measure that fails in every family.
  script->failingFamilies = {u"Arial", u"Times New Roman", u"Arial Unicode MS"};
  auto failing = BLine({{u"a", 0, 10}, {u"b", 20, 10}}, 0);
  EXPECT_EQ(docx_b::ComputeLineScale(*failing, 400, ScriptedMeasureText), std::nullopt);
  EXPECT_EQ(failing->words[0]->attributes.fontFamily, u"Arial Unicode MS");
}

// The count is gap / blank rounded to nearest, so 1.6 / 3 gives 1 and 1.4 / 3 gives 0. The third
// argument limits it to ±100. With a zero blank, a positive gap gives 1 and zero or negative gives
// 0; NaN gives 0.
TEST(DocxLineMetricsTest, GapBlanks) {
  const struct {
    float gap;
    float blank;
    int count;
  } cases[] = {
      {3, 3, 1}, {9, 3, 3},  {1.6f, 3, 1},    {1.4f, 3, 0},      {-5, 3, -1},        {5, 0, 1},
      {0, 0, 0}, {-2, 0, 0}, {1e30f, 1, 100}, {-1e30f, 1, -100}, {1e30f, 1e-30f, 1}, {NAN, 3, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(docx_b::GapBlankCount(c.gap, c.blank, 100), c.count) << c.gap << " / " << c.blank;
  }
}

// A scripted blank width of 0 falls back to size / 5 (10 → 2), and a size of 0 gives 0.
TEST(DocxLineMetricsTest, GapBlankWidthFallsBackToAFifthOfTheSize) {
  ScopedMeasureScript script;
  script->blankWidth = 3;
  auto line = BLine({{u"a", 0, 10}}, 0, 12, 10);
  EXPECT_FLOAT_EQ(docx_b::GapBlankWidth(*line->words[0], ScriptedMeasureText), 3);
  script->blankWidth = 0;
  EXPECT_FLOAT_EQ(docx_b::GapBlankWidth(*line->words[0], ScriptedMeasureText), 2);
  line->words[0]->attributes.size = 0;
  EXPECT_EQ(docx_b::GapBlankWidth(*line->words[0], ScriptedMeasureText), 0);
}

}  // namespace
