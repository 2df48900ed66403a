// Line overlap resolution, re-spacing of touching lines and the measured
// sizes cached in the words.
#include "analysis/layout/line_overlap.h"

#include <gtest/gtest.h>

#include "analysis/layout/block_overlap.h"
#include "analysis/layout/layout_model.h"
#include "analysis/layout/measured_sizes.h"
#include "support/fake_measure.h"
#include "support/model/page_model_builder.h"
#include "support/model/page_model_summary.h"
#include "support/model/page_model_text.h"
#include "support/test_paths.h"

namespace {

using nsPDFData::CTextLine;
using nsPDFData::CTextWord;
using testsupport::BuiltPage;
using testsupport::DescribeBlocks;
using testsupport::DescribeFloatingBlocks;
using testsupport::PageModelBuilder;
using testsupport::WordSpec;

// A word whose measured width and height are set in advance, the width equal to its box, so the
// pass can read them without measuring.
WordSpec Measured(const char* text, FloatRect box, float measuredHeight) {
  WordSpec spec;
  spec.text = text;
  spec.box = box;
  spec.measuredWidth = box.width;
  spec.measuredHeight = measuredHeight;
  return spec;
}

// at() throws on a missing block, and the cast throws std::bad_cast if the object is not a
// CTextLine.
CTextLine& Paragraph(BuiltPage& built, std::size_t block = 0, std::size_t paragraph = 0) {
  auto& blockLine = dynamic_cast<CTextLine&>(*built.page->textObjects.at(block));
  return *analysis::ChildLine(blockLine, paragraph);
}

CTextLine& LineOf(CTextLine& paragraph, std::size_t index) {
  return *analysis::ChildLine(paragraph, index);
}

// The fixture is first merged into one block of three lines. Resolving then places them back to
// back at tops 100, 109 and 118, each 9 high. Each keeps a measured height of 10, and its words
// stay inside its box.
TEST(ResolveOverlappingLines, RespacesTouchingLinesOverTheirSpan) {
  BuiltPage built =
      testsupport::LoadPageModel(testsupport::FixtureSourcePath("models/touching_lines.txt")).built;
  MergeVerticallyOverlappingBlocks(*built.page);
  MergeHorizontallyOverlappingLines(dynamic_cast<CTextLine&>(*built.page->textObjects.front()));
  ASSERT_EQ(DescribeBlocks(*built.page), "[one two / three / four]");

  ResolveOverlappingLines(*built.page);
  CTextLine& paragraph = Paragraph(built);
  const float tops[] = {100, 109, 118};
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const CTextLine& line = LineOf(paragraph, i);
    EXPECT_EQ(line.box.y, tops[i]);
    EXPECT_EQ(line.box.height, 9);
    EXPECT_EQ(line.measuredHeight, 10);
    for (const CTextWord* word : line.words) {
      EXPECT_GE(word->box.y, line.box.y);
      EXPECT_LE(word->box.y + word->box.height, line.box.Bottom());
    }
  }
}

TEST(RelayoutLineRun, SpacesOutARunWithRoomToSpare) {
  PageModelBuilder builder;
  // "a" has a 14-high box but a measured height of only 10.
  builder.Block().Word(Measured("a", {100, 100, 10, 14}, 10));
  builder.Line().Word(Measured("b", {100, 120, 10, 10}, 10));
  BuiltPage built = builder.Finish();
  CTextLine& paragraph = Paragraph(built);
  CTextLine& first = LineOf(paragraph, 0);
  CTextLine& second = LineOf(paragraph, 1);
  // g = (140 - 100) / 20 = 2; the first line's box is taller than its text,
  // so the run starts at 114 - 2 x 10 = 94 and g = 46 / 20 = 2.3.
  RelayoutLineRun({&first, &second}, 100, 140, testsupport::FakeMeasureText);
  // The second top is 94 + 2.3 × 10 = 117, and both lines take their measured height of 10.
  EXPECT_FLOAT_EQ(first.box.y, 94);
  EXPECT_FLOAT_EQ(first.box.height, 10);
  EXPECT_FLOAT_EQ(second.box.y, 117);
  EXPECT_FLOAT_EQ(second.box.height, 10);
}

