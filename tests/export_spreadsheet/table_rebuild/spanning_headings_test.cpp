// Export B's headings over several columns: a heading centred over a group
// of columns moves to the first of them and spans to the last; a heading
// centred on one column, or a line of a row of figures, keeps its own
// column; and the sheet writes a spanning cell merged across its columns.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "export/spreadsheet/export_b/worksheet.h"
#include "export/spreadsheet/table_rebuild/table_builder.h"
#include "export_spreadsheet/export_b/checks.h"
#include "support/model/page_model_builder.h"

using nsPDFData::CShowCell;
using nsPDFData::CTable;
using testsupport::PageModelBuilder;
using namespace sheetmill_test;

namespace {

class SpanningHeadingsTest : public ExportBStateTest {};

// The cell whose text is `text`; fails the test when there is none.
const CShowCell* CellWithText(const CTable& table, const std::string& text) {
  const Grid grid = GridTexts(table);
  for (size_t r = 0; r < grid.size(); ++r) {
    for (size_t c = 0; c < grid[r].size(); ++c) {
      if (grid[r][c] == text) return nsPDFData::CellAt(table, table.grid[r][c]);
    }
  }
  ADD_FAILURE() << "no cell \"" << text << "\"";
  return nullptr;
}

// The first and last column of the cell whose text is `text`; (0, 0) and a
// failure when there is none.
std::pair<int, int> ColumnsOf(const CTable& table, const std::string& text) {
  const CShowCell* cell = CellWithText(table, text);
  return cell ? std::pair(cell->start.column, cell->end.column) : std::pair(0, 0);
}

// A label column and four quarter columns (Q1 at 130 to Q4 at 250, each 20
// wide), with a header row at 70 and four rows of figures under it.
void AddQuarterTable(PageModelBuilder& builder) {
  AddLine(builder, 70, 12,
          {{"Region", 50, 40}, {"Q1", 130, 20}, {"Q2", 170, 20}, {"Q3", 210, 20}, {"Q4", 250, 20}});
  const std::vector<std::string> regions = {"North", "South", "East", "West"};
  for (size_t i = 0; i < regions.size(); ++i) {
    const float y = 90 + 20 * static_cast<float>(i);
    const std::string n = std::to_string(i);
    AddLine(builder, y, 12,
            {{regions[i], 50, 30},
             {"1" + n, 133, 15},
             {"2" + n, 173, 15},
             {"3" + n, 213, 15},
             {"4" + n, 253, 15}});
  }
}

// "Quarterly sales" is centred over Q1 to Q4 (130 to 270); its left edge
// falls in Q2's column, where the column rule alone leaves it.
TEST_F(SpanningHeadingsTest, AHeadingCentredOverItsColumnsSpansThemFromTheFirst) {
  PageModelBuilder builder;
  AddLine(builder, 50, 12, {{"Quarterly", 170, 32}, {"sales", 205, 25}});
  AddQuarterTable(builder);
  CTable& table = BuildPageTable(builder);

  ASSERT_EQ(GridColumnCount(table), 5u);
  const CShowCell* heading = CellWithText(table, "Quarterly sales");
  ASSERT_NE(heading, nullptr);
  EXPECT_EQ(heading->start.row, 1);
  EXPECT_EQ(heading->start.column, 2);
  EXPECT_EQ(heading->end.row, 1);
  EXPECT_EQ(heading->end.column, 5);
  // The positions it spans are empty.
  ExpectWellFormedTable(table, 6, 5, 26);
  // The figures stay under their quarters.
  EXPECT_EQ(PositionText(table, 3, 2), "10");
  EXPECT_EQ(PositionText(table, 3, 5), "40");
}

// A heading that holds a number among its words ("Sales in 2012") is a
// heading all the same; only a row with a figure of its own is data.
TEST_F(SpanningHeadingsTest, AHeadingHoldingANumberSpansItsColumnsToo) {
  PageModelBuilder builder;
  AddLine(builder, 50, 12, {{"Sales", 172, 25}, {"in", 200, 8}, {"2012", 211, 17}});
  AddQuarterTable(builder);
  CTable& table = BuildPageTable(builder);

  EXPECT_EQ(ColumnsOf(table, "Sales in 2012"), std::pair(2, 5));
}

// Two group headings in one row share the columns between them out: each
// takes the free columns nearer to it.
TEST_F(SpanningHeadingsTest, TwoGroupHeadingsShareTheColumnsOut) {
  PageModelBuilder builder;
  AddLine(builder, 50, 12,
          {{"First", 140, 20}, {"half", 163, 17}, {"Second", 215, 30}, {"half", 248, 17}});
  AddQuarterTable(builder);
  CTable& table = BuildPageTable(builder);

  EXPECT_EQ(ColumnsOf(table, "First half"), std::pair(2, 3));
  EXPECT_EQ(ColumnsOf(table, "Second half"), std::pair(4, 5));
}

// Section rows centred across a whole table, set right under the header
// or a row of values and starting near where the second column does, head
// the whole table: they are no next line of the piece above them, which
// stays within its column.
TEST_F(SpanningHeadingsTest, SectionRowsCentredAcrossTheTableSpanItAll) {
  PageModelBuilder builder;
  AddLine(builder, 50, 11,
          {{"encoding", 50, 40}, {"family", 130, 28}, {"series", 176, 26}, {"shape", 218, 28}});
  auto addRow = [&](float y, const std::string& code, const std::string& family) {
    AddLine(builder, y, 11,
            {{code, 50, 25}, {family, 130, 20}, {"m", 176, 9}, {"n,", 218, 9}, {"sl,", 230, 12},
             {"it,", 245, 10}, {"sc", 258, 10}});
  };
  AddLine(builder, 66, 11, {{"Concrete", 138, 42}});
  addRow(82, "OT1", "ccr");
  AddLine(builder, 96, 11, {{"T1", 50, 14}, {"ccr", 130, 14}, {"c", 176, 5}, {"sl", 218, 7}});
  AddLine(builder, 112, 11, {{"Concrete", 124, 42}, {"Math", 169, 25}});
  addRow(128, "OML", "ccm");
  addRow(142, "OMS", "ccsy");
  CTable& table = BuildPageTable(builder);

  ASSERT_EQ(GridColumnCount(table), 4u);
  EXPECT_EQ(ColumnsOf(table, "Concrete"), std::pair(1, 4));
  EXPECT_EQ(ColumnsOf(table, "Concrete Math"), std::pair(1, 4));
  EXPECT_EQ(PositionText(table, 3, 2), "ccr");
}

// A heading centred on one column heads that column alone (the first line
// of a header of two lines), and a row that holds figures is data: neither
// moves nor spans.
TEST_F(SpanningHeadingsTest, AHeadingOfOneColumnAndARowOfFiguresKeepTheirColumns) {
  PageModelBuilder builder;
  AddLine(builder, 50, 12, {{"Third", 207, 26}});
  AddQuarterTable(builder);
  // A note centred over Q1 to Q4 in a row that also holds a figure.
  AddLine(builder, 170, 12, {{"9", 55, 6}, {"estimated", 178, 44}});
  AddLine(builder, 190, 12,
          {{"Total", 50, 30}, {"15", 133, 15}, {"25", 173, 15}, {"35", 213, 15}, {"45", 253, 15}});
  CTable& table = BuildPageTable(builder);

  EXPECT_EQ(ColumnsOf(table, "Third"), std::pair(4, 4));
  EXPECT_EQ(ColumnsOf(table, "estimated"), std::pair(3, 3));  // Q2's column
}

// The sheet's tail lists each spanning cell as a merged range after the
// sheet data.
TEST(SpanningHeadingsSheetTest, TheTailListsMergedRangesAfterTheSheetData) {
  const std::vector<MergedRunB> merged = {{1, 1, 4}, {3, 0, 27}};
  const std::string tail = SheetTailB(merged);
  const size_t data = tail.find("</sheetData>");
  const size_t cells = tail.find("<mergeCells count=\"2\">");
  ASSERT_NE(data, std::string::npos);
  ASSERT_NE(cells, std::string::npos);
  EXPECT_LT(data, cells);
  EXPECT_LT(cells, tail.find("<phoneticPr"));
  EXPECT_NE(tail.find("<mergeCell ref=\"B1:E1\"/>"), std::string::npos);
  EXPECT_NE(tail.find("<mergeCell ref=\"A3:AB3\"/>"), std::string::npos);
  EXPECT_EQ(SheetTailB().find("mergeCell"), std::string::npos);
}

}  // namespace
