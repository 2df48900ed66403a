// Export B's stacked tables: a page holding two tables one above the other
// whose columns stand at different places gives each table columns of its
// own, while a heading block over its table and a column that only part of
// a table fills keep one set of columns.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "export/spreadsheet/table_rebuild/table_builder.h"
#include "export_spreadsheet/export_b/checks.h"
#include "support/model/page_model_builder.h"

using nsPDFData::CTable;
using testsupport::PageModelBuilder;
using namespace sheetmill_test;

namespace {

class ColumnBandsTest : public ExportBStateTest {};

// The 1-based column of the first grid position whose text is `text`, or 0.
size_t ColumnOf(const CTable& table, const std::string& text) {
  const Grid grid = GridTexts(table);
  for (const auto& row : grid) {
    for (size_t c = 0; c < row.size(); ++c) {
      if (row[c] == text) return c + 1;
    }
  }
  return 0;
}

// The texts of the grid row holding `text`, empty when none does.
std::vector<std::string> RowWith(const CTable& table, const std::string& text) {
  for (const auto& row : GridTexts(table)) {
    for (const std::string& cell : row) {
      if (cell == text) return row;
    }
  }
  return {};
}

// A quarterly table, a title line, then a table of regions whose label
// column reaches across the first quarter's column and whose figures stand
// between the quarters. Shared columns would put the regions' sales under
// "Q3" and their costs in a column of their own.
TEST_F(ColumnBandsTest, StackedTablesWhoseColumnsCrossGetColumnsOfTheirOwn) {
  PageModelBuilder builder;
  AddLine(builder, 50, 12,
          {{"Item", 50, 30}, {"Q1", 130, 20}, {"Q2", 170, 20}, {"Q3", 210, 20}, {"Q4", 250, 20}});
  const std::vector<std::string> fruit = {"Apples", "Pears", "Plums", "Figs"};
  for (size_t i = 0; i < fruit.size(); ++i) {
    const float y = 70 + 20 * static_cast<float>(i);
    AddLine(builder, y, 12,
            {{fruit[i], 50, 40}, {"1" + std::to_string(i), 135, 15},
             {"2" + std::to_string(i), 175, 15}, {"3" + std::to_string(i), 215, 15},
             {"4" + std::to_string(i), 255, 15}});
  }
  AddLine(builder, 160, 12, {{"Regions", 50, 45}});
  AddLine(builder, 190, 12, {{"Region", 50, 40}, {"Sales", 205, 40}, {"Costs", 255, 45}});
  const std::vector<std::string> regions = {"North", "South", "East"};
  for (size_t i = 0; i < regions.size(); ++i) {
    const float y = 210 + 20 * static_cast<float>(i);
    AddLine(builder, y, 12,
            {{regions[i], 50, 30}, {"district", 83, 87}, {"1,20" + std::to_string(i), 215, 30},
             {"90" + std::to_string(i), 280, 20}});
  }
  CTable& table = BuildPageTable(builder);

  ASSERT_EQ(GridColumnCount(table), 5u);
  EXPECT_EQ(RowWith(table, "Item"), (std::vector<std::string>{"Item", "Q1", "Q2", "Q3", "Q4"}));
  EXPECT_EQ(RowWith(table, "Figs"), (std::vector<std::string>{"Figs", "13", "23", "33", "43"}));
  EXPECT_EQ(RowWith(table, "Region"),
            (std::vector<std::string>{"Region", "Sales", "Costs", "-1", "-1"}));
  EXPECT_EQ(RowWith(table, "South district"),
            (std::vector<std::string>{"South district", "1,201", "901", "-1", "-1"}));
  EXPECT_EQ(table.columnBoundaries.size(), 6u);
}

// Three rows of group headings, each over two figure columns of the table
// below: the headings straddle the table's columns, which is what headings
// do, so the table keeps its columns and each heading stays over its first
// figure column.
TEST_F(ColumnBandsTest, HeadingsOverTheirTableKeepItsColumns) {
  PageModelBuilder builder;
  AddLine(builder, 50, 12, {{"State", 50, 30}, {"Nutrition", 130, 60}, {"Pressure", 210, 60}});
  AddLine(builder, 62, 12, {{"name", 50, 30}, {"(people)", 130, 50}, {"(adults)", 210, 50}});
  AddLine(builder, 74, 12, {{"code", 50, 30}, {"2011", 130, 25}, {"2012", 210, 25}});
  const std::vector<std::string> states = {"Kerala", "Assam", "Goa", "Bihar"};
  for (size_t i = 0; i < states.size(); ++i) {
    const float y = 100 + 20 * static_cast<float>(i);
    const std::string n = std::to_string(i);
    AddLine(builder, y, 12,
            {{states[i], 50, 40}, {"5" + n, 135, 15}, {"6" + n, 175, 15}, {"7" + n, 215, 15},
             {"8" + n, 255, 15}});
  }
  CTable& table = BuildPageTable(builder);

  ASSERT_EQ(GridColumnCount(table), 5u);
  EXPECT_EQ(RowWith(table, "Goa"), (std::vector<std::string>{"Goa", "52", "62", "72", "82"}));
  EXPECT_EQ(ColumnOf(table, "Nutrition"), ColumnOf(table, "50"));
  EXPECT_EQ(ColumnOf(table, "Pressure"), ColumnOf(table, "70"));
  EXPECT_EQ(ColumnOf(table, "2012"), ColumnOf(table, "70"));
}

// A note column filled only in the first records: the later records leave
// it empty but their cities and amounts stand where the first ones do, so
// they stay under "City" and "Amount". The same holds when a paragraph of
// two lines separates the first records from the later ones: built alone,
// the later records would have three columns and move their cities under
// "Note".
TEST_F(ColumnBandsTest, AColumnOnlyTheFirstRowsFillKeepsOneSetOfColumns) {
  for (const bool paragraph : {false, true}) {
    SCOPED_TRACE(paragraph);
    PageModelBuilder builder;
    AddLine(builder, 50, 12,
            {{"Name", 50, 30}, {"Note", 130, 30}, {"City", 210, 30}, {"Amount", 290, 40}});
    for (int i = 0; i < 3; ++i) {
      AddLine(builder, 70 + 20.0f * static_cast<float>(i), 12,
              {{"Ann", 50, 20}, {"retired", 130, 35}, {"Paris", 210, 30}, {"60.00", 300, 30}});
    }
    const float below = paragraph ? 160 : 130;
    for (int i = 0; paragraph && i < 2; ++i) {
      std::vector<WordAt> line;
      for (int w = 0; w < 8; ++w) {
        line.push_back({"note", 50 + 36.0f * static_cast<float>(w), 32});
      }
      AddLine(builder, 130 + 12.0f * static_cast<float>(i), 10, line);
    }
    for (int i = 0; i < 4; ++i) {
      AddLine(builder, below + 20.0f * static_cast<float>(i), 12,
              {{"Bob", 50, 20}, {"Lyon", 210, 25}, {"75.00", 300, 30}});
    }
    CTable& table = BuildPageTable(builder);

    ASSERT_EQ(GridColumnCount(table), 4u);
    EXPECT_EQ(RowWith(table, "Bob"), (std::vector<std::string>{"Bob", "-1", "Lyon", "75.00"}));
    EXPECT_EQ(ColumnOf(table, "Lyon"), ColumnOf(table, "City"));
  }
}

// Two tables under their captions whose columns interleave without any
// crossing: the second table's figures and its "Vote" column stand between
// the first table's "Location" and "Attendees". Shared, each table's rows
// get empty columns between their values and "Attendees" stands apart from
// its figures; each table alone has four columns, its centred headings over
// their figures.
TEST_F(ColumnBandsTest, StackedTablesWhoseColumnsInterleaveGetColumnsOfTheirOwn) {
  PageModelBuilder builder;
  AddLine(builder, 72, 11, {{"Table", 57, 24}, {"1.", 84, 7}, {"Schedule", 94, 38}});
  AddLine(builder, 118, 10, {{"Date", 62, 18}, {"Event", 233, 22}, {"Location", 352, 33},
                             {"Attendees", 474, 38}});
  const std::vector<std::pair<std::string, float>> places = {
      {"Community Centre", 69}, {"Town Hall", 38}, {"Online", 24}, {"Central Library", 55}};
  for (size_t i = 0; i < places.size(); ++i) {
    const float y = 140 + 22 * static_cast<float>(i);
    const std::string n = std::to_string(i);
    AddLine(builder, y, 10,
            {{"2024-05-1" + n, 62, 42}, {"Board meeting", 187, 53},
             {places[i].first, 312, places[i].second}, {"1" + n + "5", 537, 13}});
  }
  AddLine(builder, 240, 10, {{"Source:", 57, 24}, {"internal", 83, 25}, {"records.", 110, 25}});
  AddLine(builder, 262, 11, {{"Table", 57, 24}, {"2.", 84, 7}, {"Votes", 94, 30}});
  AddLine(builder, 284, 10, {{"Member", 62, 33}, {"Party", 233, 22}, {"District", 354, 29},
                             {"Vote", 484, 18}});
  const std::vector<std::pair<std::string, float>> votes = {
      {"Yes", 14}, {"No", 11}, {"Absent", 26}, {"Abstain", 28}};
  for (size_t i = 0; i < votes.size(); ++i) {
    const float y = 306 + 22 * static_cast<float>(i);
    const std::string n = std::to_string(i);
    AddLine(builder, y, 10,
            {{"Member" + n, 62, 40}, {"Green", 187, 22}, {"2" + n, 416, 9},
             {votes[i].first, 436, votes[i].second}});
  }
  CTable& table = BuildPageTable(builder);

  ASSERT_EQ(GridColumnCount(table), 4u);
  EXPECT_EQ(RowWith(table, "Date"),
            (std::vector<std::string>{"Date", "Event", "Location", "Attendees"}));
  EXPECT_EQ(RowWith(table, "Town Hall"),
            (std::vector<std::string>{"2024-05-11", "Board meeting", "Town Hall", "115"}));
  EXPECT_EQ(RowWith(table, "Member"),
            (std::vector<std::string>{"Member", "Party", "District", "Vote"}));
  EXPECT_EQ(RowWith(table, "Member2"),
            (std::vector<std::string>{"Member2", "Green", "22", "Absent"}));
}
// A small table, a paragraph, then a table a little further left whose
// second column starts before the first table's widest label ends. Built
// together, the first column's reach takes "each", the second column's
// value in a row without a label; built apart across the paragraph, each
// table keeps its cells under their own headings.
TEST_F(ColumnBandsTest, TablesApartAcrossAParagraphKeepTheirOwnColumns) {
  PageModelBuilder builder;
  const auto addParagraphLine = [&](float y, float left, size_t words) {
    std::vector<WordAt> line;
    for (size_t w = 0; w < words; ++w) line.push_back({"word", left + 34 * static_cast<float>(w), 30});
    AddLine(builder, y, 10, line);
  };
  AddLine(builder, 185, 10, {{"gnats", 270, 23}, {"gram", 323, 22}, {"$13.65", 364, 27}});
  AddLine(builder, 197, 10, {{"each", 323, 19}, {".01", 379, 12}});
  AddLine(builder, 209, 10, {{"gnu", 270, 15}, {"stuffed", 323, 29}, {"92.50", 369, 22}});
  AddLine(builder, 221, 10, {{"emu", 270, 18}, {"33.33", 369, 22}});
  AddLine(builder, 234, 10, {{"armadillo", 270, 41}, {"frozen", 323, 26}, {"8.99", 374, 17}});
  addParagraphLine(255, 169, 10);
  addParagraphLine(267, 154, 10);
  addParagraphLine(279, 154, 4);
  AddLine(builder, 330, 10, {{"Animal", 253, 32}, {"Description", 308, 50}, {"Price", 370, 38}});
  AddLine(builder, 347, 10, {{"Gnat", 253, 22}, {"per gram", 308, 40}, {"13.65", 386, 22}});
  AddLine(builder, 359, 10, {{"each", 308, 19}, {"0.01", 391, 17}});
  AddLine(builder, 371, 10, {{"Gnu", 253, 18}, {"stuffed", 308, 29}, {"92.50", 386, 22}});
  AddLine(builder, 395, 10, {{"Armadillo", 253, 43}, {"frozen", 308, 27}, {"8.99", 391, 17}});
  CTable& table = BuildPageTable(builder);

  ASSERT_EQ(GridColumnCount(table), 3u);
  EXPECT_EQ(RowWith(table, "gnats"), (std::vector<std::string>{"gnats", "gram", "$13.65"}));
  EXPECT_EQ(RowWith(table, ".01"), (std::vector<std::string>{"-1", "each", ".01"}));
  EXPECT_EQ(RowWith(table, "Animal"),
            (std::vector<std::string>{"Animal", "Description", "Price"}));
  EXPECT_EQ(RowWith(table, "0.01"), (std::vector<std::string>{"-1", "each", "0.01"}));
}

}  // namespace