// Neither word has a measured height. A measure that fails, or no measure at all, leaves every box
// as it was.
TEST(RelayoutLineRun, LeavesARunWithoutMeasuredHeightAlone) {
  PageModelBuilder builder;
  builder.Block().Word("a", {100, 100, 10, 12});
  builder.Line().Word("b", {100, 108, 10, 12});
  BuiltPage built = builder.Finish();
  CTextLine& paragraph = Paragraph(built);
  CTextLine& first = LineOf(paragraph, 0);
  CTextLine& second = LineOf(paragraph, 1);
  RelayoutLineRun({&first, &second}, 100, 120, testsupport::FailingMeasureText);
  RelayoutLineRun({&first, &second}, 100, 120, nullptr);
  EXPECT_EQ(first.box.y, 100);
  EXPECT_EQ(second.box.y, 108);
  EXPECT_EQ(second.box.height, 12);
}

// The table spans 100 to 150 and the line starts at 140, an overlap of 10. The table leaves the
// block for the floating blocks, unrotated and still 50 high, and the paragraph now starts at the
// line's top, 140.
TEST(ResolveOverlappingLines, FloatsATableThatOverlapsTheLineBelow) {
  PageModelBuilder builder;
  builder.Block().TableLine({72, 100, 200, 50});
  builder.Line().Word("under", {72, 140, 30, 12});
  BuiltPage built = builder.Finish();
  ResolveOverlappingLines(*built.page);
  EXPECT_EQ(DescribeBlocks(*built.page), "[under]");
  EXPECT_EQ(DescribeFloatingBlocks(*built.page), "[<table>]");
  const FloatingBlock& floating = *built.page->floatingBlocks.front();
  EXPECT_EQ(floating.angle, 0);
  EXPECT_FLOAT_EQ(floating.box.height, 50);
  EXPECT_FLOAT_EQ(Paragraph(built).box.y, 140);
}

// A line touching the table above it: the run starts at the table's bottom
// edge and ends at the line's own bottom.
TEST(ResolveOverlappingLines, PlacesALineTouchingATableBelowTheTable) {
  // The line spans 148 to 160, overlapping the table's bottom at 150 by 2. It is moved to 150 to
  // 160 with its word kept inside, allowing a little float rounding.
  PageModelBuilder builder;
  builder.Block().TableLine({72, 100, 200, 50});
  builder.Line().Word("under", {72, 148, 30, 12});  // measures 12 high
  BuiltPage built = builder.Finish();
  ResolveOverlappingLines(*built.page);
  ASSERT_EQ(DescribeBlocks(*built.page), "[<table> / under]");
  const CTextLine& line = LineOf(Paragraph(built), 1);
  EXPECT_FLOAT_EQ(line.box.y, 150);
  EXPECT_FLOAT_EQ(line.box.Bottom(), 160);
  const CTextWord& word = *line.words.front();
  EXPECT_GE(word.box.y, 150);
  EXPECT_LE(word.box.y + word.box.height, 160.001f);
}

struct PairCase {
  const char* name;
  // The box of the word "right", on the first line.
  FloatRect upper;
  // The box of the word "left", on a second line below it.
  FloatRect lower;
  // What DescribeBlocks should give after resolving.
  const char* blocks;
  // What DescribeFloatingBlocks should give; empty when nothing floats.
  const char* floating;
};

class OverlappingLinePairs : public testing::TestWithParam<PairCase> {};

TEST_P(OverlappingLinePairs, SettleAsExpected) {
  PageModelBuilder builder;
  builder.Block().Word("right", GetParam().upper);
  builder.Line().Word("left", GetParam().lower);
  BuiltPage built = builder.Finish();
  ResolveOverlappingLines(*built.page);
  EXPECT_EQ(DescribeBlocks(*built.page), GetParam().blocks);
  EXPECT_EQ(DescribeFloatingBlocks(*built.page), GetParam().floating);
}

