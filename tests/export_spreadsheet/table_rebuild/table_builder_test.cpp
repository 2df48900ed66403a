#include "export/spreadsheet/table_rebuild/table_builder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "export/spreadsheet/export_b/state.h"
#include "export/spreadsheet/table_rebuild/rebuilt_tables.h"
#include "export_spreadsheet/export_b/checks.h"
#include "platform/shared_text_measure.h"
#include "support/model/page_model_builder.h"

using nsPDFData::CTable;
using testsupport::PageModelBuilder;
using namespace sheetmill_test;

namespace {

class TableBuilderTest : public ExportBStateTest {
 protected:
  nsPDFData::CTextPage& LastPage() { return *pages_.back().page; }
};

TEST_F(TableBuilderTest, AnEmptyPageGivesAnEmptyTableThatTheStateOwns) {
  PageModelBuilder builder;
  CTable& table = BuildPageTable(builder);
  ExpectWellFormedTable(table, 0, 0, 0);
  ASSERT_EQ(GetRebuiltTables().tables.size(), 1u);
  EXPECT_EQ(GetRebuiltTables().tables.front().get(), &table);
}

TEST_F(TableBuilderTest, TitleHeaderAndThreeRowsMakeFiveRowsOfThreeColumns) {
  PageModelBuilder builder;
  AddLine(builder, 50, 12, {{"Quarterly", 50, 60}, {"price", 113, 30}, {"list", 146, 20}});
  AddLine(builder, 80, 12, {{"Item", 50, 30}, {"Qty", 200, 20}, {"Price", 300, 30}});
  AddLine(builder, 100, 12, {{"Apples", 50, 40}, {"12", 208, 12}, {"3.50", 310, 20}});
  AddLine(builder, 120, 12, {{"Pears", 50, 35}, {"7", 214, 6}, {"2.25", 310, 20}});
  AddLine(builder, 140, 12, {{"Plums", 50, 35}, {"30", 208, 12}});
  CTable& table = BuildPageTable(builder);

  ExpectWellFormedTable(table, 5, 3, 12);
  const std::vector<std::vector<std::string>> expected = {
      {"Quarterly price list", "-1", "-1"},
      {"Item", "Qty", "Price"},
      {"Apples", "12", "3.50"},
      {"Pears", "7", "2.25"},
      {"Plums", "30", "-1"},
  };
  for (size_t r = 0; r < expected.size(); ++r) {
    for (size_t c = 0; c < 3; ++c) {
      EXPECT_EQ(PositionText(table, r + 1, c + 1), expected[r][c]) << r + 1 << "," << c + 1;
    }
  }
  // Top of the first row, then each row starter's bottom; the left of the
  // narrowest-right candidate, then each column starter's right edge.
  EXPECT_EQ(table.rowBoundaries, (std::vector<float>{50, 62, 92, 112, 132, 152}));
  EXPECT_EQ(table.columnBoundaries, (std::vector<float>{50, 80, 220, 330}));
  // The header and data lines were cut into pieces; the title was not.
  EXPECT_EQ(GetRebuiltTables().madeLines.size(), 11u);
}

TEST_F(TableBuilderTest, ALineIsCutOnlyWhereTheGapExceedsFourFifthsOfTheFontSize) {
  struct Case {
    float secondLeft;
    size_t pieces;
  };
  // Size 10, the first word ends at 20: a gap of 8.5 cuts, 8 (exactly 0.8 x
  // the size) does not, and overlapping words never cut.
  for (const Case& c : {Case{28.5f, 2}, Case{28.0f, 1}, Case{15.0f, 1}}) {
    SCOPED_TRACE(c.secondLeft);
    GetRebuiltTables().madeLines.clear();
    PageModelBuilder builder;
    AddLine(builder, 100, 12, {{"a", 10, 10}, {"b", c.secondLeft, 5}});
    CTable& table = BuildPageTable(builder);
    const nsPDFData::CTextLine& line = FirstLine(LastPage());
    ExpectWellFormedTable(table, 1, c.pieces, c.pieces);
    if (c.pieces == 1) {
      EXPECT_EQ(table.cells.front()->content, &line);
      EXPECT_TRUE(GetRebuiltTables().madeLines.empty());
      continue;
    }
    // The pieces share the page's words and take the source line's top and
    // height.
    ASSERT_EQ(GetRebuiltTables().madeLines.size(), 2u);
    const auto& first = *GetRebuiltTables().madeLines[0];
    const auto& second = *GetRebuiltTables().madeLines[1];
    EXPECT_EQ(first.words, nsPDFData::WordList{line.words[0]});
    EXPECT_EQ(second.words, nsPDFData::WordList{line.words[1]});
    EXPECT_FLOAT_EQ(second.box.x, 28.5f);
    EXPECT_FLOAT_EQ(second.box.width, 5);
    EXPECT_FLOAT_EQ(second.box.y, 100);
    EXPECT_FLOAT_EQ(second.box.height, 12);
    EXPECT_EQ(PositionText(table, 1, 1), "a");
    EXPECT_EQ(PositionText(table, 1, 2), "b");
  }
}

TEST_F(TableBuilderTest, PiecesSpanTheirWordsAndKeepThemInOrder) {
  PageModelBuilder builder;
  AddLine(builder, 100, 12,
          {{"one", 10, 20}, {"two", 32, 20}, {"three", 100, 30}, {"four", 200, 20},
                   {"five", 222, 20}});
  CTable& table = BuildPageTable(builder);
  ExpectWellFormedTable(table, 1, 3, 3);
  EXPECT_EQ(PositionText(table, 1, 1), "one two");
  EXPECT_EQ(PositionText(table, 1, 2), "three");
  EXPECT_EQ(PositionText(table, 1, 3), "four five");
  const auto& last = *GetRebuiltTables().madeLines.back();
  EXPECT_FLOAT_EQ(last.box.x, 200);
  EXPECT_FLOAT_EQ(last.box.width, 42);
}

TEST_F(TableBuilderTest, ARegionTakesALineWhenMoreThanSixTenthsLieInside) {
  struct Case {
    const char* what;
    FloatRect region;
    FloatRect line;
    bool taken;
  };
  const Case cases[] = {
      {"half inside", {0, 0, 100, 100}, {50, 10, 100, 10}, false},
      {"61 % inside", {0, 0, 100, 100}, {39, 10, 100, 10}, true},
      {"wholly inside", {0, 0, 100, 100}, {10, 10, 20, 10}, true},
      {"outside", {0, 0, 100, 100}, {200, 10, 20, 10}, false},
      {"region under 1 point wide", {0, 0, 0.9f, 100}, {0.1f, 10, 0.5f, 10}, false},
      {"region under 1 point high", {0, 0, 100, 0.9f}, {10, 0.1f, 10, 0.5f}, false},
      {"line without height", {0, 0, 100, 100}, {10, 10, 20, 0}, false},
      {"a huge region", {0, 0, 1e30f, 1e30f}, {10, 10, 20, 10}, true},
      {"a region of no defined size", {0, 0, NAN, 100}, {10, 10, 20, 10}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RegionTakesLine(c.region, c.line), c.taken) << c.what;
  }

  // Text running off the page: 40 % outside is left out.
  PageModelBuilder builder(612, 792);
  AddLine(builder, 100, 12, {{"kept", 50, 40}});
  AddLine(builder, 120, 12, {{"running", 552, 100}});
  CTable& table = BuildPageTable(builder);
  ExpectWellFormedTable(table, 1, 1, 1);
  EXPECT_EQ(PositionText(table, 1, 1), "kept");
}

TEST_F(TableBuilderTest, CandidatesOnOneBaselineShareARowUnlessTheirSpansOverlap) {
  struct Case {
    float secondLeft;  // both 100 wide, the first at 0
    size_t rows;
  };
  // An overlap of 40 % of the narrower span parts them, 20 % does not.
  for (const Case& c : {Case{60, 2}, Case{80, 1}}) {
    SCOPED_TRACE(c.secondLeft);
    PageModelBuilder builder;
    AddLine(builder, 100, 12, {{"first", 0, 100}});
    AddLine(builder, 100, 12, {{"second", c.secondLeft, 100}});
    CTable& table = BuildPageTable(builder);
    ASSERT_EQ(table.grid.size(), c.rows);
    EXPECT_EQ(PositionText(table, 1, 1), "first");
    EXPECT_EQ(PositionText(table, c.rows, table.grid.back().size()), "second");
  }
  EXPECT_TRUE(SpansOverlap({0, 0, 100, 1}, {50, 0, 10, 1}));    // the narrower lies inside
  EXPECT_FALSE(SpansOverlap({0, 0, 100, 1}, {150, 0, 10, 1}));  // apart
}

TEST_F(TableBuilderTest, ACandidateJoinsARowWhenItReachesAboveTheStartersBottom) {
  struct Case {
    float secondTop;  // the starter spans 100 to 110
    size_t rows;
  };
  // 5 % of the starter's height above its bottom starts a new row; 20 %
  // joins.
  for (const Case& c : {Case{109.5f, 2}, Case{108.0f, 1}}) {
    SCOPED_TRACE(c.secondTop);
    PageModelBuilder builder;
    AddLine(builder, 100, 10, {{"starter", 0, 50}});
    AddLine(builder, c.secondTop, 10, {{"other", 100, 50}});
    CTable& table = BuildPageTable(builder);
    EXPECT_EQ(table.grid.size(), c.rows);
  }
}

TEST_F(TableBuilderTest, RowBoundariesAreTheStartersBottoms) {
  PageModelBuilder builder;
  AddLine(builder, 100, 10, {{"starter", 0, 50}});
  AddLine(builder, 101, 40, {{"tall", 100, 50}});
  AddLine(builder, 115, 10, {{"next", 0, 50}});
  CTable& table = BuildPageTable(builder);
  ExpectWellFormedTable(table, 2, 2, 3);
  EXPECT_EQ(table.rowBoundaries, (std::vector<float>{100, 110, 125}));
  EXPECT_EQ(PositionText(table, 1, 2), "tall");
  EXPECT_EQ(PositionText(table, 2, 1), "next");
}

TEST_F(TableBuilderTest, AWideHeadingAloneInItsRowJoinsTheFirstColumnWithoutWideningIt) {
  PageModelBuilder builder;
  AddLine(builder, 50, 12, {{"Fruit", 50, 30}, {"prices", 83, 217}});  // 50 to 300
  AddLine(builder, 70, 12, {{"Apples", 50, 40}, {"12", 208, 12}, {"3.50", 300, 30}});
  AddLine(builder, 90, 12, {{"Pears", 50, 35}, {"7", 214, 6}, {"2.25", 300, 30}});
  // A row without a name: a widened first column would take its price.
  AddLine(builder, 110, 12, {{"9", 208, 12}, {"1.00", 290, 40}});
  CTable& table = BuildPageTable(builder);
  ExpectWellFormedTable(table, 4, 3, 9);
  EXPECT_EQ(PositionText(table, 1, 1), "Fruit prices");
  EXPECT_EQ(PositionText(table, 4, 1), "-1");
  EXPECT_EQ(PositionText(table, 4, 2), "9");
  EXPECT_EQ(PositionText(table, 4, 3), "1.00");
  EXPECT_EQ(table.columnBoundaries, (std::vector<float>{50, 85, 220, 330}));
}

TEST_F(TableBuilderTest, AFooterCutInTwoDoesNotPullAFigureIntoTheFirstColumn) {
  PageModelBuilder builder;
  AddLine(builder, 70, 12, {{"Item", 50, 30}, {"Qty", 200, 20}, {"Price", 300, 30}});
  AddLine(builder, 90, 12, {{"Apples", 50, 40}, {"12", 208, 12}, {"3.50", 300, 30}});
  // No name in this row: its quantity must stay under "Qty".
  AddLine(builder, 110, 12, {{"9", 208, 12}, {"1.00", 300, 30}});
  // A footer of two pieces whose first reaches past the quantities.
  AddLine(builder, 140, 12, {{"Source:", 50, 40}, {"market", 93, 60}, {"survey", 156, 100},
                             {"page", 400, 20}, {"3", 423, 5}});
  CTable& table = BuildPageTable(builder);
  ExpectWellFormedTable(table, 4, 3, 10);
  EXPECT_EQ(PositionText(table, 3, 1), "-1");
  EXPECT_EQ(PositionText(table, 3, 2), "9");
  EXPECT_EQ(PositionText(table, 3, 3), "1.00");
  EXPECT_EQ(PositionText(table, 4, 1), "Source: market survey");
}

TEST_F(TableBuilderTest, ALonePieceBetweenTwoColumnsMakesNoEmptyColumnAcrossTheTable) {
  PageModelBuilder builder;
  AddLine(builder, 70, 12, {{"Item", 50, 30}, {"Qty", 200, 20}, {"Price", 300, 30}});
  AddLine(builder, 90, 12, {{"Apples", 50, 40}, {"12", 208, 12}, {"3.50", 300, 30}});
  AddLine(builder, 110, 12, {{"Pears", 50, 35}, {"7", 214, 6}, {"2.25", 300, 30}});
  AddLine(builder, 140, 12, {{"4", 250, 6}});  // a page number between the columns
  CTable& table = BuildPageTable(builder);
  ExpectWellFormedTable(table, 4, 3, 10);
  EXPECT_EQ(PositionText(table, 2, 2), "12");
  EXPECT_EQ(PositionText(table, 3, 3), "2.25");
  EXPECT_EQ(PositionText(table, 4, 3), "4");
}

TEST_F(TableBuilderTest, AHeaderBesideItsFiguresJoinsTheirColumnWhenTheyShareNoRow) {
  struct Case {
    float figuresLeft;  // the header ends at 320
    size_t columns;
  };
  // Figures that start 2 points after a narrower centred header belong to
  // it; so do figures 40 points away, in rows of their own, with nothing
  // nearer the header on its other side (a header centred over a wide
  // column of figures set to its right).
  for (const Case& c : {Case{322, 2}, Case{360, 2}}) {
    SCOPED_TRACE(c.figuresLeft);
    PageModelBuilder builder;
    AddLine(builder, 70, 12, {{"State", 50, 30}, {"Total", 300, 20}});
    AddLine(builder, 90, 12, {{"Kerala", 50, 40}, {"12.5", c.figuresLeft, 18}});
    AddLine(builder, 110, 12, {{"Assam", 50, 40}, {"3.1", c.figuresLeft, 18}});
    CTable& table = BuildPageTable(builder);
    ExpectWellFormedTable(table, 3, c.columns, 6);
    EXPECT_EQ(PositionText(table, 1, 2), "Total");
    EXPECT_EQ(PositionText(table, 2, c.columns), "12.5");
    EXPECT_EQ(PositionText(table, 3, c.columns), "3.1");
  }
}

// A heading centred over a wide column whose figures are set to its right
// stands further from them than a line height; it heads them all the same
// when it lies nearer them than the column on its other side. Set as far
// from the figures as from the column before it, it stays a column of its
// own.
TEST_F(TableBuilderTest, AHeadingCentredOverFiguresSetRightHeadsThem) {
  struct Case {
    float placeLeft;  // where the column before the heading starts
    size_t columns;
  };
  for (const Case& c : {Case{150, 3}, Case{258, 4}}) {
    SCOPED_TRACE(c.placeLeft);
    PageModelBuilder builder;
    AddLine(builder, 70, 12,
            {{"Date", 50, 25}, {"Place", c.placeLeft, 30}, {"Attendees", 300, 50}});
    AddLine(builder, 90, 12,
            {{"2024-03-12", 50, 50}, {"Room", c.placeLeft, 30}, {"223", 368, 18}});
    AddLine(builder, 110, 12,
            {{"2024-04-02", 50, 50}, {"Hall", c.placeLeft, 25}, {"46", 374, 12}});
    CTable& table = BuildPageTable(builder);
    ExpectWellFormedTable(table, 3, c.columns, 9);
    EXPECT_EQ(PositionText(table, 1, 3), "Attendees");
    EXPECT_EQ(PositionText(table, 2, c.columns), "223");
    EXPECT_EQ(PositionText(table, 3, c.columns), "46");
  }
}

// A financial statement with a group heading over its year columns: the
// group heading, centred over both years, falls into the column of the
// first year's figures, above that year's own heading. The year heading,
// centred in its cell left of its figures, heads them all the same. Set
// nearer the note numbers than its figures, or under a full row that also
// has a piece in the figures' column, it stays a column of its own.
TEST_F(TableBuilderTest, AHeadingUnderAGroupHeadingHeadsTheFiguresSetRightOfIt) {
  struct Case {
    const char* name;
    float yearLeft;     // where the first year's heading starts
    bool rowAboveFull;  // a full row above the headings instead of a group heading
    size_t columns;
  };
  for (const Case& c : {Case{"group heading", 360, false, 4},
                        Case{"heading nearer the notes", 300, false, 5},
                        Case{"full row above", 360, true, 5}}) {
    SCOPED_TRACE(c.name);
    PageModelBuilder builder;
    if (c.rowAboveFull) {
      AddLine(builder, 72, 9, {{"Year", 62, 16}, {"ended", 80, 20}, {"March", 400, 22},
                               {"Restated", 485, 30}});
    } else {
      AddLine(builder, 72, 9, {{"Group", 420, 22}});
    }
    AddLine(builder, 96, 9, {{"Note", 235, 17}, {"2024", c.yearLeft, 17}, {"2023", 485, 16}});
    AddLine(builder, 121, 9,
            {{"Revenue", 62, 28}, {"881,554", 402, 24}, {"453,084", 525, 25}});
    AddLine(builder, 145, 9, {{"Gross", 62, 18}, {"profit", 81, 18}, {"18", 245, 7},
                              {"1,264", 409, 16}, {"136,068", 526, 24}});
    AddLine(builder, 170, 9, {{"Total", 62, 18}, {"3,590,032", 392, 33},
                              {"1,401,641", 518, 32}});
    CTable& table = BuildPageTable(builder);
    ASSERT_EQ(table.columnBoundaries.size(), c.columns + 1);
    EXPECT_EQ(PositionText(table, 2, 2), "Note");
    EXPECT_EQ(PositionText(table, 4, 2), "18");
    EXPECT_EQ(PositionText(table, 2, 3), "2024");
    EXPECT_EQ(PositionText(table, 2, c.columns), "2023");
    EXPECT_EQ(PositionText(table, 5, c.columns), "1,401,641");
    // The first year's figures stand under its heading, or beside it.
    EXPECT_EQ(PositionText(table, 3, c.columns == 4 ? 3 : 4), "881,554");
    EXPECT_EQ(PositionText(table, 5, c.columns == 4 ? 3 : 4), "3,590,032");
  }
}

// A caption running across the page above a financial statement joins the
// first column without widening it; it must not stretch that column over
// the "Note" heading either. The heading stands left of the note numbers
// and over an empty corner cell: it heads the sparse notes column, not the
// row labels.
TEST_F(TableBuilderTest, ANoteHeadingBelowAWideCaptionHeadsTheNotesNotTheLabels) {
  PageModelBuilder builder;
  AddLine(builder, 96, 12, {{"The", 56, 16}, {"figures", 75, 28}, {"are", 106, 14},
                            {"taken", 123, 300}, {"as", 426, 50}});  // 56 to 476
  AddLine(builder, 121, 10, {{"Note", 233, 22}, {"2024", 358, 21}, {"2023", 483, 21}});
  AddLine(builder, 145, 10, {{"Depreciation", 62, 52}, {"9", 296, 5}, {"194,866", 396, 30},
                             {"658,845", 519, 31}});
  AddLine(builder, 168, 10, {{"Cash", 62, 20}, {"and", 85, 15}, {"equivalents", 103, 70},
                             {"11", 293, 9}, {"605,300", 394, 32}, {"322,857", 519, 32}});
  AddLine(builder, 192, 10, {{"Other", 62, 25}, {"assets", 90, 40}, {"243,728", 394, 32},
                             {"249,693", 519, 31}});
  AddLine(builder, 345, 10, {{"Total", 62, 25}, {"1,043,894", 384, 42}, {"1,231,395", 508, 42}});
  CTable& table = BuildPageTable(builder);
  ExpectWellFormedTable(table, 6, 4, 18);
  EXPECT_EQ(PositionText(table, 2, 1), "-1");
  EXPECT_EQ(PositionText(table, 2, 2), "Note");
  EXPECT_EQ(PositionText(table, 3, 2), "9");
  EXPECT_EQ(PositionText(table, 4, 2), "11");
  EXPECT_EQ(PositionText(table, 3, 1), "Depreciation");
  EXPECT_EQ(PositionText(table, 2, 3), "2024");
  EXPECT_EQ(PositionText(table, 6, 4), "1,231,395");
}

// A row of keys and values above a summary ("Kind of majority:" runs past
// the left of the "40" under "Total" two rows down) widens no column: the
// figure stays under "Total" and "No votes" under "Yes votes". Letting the
// key widen its column's reach put the figure one column left, under
// "Missing".
TEST_F(TableBuilderTest, AKeyValueRowWidensNoColumn) {
  PageModelBuilder builder;
  AddLine(builder, 100, 8,
          {{"Base:", 17.5f, 25}, {"votes", 70, 25}, {"cast", 97, 20}, {"Kind", 207.7f, 20},
           {"of", 230, 8}, {"majority:", 241, 38.1f}, {"over", 290, 20}, {"half", 312, 20},
           {"Quorum:", 383, 40}, {"over", 450, 20}, {"half", 472, 20}});
  AddLine(builder, 130, 8,
          {{"Counted", 92.5f, 53.3f}, {"Missing", 164.5f, 57.6f}, {"Total", 262.3f, 21.1f},
           {"Members", 367.9f, 42.8f}, {"Chair", 420.2f, 45.5f}, {"Tie", 475.8f, 48.6f},
           {"Total", 538.8f, 21.1f}});
  AddLine(builder, 144, 8,
          {{"Present", 20.5f, 42.8f}, {"217", 110.6f, 16}, {"0", 184.7f, 5.4f},
           {"217", 267, 16}, {"Yes", 293.2f, 20}, {"votes", 316, 51}, {"129", 382.4f, 16},
           {"0", 445.9f, 5.4f}, {"0", 508.2f, 5.4f}, {"129", 543.5f, 16}});
  AddLine(builder, 158, 8,
          {{"Absent", 20.5f, 39.7f}, {"40", 272.3f, 10.7f}, {"No", 293.5f, 15}, {"votes", 311, 51},
           {"65", 387.7f, 10.7f}, {"0", 445.9f, 5.4f}, {"0", 508.2f, 5.4f}, {"65", 548.8f, 10.7f}});
  CTable& table = BuildPageTable(builder);
  const Grid grid = GridTexts(table);
  auto columnIn = [&](size_t row, const std::string& text) {
    const auto& cells = grid.at(row - 1);
    return static_cast<size_t>(std::find(cells.begin(), cells.end(), text) - cells.begin());
  };
  ASSERT_EQ(grid.size(), 4u);
  EXPECT_EQ(columnIn(4, "40"), columnIn(2, "Total"));
  EXPECT_EQ(columnIn(4, "No votes"), columnIn(3, "Yes votes"));
}

// Two headers set a few blanks apart, closer than a gap that always cuts:
// where the second one starts past every state and the row leaves the post
// code column free, it is cut off over its own column. One blank apart, or
// starting inside the states' reach, the header stays whole.
TEST_F(TableBuilderTest, AHeaderRunningIntoAFreeColumnIsCutOverThatColumn) {
  // A blank a quarter of the font size wide, as in a proportional font.
  GetSharedTextMeasure().measure = [](const std::u16string& text, const std::u16string&,
                                      float size, bool, bool, float& width, float& height) {
    width = 0.25f * size * static_cast<float>(text.size());
    height = 1.2f * size;
    return true;
  };
  struct Case {
    float zipLeft;    // "State" ends at 238; two blanks are 4 points
    float stateWidth;  // of the states under "State", from 210
    bool cut;
  };
  for (const Case& c : {Case{244, 15, true}, Case{241, 15, false}, Case{244, 40, false}}) {
    SCOPED_TRACE(std::to_string(c.zipLeft) + " " + std::to_string(c.stateWidth));
    PageModelBuilder builder;
    AddLine(builder, 50, 12,
            {{"Name", 50, 30}, {"City", 130, 25}, {"State", 210, 28}, {"Zip", c.zipLeft, 18},
             {"Amount", 300, 40}});
    for (int i = 0; i < 4; ++i) {
      AddLine(builder, 70 + 20.0f * static_cast<float>(i), 12,
              {{"Ann", 50, 20}, {"Paris", 130, 25}, {"MN", 210, c.stateWidth},
               {"55104", 265, 25}, {"60.00", 305, 30}});
    }
    CTable& table = BuildPageTable(builder);
    ASSERT_EQ(GridColumnCount(table), 5u);
    if (c.cut) {
      EXPECT_EQ(PositionText(table, 1, 3), "State");
      EXPECT_EQ(PositionText(table, 1, 4), "Zip");
    } else {
      EXPECT_EQ(PositionText(table, 1, 3), "State Zip");
      EXPECT_EQ(PositionText(table, 1, 4), "-1");
    }
    EXPECT_EQ(PositionText(table, 2, 4), "55104");
  }
}

TEST_F(TableBuilderTest, EqualKeysKeepThePageOrder) {
  // Two right-aligned numbers of one column and two pieces of one line tie
  // on their sort keys; the cells come out in page order.
  PageModelBuilder builder;
  AddLine(builder, 100, 12, {{"100", 50, 30}});
  AddLine(builder, 120, 12, {{"200", 50, 30}});
  CTable& table = BuildPageTable(builder);
  ExpectWellFormedTable(table, 2, 1, 2);
  EXPECT_EQ(PositionText(table, 1, 1), "100");
  EXPECT_EQ(table.cells[0]->start.row, 1);
  EXPECT_EQ(table.cells[1]->start.row, 2);
}

TEST_F(TableBuilderTest, FloatingBlocksAndWordlessLinesAreWholeCandidates) {
  PageModelBuilder builder;
  AddLine(builder, 100, 12, {{"text", 50, 30}});
  builder.Block().Paragraph().TableLine({50, 200, 60, 12});  // a line without words
  PageModelBuilder side;
  AddLine(side, 300, 12, {{"side", 400, 30}});
  AddLine(side, 320, 12, {{"note", 400, 30}});
  nsPDFData::CTextPage& page = Keep(builder);
  const nsPDFData::CTextLine& floating = AddFloatingBlock(page, Keep(side));
  CTable& table = BuildPageTable(page);
  ASSERT_EQ(table.cells.size(), 3u);
  bool floatingIsACell = false;
  for (const auto* cell : table.cells) floatingIsACell |= cell->content == &floating;
  EXPECT_TRUE(floatingIsACell);
}

TEST_F(TableBuilderTest, EveryCandidateOfABusyPageBecomesExactlyOneCell) {
  std::mt19937 random(7);
  std::uniform_real_distribution<float> x(0, 480), width(5, 120), y(0, 760), height(6, 20);
  PageModelBuilder builder;
  for (int i = 0; i < 400; ++i) {
    const float top = y(random);
    AddLine(builder, top, height(random), {{"w", x(random), width(random)}});
  }
  CTable& table = BuildPageTable(builder);
  ASSERT_FALSE(table.grid.empty());
  ExpectWellFormedTable(table, table.grid.size(), table.grid.front().size(), 400);
}

TEST_F(TableBuilderTest, ARegionListYieldsOneTablePerRegionInOrder) {
  PageModelBuilder builder;
  AddLine(builder, 100, 12, {{"left", 50, 30}});
  AddLine(builder, 100, 12, {{"right", 400, 30}});
  std::vector<CTable*> tables;
  BuildRegionTables({LayoutRegion{{0, 0, 300, 792}}, LayoutRegion{{300, 0, 312, 792}},
                     LayoutRegion{{0, 0, 612, 792}}},
                    Keep(builder), tables);
  ASSERT_EQ(tables.size(), 3u);
  EXPECT_EQ(PositionText(*tables[0], 1, 1), "left");
  EXPECT_EQ(PositionText(*tables[1], 1, 1), "right");
  EXPECT_EQ(tables[2]->cells.size(), 2u);
  EXPECT_EQ(GetRebuiltTables().tables.size(), 3u);
}

}  // namespace
