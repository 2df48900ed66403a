// Export B reads a table's header from the page's rules: the lines of a
// header cell between two rules are one cell, the cells of a ruled header
// come into one row, and a group heading over a rule of its own spans the
// columns under that rule. Without rules, or where the rules enclose a
// block of rows, the lines stay rows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "export/spreadsheet/export_b/csv.h"
#include "export/spreadsheet/export_b/shared_strings.h"
#include "export/spreadsheet/table_rebuild/page_rules.h"
#include "export/spreadsheet/table_rebuild/rebuilt_tables.h"
#include "export/spreadsheet/table_rebuild/table_builder.h"
#include "export_spreadsheet/export_b/checks.h"
#include "export_spreadsheet/workbook/package_checks.h"
#include "model/text_routines.h"
#include "support/model/graphics_builder.h"
#include "support/model/page_model_builder.h"

using nsPDFData::CShowCell;
using nsPDFData::CTable;
using nsPDFData::CTextPage;
using testsupport::PageModelBuilder;
using testsupport::StrokeGroup;
using namespace sheetmill_test;

namespace {

class RuledHeadersTest : public ExportBStateTest {};

void AddRule(CTextPage& page, float y, float from, float to) {
  page.graphicGroups.push_back(StrokeGroup({from, y}, {to, y}, 0.5f));
}

// A table of arrests by sex: a label column A (40-100) and four columns B
// to E of figures, under a header of two groups ("Male" over B-C, "Female"
// over D-E), each with a spanner rule under it, and sub-headings set to the
// bottom of the header: "Under 18 / years" over two lines beside "Total".
// "Offense charged" sits in the middle of the header's height. The rules:
// the table's top rule at 40, the spanner rules at 57, the header's rule at
// 84, the table's bottom rule at 132.
void AddArrestsTable(PageModelBuilder& builder) {
  AddLine(builder, 44, 10, {{"Male", 155, 20}});
  AddLine(builder, 44, 10, {{"Female", 250, 28}});
  AddLine(builder, 57, 10, {{"Offense", 40, 32}, {"charged", 75, 34}});
  AddLine(builder, 60, 10, {{"Under", 128, 24}, {"18", 154, 10}});
  AddLine(builder, 60, 10, {{"Under", 228, 24}, {"18", 254, 10}});
  AddLine(builder, 71, 10, {{"years", 134, 22}});
  AddLine(builder, 71, 10, {{"Total", 176, 22}});
  AddLine(builder, 71, 10, {{"years", 234, 22}});
  AddLine(builder, 71, 10, {{"Total", 276, 22}});
  const std::vector<std::string> offenses = {"Robbery", "Arson", "Fraud"};
  for (size_t i = 0; i < offenses.size(); ++i) {
    const float y = 88 + 14 * static_cast<float>(i);
    const std::string n = std::to_string(i);
    AddLine(builder, y, 10,
            {{offenses[i], 40, 36},
             {"1" + n + ".5", 140, 16},
             {"2" + n + ".5", 180, 16},
             {"3" + n + ".5", 240, 16},
             {"4" + n + ".5", 280, 16}});
  }
}

void AddArrestsRules(CTextPage& page) {
  AddRule(page, 40, 40, 300);
  AddRule(page, 57, 125, 205);
  AddRule(page, 57, 225, 305);
  AddRule(page, 84, 40, 305);
  AddRule(page, 132, 40, 305);
}

TEST_F(RuledHeadersTest, ARuledHeaderReadsAsOneRowOfHeadingsUnderItsGroups) {
  PageModelBuilder builder;
  AddArrestsTable(builder);
  CTextPage& page = Keep(builder);
  AddArrestsRules(page);
  CTable& table = BuildPageTable(page);

  // The group headings span the columns under their rules, from the first.
  EXPECT_EQ(PlaceOf(table, "Male"), (Placed{1, 2, 3}));
  EXPECT_EQ(PlaceOf(table, "Female"), (Placed{1, 4, 5}));
  // The sub-headings of two lines are one cell each, and every heading of
  // the header's second tier stands in one row.
  EXPECT_EQ(PositionText(table, 2, 1), "Offense charged");
  EXPECT_EQ(PositionText(table, 2, 2), "Under 18 / years");
  EXPECT_EQ(PositionText(table, 2, 3), "Total");
  EXPECT_EQ(PositionText(table, 2, 4), "Under 18 / years");
  EXPECT_EQ(PositionText(table, 2, 5), "Total");
  // The figures stay under their headings, one row per offense.
  EXPECT_EQ(PositionText(table, 3, 1), "Robbery");
  EXPECT_EQ(PositionText(table, 3, 2), "10.5");
  EXPECT_EQ(PositionText(table, 5, 5), "42.5");
  ExpectWellFormedTable(table, 5, 5, 22);
}

// Without rules the text tells a heading's lines by their alignment: the
// lines of "Under 18 / years" share their centres and come into the
// header's last row; the group headings, centred over two columns, stay a
// row of their own.
TEST_F(RuledHeadersTest, WithoutRulesAlignedHeadingLinesStillJoin) {
  PageModelBuilder builder;
  AddArrestsTable(builder);
  CTable& table = BuildPageTable(builder);

  EXPECT_EQ(PlaceOf(table, "Under 18 / years").row, 2);
  EXPECT_EQ(PlaceOf(table, "Offense charged").row, 2);
  EXPECT_EQ(PlaceOf(table, "Male").row, 1);
  EXPECT_EQ(PlaceOf(table, "Female").row, 1);
  EXPECT_EQ(PlaceOf(table, "Under 18"), Placed{});
}

// A group heading whose rule runs on under its neighbours is closed by the
// vertical rules on either side of it (a grid's header).
TEST_F(RuledHeadersTest, VerticalRulesCloseAGroupHeadingsCell) {
  PageModelBuilder builder;
  AddArrestsTable(builder);
  CTextPage& page = Keep(builder);
  AddRule(page, 40, 40, 305);
  AddRule(page, 57, 125, 305);  // one rule under both groups
  AddRule(page, 84, 40, 305);
  AddRule(page, 132, 40, 305);
  for (float x : {40.0f, 125.0f, 215.0f, 305.0f}) {
    page.graphicGroups.push_back(StrokeGroup({x, 40}, {x, 132}, 0.5f));
  }
  CTable& table = BuildPageTable(page);

  EXPECT_EQ(PlaceOf(table, "Male"), (Placed{1, 2, 3}));
  EXPECT_EQ(PlaceOf(table, "Female"), (Placed{1, 4, 5}));
  EXPECT_EQ(PositionText(table, 2, 2), "Under 18 / years");
}

// A body of text rows between the header's rule and the table's bottom
// rule, with no vertical rules, is a block of rows: each row stays a row.
// In a grid, the lines between two rules are the lines of one cell.
TEST_F(RuledHeadersTest, TextRowsBetweenTwoRulesStayRowsUnlessAGridPartsThem) {
  for (const bool grid : {false, true}) {
    SCOPED_TRACE(grid ? "grid" : "horizontal rules only");
    PageModelBuilder builder;
    AddLine(builder, 44, 10, {{"Name", 40, 24}, {"Role", 140, 20}});
    AddLine(builder, 60, 10, {{"Alice", 40, 22}, {"Engineer", 140, 36}});
    AddLine(builder, 72, 10, {{"Brown", 40, 26}, {"Manager", 140, 34}});
    AddLine(builder, 100, 10, {{"Carol", 40, 24}, {"Director", 140, 34}});
    CTextPage& page = Keep(builder);
    for (float y : {40.0f, 56.0f, 86.0f, 114.0f}) AddRule(page, y, 35, 200);
    if (grid) {
      for (float x : {35.0f, 130.0f, 200.0f}) {
        page.graphicGroups.push_back(StrokeGroup({x, 40}, {x, 114}, 0.5f));
      }
    }
    CTable& table = BuildPageTable(page);

    if (grid) {
      EXPECT_EQ(PositionText(table, 2, 1), "Alice / Brown");
      EXPECT_EQ(PositionText(table, 2, 2), "Engineer / Manager");
      EXPECT_EQ(PositionText(table, 3, 1), "Carol");
    } else {
      EXPECT_EQ(PositionText(table, 2, 1), "Alice");
      EXPECT_EQ(PositionText(table, 3, 1), "Brown");
      EXPECT_EQ(PositionText(table, 3, 2), "Manager");
    }
  }
}

// A figure that closes a parenthesis the line above it opened ends that
// heading ("(No. of adults:" over "2011-12)"); a row of years under the
// heading's neighbours is no line of it either.
TEST_F(RuledHeadersTest, AFigureClosingTheLineAboveEndsAHeading) {
  PageModelBuilder builder;
  AddLine(builder, 44, 10, {{"Blood", 130, 24}, {"Pressure", 157, 38}});
  AddLine(builder, 57, 10, {{"State", 40, 24}, {"(No.", 130, 18}, {"of", 151, 9}, {"adults:", 163, 30}});
  AddLine(builder, 70, 10, {{"2011-12)", 140, 36}, {"Total", 230, 22}});
  AddLine(builder, 88, 10, {{"Kerala", 40, 28}, {"2161", 150, 20}, {"3195", 232, 20}});
  AddLine(builder, 102, 10, {{"Orissa", 40, 28}, {"2040", 150, 20}, {"2624", 232, 20}});
  CTextPage& page = Keep(builder);
  for (float y : {40.0f, 84.0f, 116.0f}) AddRule(page, y, 35, 260);
  CTable& table = BuildPageTable(page);

  EXPECT_EQ(PositionText(table, 1, 1), "State");
  EXPECT_EQ(PositionText(table, 1, 2), "Blood Pressure / (No. of adults: / 2011-12)");
  EXPECT_EQ(PositionText(table, 1, 3), "Total");
  EXPECT_EQ(PositionText(table, 2, 2), "2161");
  ExpectWellFormedTable(table, 3, 3, 9);
}

// A group heading over a row of years with no rule between them (a
// statement's "Group" over "2024 | 2023", ruled only above and under the
// header) heads a tier of its own: the years are figures between the same
// two rules, so the band's lines stay rows and the heading keeps its row
// instead of coming down among the years as a column heading of its own.
TEST_F(RuledHeadersTest, AGroupHeadingOverYearsBetweenTheSameRulesKeepsItsRow) {
  PageModelBuilder builder;
  AddLine(builder, 44, 10, {{"Group", 262, 26}});
  AddLine(builder, 58, 10, {{"Note", 150, 20}, {"2024", 222, 20}, {"2023", 318, 20}});
  AddLine(builder, 76, 10, {{"Inventories", 40, 46}, {"192,029", 256, 32}, {"52,086", 352, 28}});
  AddLine(builder, 90, 10, {{"Finance", 40, 32}, {"13", 155, 10}, {"236,574", 256, 32}, {"19,242", 352, 28}});
  AddLine(builder, 104, 10, {{"Total", 40, 22}, {"428,603", 256, 32}, {"71,328", 352, 28}});
  CTextPage& page = Keep(builder);
  for (float y : {40.0f, 72.0f, 118.0f}) AddRule(page, y, 35, 385);
  CTable& table = BuildPageTable(page);

  const Placed group = PlaceOf(table, "Group");
  const Placed year = PlaceOf(table, "2024");
  ASSERT_NE(group, Placed{});
  ASSERT_NE(year, Placed{});
  EXPECT_EQ(group.row + 1, year.row);
  EXPECT_EQ(PlaceOf(table, "2023").row, year.row);
  EXPECT_EQ(PlaceOf(table, "Inventories").row, year.row + 1);
}

// A ruled list of properties, one record between two rules: each label is
// centred in its record's height beside a description of one to three
// lines. The lines between two rules are one record: the description's
// first and last lines belong to its label's row, under "Meaning".
TEST_F(RuledHeadersTest, ALabelCentredBesideItsDescriptionKeepsTheRecordInOneRow) {
  PageModelBuilder builder;
  AddLine(builder, 44, 10, {{"Property", 40, 40}, {"Meaning", 140, 38}});
  AddLine(builder, 60, 10, {{"Should", 140, 30}, {"the", 173, 14}, {"axis", 190, 20}, {"be", 213, 10}, {"drawn?", 226, 32}});
  AddLine(builder, 72, 10, {{"visible", 40, 32}, {"Sometimes", 140, 46}, {"you", 189, 16}, {"hide", 208, 20}, {"one", 231, 16}});
  AddLine(builder, 84, 10, {{"of", 140, 9}, {"both", 152, 20}, {"axes.", 175, 24}});
  AddLine(builder, 102, 10, {{"strokeColor", 40, 50}, {"Color", 140, 24}, {"of", 167, 9}, {"the", 179, 14}, {"axis", 196, 20}});
  AddLine(builder, 120, 10, {{"Either", 140, 28}, {"None,", 171, 26}, {"or", 200, 10}, {"a", 213, 5}, {"list", 221, 16}});
  AddLine(builder, 132, 10, {{"labels", 40, 28}, {"of", 140, 9}, {"strings", 152, 32}, {"of", 187, 9}, {"the", 199, 14}});
  AddLine(builder, 144, 10, {{"same", 140, 24}, {"length.", 167, 32}});
  AddLine(builder, 162, 10, {{"tickDown", 40, 40}, {"How", 140, 18}, {"far", 161, 14}, {"below", 178, 26}});
  CTextPage& page = Keep(builder);
  for (float y : {40.0f, 56.0f, 98.0f, 116.0f, 158.0f, 176.0f}) AddRule(page, y, 35, 300);
  CTable& table = BuildPageTable(page);

  EXPECT_EQ(PositionText(table, 1, 1), "Property");
  EXPECT_EQ(PositionText(table, 2, 1), "visible");
  EXPECT_EQ(PositionText(table, 2, 2),
            "Should the axis be drawn? / Sometimes you hide one / of both axes.");
  EXPECT_EQ(PositionText(table, 3, 1), "strokeColor");
  EXPECT_EQ(PositionText(table, 4, 1), "labels");
  EXPECT_EQ(PositionText(table, 4, 2), "Either None, or a list / of strings of the / same length.");
  EXPECT_EQ(PositionText(table, 5, 1), "tickDown");
  ExpectWellFormedTable(table, 5, 2, 10);
}

// A heading whose two lines its ruled cell spreads apart (the second line
// centred a line's height under the first) is written as two lines, one
// under the other: no empty line for the gap and no blanks for the indent,
// in the workbook's entry as in the CSV field.
TEST_F(RuledHeadersTest, TheLinesOfASpreadOutHeadingAreWrittenOneUnderTheOther) {
  PageModelBuilder builder;
  AddLine(builder, 44, 10, {{"Product", 40, 36}, {"11/12", 140, 24}, {"Jun/13", 190, 28}});
  AddLine(builder, 66, 10, {{"(a)", 146, 12}, {"(b)", 198, 12}});
  AddLine(builder, 84, 10, {{"Wheat", 40, 28}, {"12.5", 144, 18}, {"14.0", 194, 18}});
  AddLine(builder, 98, 10, {{"Maize", 40, 28}, {"71.1", 144, 18}, {"79.4", 194, 18}});
  CTextPage& page = Keep(builder);
  for (float y : {40.0f, 80.0f, 112.0f}) AddRule(page, y, 35, 230);
  CTable& table = BuildPageTable(page);

  ASSERT_EQ(PositionText(table, 1, 2), "11/12 / (a)");
  const CShowCell& cell = *nsPDFData::CellAt(table, table.grid[0][1]);
  TextSpool sharedStrings;
  int32_t counter = 0;
  SharedStringCellValueB(cell, sharedStrings, counter, cell.content->box.x, cell.content->box.y);
  EXPECT_EQ(RunTexts(SpooledText(sharedStrings)), (std::vector<std::string>{"11/12", "\n", "(a)"}));
  EXPECT_EQ(WideToUtf8(CsvCellFieldB(cell, cell.content->box.x, cell.content->box.y)),
            "\"11/12\n(a)\"");
  EXPECT_EQ(PositionText(table, 2, 2), "12.5");
}

// Lines between two rules with a short piece beside one of them that is not
// centred on them (a listing framed by two rules, a comment beside its
// first line) are no record: each line stays a row.
// So are they inside a frame: its sides close the lines off from the page,
// not from the comment beside them, as a grid's rules part its cells.
TEST_F(RuledHeadersTest, LinesBesideAPieceNotCentredOnThemStayRows) {
  for (const bool framed : {false, true}) {
    SCOPED_TRACE(framed);
    GetRebuiltTables().madeLines.clear();
    PageModelBuilder builder;
    AddLine(builder, 60, 10, {{"x", 40, 6}, {"<-", 50, 10}, {"scan(f)", 64, 34}, {"#", 180, 6}, {"read", 190, 20}});
    AddLine(builder, 72, 10, {{"y", 40, 6}, {"<-", 50, 10}, {"sort(x)", 64, 34}});
    AddLine(builder, 84, 10, {{"print(y)", 40, 40}});
    CTextPage& page = Keep(builder);
    if (framed) {
      testsupport::AddRuledGrid(page, {35, 300}, {56, 98}, 0.5f);
    } else {
      for (float y : {56.0f, 98.0f}) AddRule(page, y, 35, 300);
    }
    CTable& table = BuildPageTable(page);

    EXPECT_EQ(PositionText(table, 1, 1), "x <- scan(f)");
    EXPECT_EQ(PositionText(table, 2, 1), "y <- sort(x)");
    EXPECT_EQ(PositionText(table, 3, 1), "print(y)");
  }
}

// Pieces of one rule drawn cell by cell are one rule; an underlined word
// (whose stroke the decoration pass took) rules under it too.
TEST(PageRulesTest, PiecesOfOneRuleAreJoined) {
  std::vector<RuleSegment> rules = {
      {60, 90, 20.2f}, {10, 40, 20}, {42, 58, 20.1f}, {100, 120, 20}, {10, 40, 30}};
  JoinRulePieces(rules);
  ASSERT_EQ(rules.size(), 3u);
  EXPECT_FLOAT_EQ(rules[0].start, 10);
  EXPECT_FLOAT_EQ(rules[0].end, 90);
  EXPECT_FLOAT_EQ(rules[1].start, 100);
  EXPECT_FLOAT_EQ(rules[2].at, 30);
}

}  // namespace
