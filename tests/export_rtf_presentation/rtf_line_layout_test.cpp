// Writer 2's measured line layout: line spacing from measured heights and
// pitches, spacers for the gaps between lines, tab stops for the first
// words, compression of lines that do not fit, and the columns of a block.
#include <gtest/gtest.h>

#include <string>

#include "export/rtf_presentation/rtf_line_layout.h"
#include "rtf_test_pages.h"
#include "support/fake_measure.h"

namespace {

using nsPDFData::kKindBlock;
using nsPDFData::kKindParagraph;
using rtf::RtfUnits;
using rtftest::Children;
using rtftest::Container;
using rtftest::Count;
using rtftest::RecordFixture;
using rtftest::WordLine;

// One spacer paragraph of exactly 200 twips, that is 10 points (negative \sl with \slmult0 is
// exact spacing); the gap tests expect whole runs of these before any remainder.
const std::string kUnit = "\\pard\\sl-200\\slmult0\\par";

// Concatenates count copies of kUnit; a count of zero or less gives no text, which is what an
// empty run of units compares against.
std::string Units(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += kUnit;
  return text;
}

// Each row is a line's pitch, the height of its words and its font size, with the spacing value
// and kind expected back; the second row is proportional at 12 * 10 / 14, about 8.571.
TEST(RtfLineSpacing, ExactAtTheHeightProportionalWhenThePitchIsBelowTheSize) {
  const struct {
    float pitch;
    float height;
    float size;
    float value;
    bool proportional;
  } cases[] = {
      {14, 12, 12, 12, false},
      {10, 14, 12, 12.0f * 10 / 14, true},
      {14, 14, 12, 14, false},
      {-5, 0, 0, -5, false},  // no words: no division by a height of 0
      {0, 0, 10, 0, false},
  };
  for (const auto& c : cases) {
    const rtf::RtfLineSpacing spacing = rtf::ComputeRtfLineSpacing(c.pitch, c.height, c.size);
    EXPECT_FLOAT_EQ(spacing.value, c.value) << c.pitch << " " << c.height;
    EXPECT_EQ(spacing.proportional, c.proportional) << c.pitch << " " << c.height;
  }
  // Proportional 8.571 points times 20 is 171.43 twips, truncated to \sl171 with \slmult1; with
  // its last two arguments changed, the second call gains \intbl.
  RecordFixture record(RtfUnits::kTruncated);
  EXPECT_EQ(rtf::WriteRtfLineStart(record.context, {12.0f * 10 / 14, true}, 0, 100, 0, false),
            "\\pard\\charscalex100\\sl171\\slmult1");
  EXPECT_EQ(rtf::WriteRtfLineStart(record.context, {-5, false}, 0.5f, 100, 0, true),
            "\\pard\\intbl\\charscalex100\\sl-0\\slmult0");
}

TEST(RtfVerticalGap, TenPointUnitsThenTheRestOrAWaitingGap) {
  RecordFixture record(RtfUnits::kTruncated);
  auto& state = record.context.runState;
  // 125.3 - 100 leaves 25.3 points: two 10-point units, then 5.3 points written as 106 twips, and
  // nothing is left waiting.
  EXPECT_EQ(rtf::WriteRtfVerticalGap(record.context, 125.3f, 100, 0, false),
            Units(2) + "\\pard\\sl-106\\slmult0\\par");
  EXPECT_FALSE(state.pendingSet);
  // 123 - 100 leaves 23 points: two units are written, and the 3 points left are not written but
  // kept in runState as a pending gap.
  EXPECT_EQ(rtf::WriteRtfVerticalGap(record.context, 123, 100, 0, false), Units(2));
  EXPECT_TRUE(state.pendingSet);
  EXPECT_FLOAT_EQ(state.pendingValue, 3);
  // A waiting gap is written first when the next gap comes before a line.
  EXPECT_EQ(rtf::WriteRtfVerticalGap(record.context, 100, 100, 0.5f, true),
            "\\pard\\intbl\\sl-60\\slmult0\\par");
  // The 3 points that waited came out as 60 twips, and 0.5 now waits in their place.
  EXPECT_FLOAT_EQ(state.pendingValue, 0.5f);
  // The waiting 0.5 point is flushed as 10 twips; the span from 100 down to 90 adds nothing, and
  // nothing waits afterwards.
  EXPECT_EQ(rtf::WriteRtfVerticalGap(record.context, 90, 100, 0, false), "\\pard\\sl-10\\slmult0\\par");
  EXPECT_FALSE(state.pendingSet);
  // 21.5 points give two units and 1.5 points, which with the extra 0.25 make 1.75 points, written
  // as 35 twips.
  EXPECT_EQ(rtf::WriteRtfHeightSpacers(record.context, 21.5f, 0.25f),
            Units(2) + "\\pard\\sl-35\\slmult0\\par");
  state.pendingSet = true;
  state.pendingValue = 2;
  // Flushing writes the 2 waiting points as 40 twips and clears pendingSet.
  EXPECT_EQ(rtf::FlushRtfPendingSpacing(record.context), "\\pard\\sl-40\\slmult0\\par");
  EXPECT_FALSE(state.pendingSet);
}

// The first line ends at 100 + 12 = 112 and the second starts at 114, so the 2-point gap becomes
// \sb40 on the second line instead of a spacer paragraph; each word at x 72 gets a tab stop at
// 1440 twips.
TEST(RtfLineLayout, ASmallGapBelowALineBecomesTheNextLinesSpaceBefore) {
  RecordFixture record(RtfUnits::kTruncated);
  auto column = Container(kKindParagraph, Children(WordLine(u"one", {72, 100, 20, 12}),
                                                   WordLine(u"two", {72, 114, 20, 12})));
  rtf::RtfContainerFrame frame;
  frame.topReference = 100;
  frame.bottomReference = 792;
  frame.freeWidth = 300;
  const std::string text = rtf::WriteOcrContainer(record.context, *column, frame);
  EXPECT_EQ(text,
            "\\pard\\charscalex100\\sl-240\\slmult0\\tx1440 \\tab\\f0\\fs24\\cf1\\b0\\i0 one\\par"
            "\\pard\\charscalex100\\sl-240\\slmult0\\sb40\\tx1440 \\tab\\f0\\fs24\\cf1\\b0\\i0 two\\par");
}

// The word measures 120 points: in a 90-point line it is scaled to 90 / 120 = 75%, while in a
// 130-point line it keeps 100%; only the word at x 72 gets \tx1440, the one at 0.5 starts straight
// with its font.
TEST(RtfLineLayout, ALineThatDoesNotFitIsCompressedAndOnlyAFirstWordRightOfTheEdgeGetsATab) {
  const struct {
    float lineWidth;
    float x;
    std::string start;
  } cases[] = {
      {90, 72, "\\charscalex75\\sl-480\\slmult0\\tx1440 \\tab"},
      {130, 0.5f, "\\charscalex100\\sl-480\\slmult0\\f0"},
  };
  for (const auto& c : cases) {
    RecordFixture record(RtfUnits::kTruncated);
    // Ten letters at 24 points measure 120 points.
    auto line = WordLine(u"abcdefghij", {c.x, 100, c.lineWidth, 20}, 24);
    auto column = Container(kKindParagraph, Children(std::move(line)));
    rtf::RtfContainerFrame frame;
    frame.topReference = 100;
    const auto& only = dynamic_cast<const nsPDFData::CTextLine&>(*column->children.front());
    const std::string text = rtf::WriteOcrLine(record.context, only, *column, 100, frame, true);
    EXPECT_TRUE(rtftest::StartsWith(text, "\\pard" + c.start)) << text;
  }
}

// Two paragraphs side by side in the first block become two columns, and the second block lies
// below them.
TEST(RtfLineLayout, ColumnsTileThePageAndASpacerSectionReachesTheNextBlock) {
  RecordFixture record(RtfUnits::kTruncated);
  nsPDFData::ObjectList blocks;
  blocks.push_back(Container(
      kKindBlock,
      Children(Container(kKindParagraph, Children(WordLine(u"Left", {72, 100, 200, 12}))),
               Container(kKindParagraph, Children(WordLine(u"Right", {300, 100, 200, 12}))))));
  blocks.push_back(Container(kKindBlock, Children(Container(
                                             kKindParagraph, Children(WordLine(u"Below", {72, 200, 200, 12}))))));
  auto page = rtftest::Page(612, 792, std::move(blocks));
  const std::string text = rtf::WriteOcrBlock(record.context, *page, *page->textObjects[0], 0, 2);
  // The first column spans the 300 points from the page's left to the second column's x, 6000
  // twips; the second takes the rest, 612 - 300 = 312 points or 6240 twips, together the page's
  // 12240.
  EXPECT_TRUE(rtftest::StartsWith(text, "\\cols2\\colno1\\colw6000\\colno2\\colw6240")) << text;
  EXPECT_TRUE(rtftest::Before(text, "Left", "\\column"));
  EXPECT_TRUE(rtftest::Before(text, "\\column", "Right"));
  // The lower of the columns ends at 112; the next block starts at 200.
  const std::size_t tail = text.find("\\sect\\sectd\\sbknone\\cols1\\colno1\\colw12240");
  ASSERT_NE(tail, std::string::npos) << text;
  // The section string is 42 characters long. From 112 to 200 is 88 points: eight 10-point units
  // and 8 points, written as 160 twips.
  EXPECT_EQ(text.substr(tail + 42), Units(8) + "\\pard\\sl-160\\slmult0\\par");
  // After the block is written, blockBottom is back to 0.
  EXPECT_EQ(record.context.blockBottom, 0);
  // The second column's first word stands at the column's left edge.
  EXPECT_NE(text.find("\\sl-240\\slmult0\\sb0\\f0\\fs24\\cf1\\b0\\i0 Right"), std::string::npos)
      << text;
}

// An empty word with a zero box, a failing measure and a negative free width must still give a
// line rather than divide by zero.
TEST(RtfLineLayout, WordsThatMeasureNothingLeaveNoDivisionByZero) {
  RecordFixture record(RtfUnits::kTruncated);
  // A measure that fails: the word's empty box stands in.
  record.context.measure = testsupport::FailingMeasureText;
  auto column = Container(kKindParagraph, Children(WordLine(u"", {72, 100, 0, 0})));
  rtf::RtfContainerFrame frame;
  frame.freeWidth = -500;  // less room than nothing
  frame.bottomReference = 90;
  const std::string text = rtf::WriteOcrContainer(record.context, *column, frame);
  // Ten spacer units come before the line, and its spacing is \sl-0, not a value from dividing by
  // the zero height.
  EXPECT_EQ(text, Units(10) + "\\pard\\charscalex100\\sl-0\\slmult0\\sb0\\tx1440 \\tab"
                              "\\f0\\fs24\\cf1\\b0\\i0 \\par");
}

TEST(RtfLineLayout, TheLastLineOfATableCellEndsWithTheCellMark) {
  RecordFixture record(RtfUnits::kTruncated);
  // The cell's first line is "first"; "second" is added after it at x 74, 2 points right of the
  // cell's left at 72.
  auto table = rtftest::Table({100, 140}, {72, 300});
  LogicTableCell& cell = rtftest::Cell(*table, 1, 1, 1, 1, u"first");
  cell.content->children.push_back(WordLine(u"second", {74, 116, 30, 12}));
  int topBorder = -1;
  cell.borders.topWidth = 1.5f;
  const std::string text = rtf::WriteOcrTable(record.context, *table, false, 0, &topBorder);
  // topBorder, preset to -1, comes back as 1 with the cell's top border set to 1.5 points.
  EXPECT_EQ(topBorder, 1);
  // Both lines of the cell are table paragraphs, but only the last closes the cell and row.
  EXPECT_EQ(Count(text, "\\pard\\intbl\\charscalex"), 2);
  EXPECT_NE(text.find("first\\par"), std::string::npos) << text;
  EXPECT_NE(text.find("second \\cell\\row\\pard"), std::string::npos) << text;
  // Tab stops count from the cell's left edge.
  EXPECT_NE(text.find("\\tx40 \\tab"), std::string::npos) << text;
}

}  // namespace