// In MuchTaller the heights are 36 and 12, a ratio of 3. In SimilarHeights they are 20 and 12,
// about 1.7, and "left" at 100 comes before "right" at 140. In SlightOverlap, 100 to 112 and 110
// to 122 overlap by 2, which is less than 12 / 5 = 2.4.
INSTANTIATE_TEST_SUITE_P(
    Lines, OverlappingLinePairs,
    testing::Values(
        // Side by side, one three times taller: the taller one floats.
        PairCase{"MuchTaller", {140, 100, 30, 36}, {100, 110, 40, 12}, "[left]", "[right]"},
        // Within a factor 2.5: one line, the left line's words first.
        PairCase{"SimilarHeights", {140, 100, 30, 20}, {100, 102, 40, 12}, "[left right]", ""},
        // Overlapping by less than a fifth of the smaller height: untouched.
        PairCase{"SlightOverlap", {100, 100, 30, 12}, {100, 110, 40, 12}, "[right / left]", ""}),
    [](const testing::TestParamInfo<PairCase>& info) { return info.param.name; });

// A counting measure: the cache spares the callback.
int measureCalls = 0;
// Adds one to measureCalls for each call, which the tests reset to 0 beforehand, then answers as
// the fake measure does.
bool CountingMeasure(const std::u16string& text, const std::u16string& family, float size, bool bold,
                     bool italic, float& width, float& height) {
  ++measureCalls;
  return testsupport::FakeMeasureText(text, family, size, bold, italic, width, height);
}

// The fake measures "abcd" at size 10 as 20 by 12. The second call finds the size cached in the
// word and skips the measure. The blank costs one more measure, gives 5, and is cached in
// blankWidth.
TEST(MeasuredSizes, AreMeasuredOnceAndCachedInTheWord) {
  CTextWord word;
  word.text = u"abcd";
  word.attributes.size = 10;
  measureCalls = 0;
  const MeasuredSize size = MeasuredWordSize(word, CountingMeasure);
  EXPECT_FLOAT_EQ(size.width, 20);
  EXPECT_FLOAT_EQ(size.height, 12);
  MeasuredWordSize(word, CountingMeasure);
  EXPECT_EQ(measureCalls, 1);
  EXPECT_FLOAT_EQ(word.measuredWidth, 20);

  EXPECT_FLOAT_EQ(MeasuredBlankWidth(word, CountingMeasure), 5);
  EXPECT_FLOAT_EQ(word.blankWidth, 5);
  EXPECT_EQ(measureCalls, 2);

  CTextWord empty;  // measures 0 wide: never trusted, measured again
  empty.attributes.size = 10;
  // Each call measures the empty word anew, so the count goes from 2 to 4.
  MeasuredWordSize(empty, CountingMeasure);
  MeasuredWordSize(empty, CountingMeasure);
  EXPECT_EQ(measureCalls, 4);
}

// A word's blank is taken over from a word of the same font whose blank is
// measured; any difference in what the measure reads measures it afresh.
struct BlankTakeoverCase {
  const char* name;
  // Applied to the word after it copies the neighbour's attributes.
  void (*change)(CTextWord& word);  // how the word differs from its neighbour
  // Whether the neighbour already holds a blank width of 7.
  bool neighbourMeasured;
  // How many measure calls the case should make: 0 only when the blank is taken over.
  int expectedCalls;
};

class BlankTakeover : public testing::TestWithParam<BlankTakeoverCase> {};

TEST_P(BlankTakeover, TakesOverOnlyTheSameFontsMeasuredBlank) {
  CTextWord neighbour;
  neighbour.attributes.fontFamily = u"Serif";
  neighbour.attributes.size = 10;
  // Not what the fake gives: shows where the width came from.
  if (GetParam().neighbourMeasured) neighbour.blankWidth = 7;
  CTextWord word;
  word.attributes = neighbour.attributes;
  GetParam().change(word);
  // Reset after the setup, so that only MeasuredBlankWidthLike's own calls are counted.
  measureCalls = 0;
  const float blank = MeasuredBlankWidthLike(word, &neighbour, CountingMeasure);
  EXPECT_EQ(measureCalls, GetParam().expectedCalls);
  // The blank width the fake gives in the word's own font, measured outside the counter, is what a
  // fresh measure must return.
  float width = 0;
  float height = 0;
  testsupport::FakeMeasureText(u" ", word.attributes.fontFamily, word.attributes.size, false, false,
                               width, height);
  // Only a case with no measure call takes the neighbour's 7.
  const bool takenOver = GetParam().expectedCalls == 0;
  EXPECT_FLOAT_EQ(blank, takenOver ? 7 : width);
  EXPECT_FLOAT_EQ(word.blankWidth, blank);
}

// The same font with a measured blank is taken over. A neighbour with no blank, or any change of
// family, size, bold or italic, costs one measure.
INSTANTIATE_TEST_SUITE_P(
    Words, BlankTakeover,
    testing::Values(BlankTakeoverCase{"SameFont", [](CTextWord&) {}, true, 0},
                    BlankTakeoverCase{"NeighbourNotMeasured", [](CTextWord&) {}, false, 1},
                    BlankTakeoverCase{"OtherFamily",
                                      [](CTextWord& w) { w.attributes.fontFamily = u"Sans"; }, true, 1},
                    BlankTakeoverCase{"OtherSize", [](CTextWord& w) { w.attributes.size = 12; }, true, 1},
                    BlankTakeoverCase{"Bold", [](CTextWord& w) { w.attributes.bold = true; }, true, 1},
                    BlankTakeoverCase{"Italic", [](CTextWord& w) { w.attributes.italic = true; }, true, 1}),
    [](const testing::TestParamInfo<BlankTakeoverCase>& info) { return info.param.name; });

// A word with its own blank of 3 keeps it without calling the measure, even though the neighbour
// holds 7.
TEST(MeasuredSizes, BlankTakeoverKeepsTheWordsOwnCacheAndNeedsAMeasure) {
  CTextWord neighbour;
  neighbour.attributes.size = 10;
  neighbour.blankWidth = 7;
  CTextWord cached;
  cached.attributes.size = 10;
  cached.blankWidth = 3;
  measureCalls = 0;
  EXPECT_FLOAT_EQ(MeasuredBlankWidthLike(cached, &neighbour, CountingMeasure), 3);
  EXPECT_EQ(measureCalls, 0);
  // Without a measure nothing is measured and nothing is taken over.
  CTextWord fresh;
  fresh.attributes.size = 10;
  EXPECT_FLOAT_EQ(MeasuredBlankWidthLike(fresh, &neighbour, nullptr), 0);
  EXPECT_FLOAT_EQ(fresh.blankWidth, 0);
  // With no neighbour, the measure is called once and gives 5.
  EXPECT_FLOAT_EQ(MeasuredBlankWidthLike(fresh, nullptr, CountingMeasure), 5);
  EXPECT_EQ(measureCalls, 1);
}

// "small" is 10 high, while "big" at size 20 measures 24 with the fake, so it is the tallest word.
// A table uses its box height of 42, and a line with no words gives -1.
TEST(MeasuredSizes, LineHeightIsTheTallestWordOrTheTableBox) {
  PageModelBuilder builder;
  WordSpec big;
  big.text = "big";
  big.box = {0, 0, 30, 20};
  big.size = 20;
  builder.Block().Word("small", {40, 5, 20, 10}).Word(big);
  BuiltPage built = builder.Finish();
  CTextLine& line = LineOf(Paragraph(built), 0);
  EXPECT_FLOAT_EQ(LineMeasuredHeight(line, testsupport::FakeMeasureText), 24);
  nsPDFData::CLogicTable table;
  table.box = FloatRect{0, 0, 100, 42};
  EXPECT_FLOAT_EQ(LineMeasuredHeight(table, testsupport::FakeMeasureText), 42);
  CTextLine empty(nsPDFData::kKindLine);
  EXPECT_FLOAT_EQ(LineMeasuredHeight(empty, testsupport::FakeMeasureText), -1);
}

}  // namespace
