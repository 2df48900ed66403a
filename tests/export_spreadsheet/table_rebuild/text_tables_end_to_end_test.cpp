// Generated tables as a reader sees them, converted with one sheet per
// page and read back with openpyxl: columns of figures set close together
// keep their own columns, a bulleted list is one cell beside its label,
// the lines a grid's rules enclose are one cell, and a group heading of
// two lines is one heading over its sub-headings, a justified
// description in a narrow column is one cell, and the words of a chart
// beside a table open no columns of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "export_spreadsheet/export_b/checks.h"
#include "support/conversion/file_conversion.h"
#include "support/temp_folder_test.h"
#include "support/test_paths.h"

using namespace sheetmill_test;

namespace {

class TextTablesEndToEndTest : public testsupport::TempFolderTest {
 protected:
  std::string Values(const char* fixture) {
    testsupport::FileConversionRequest request;
    request.pdf = testsupport::FixturePath(fixture);
    request.outputPath = dir() / "pages.xlsx";
    const testsupport::FileConversionOutcome outcome = testsupport::ConvertFile(request);
    EXPECT_EQ(outcome.kind, ConversionKind::Done);
    return WorkbookValues(request.outputPath);
  }
};

// A count and a rate right-aligned a little more than a blank apart: the
// gutter between them is blank on every row, so each has its column, both
// where every row leaves only that narrow gutter (the page's only narrow
// gaps, no word spaces) and where only the rows of four-digit counts do
// ("1,144" is a whole number, not the first group of "1,144 200.3").
TEST_F(TextTablesEndToEndTest, CloseColumnsOfFiguresKeepTheirOwnColumns) {
  EXPECT_EQ(Values("close_figure_columns.pdf"),
            "[Page1]\n"
            "County|Cases|Rate|Deaths|Rate\n"
            "Adams|6,305|242.2|7,468|197.6\n"
            "Benton|2,186|223.2|2,542|154.9\n"
            "Clark|1,950|236.5|4,517|105.6\n"
            "Douglas|8,104|162.7|4,943|113.6\n"
            "Ellis|7,955|108.9|3,028|242.1\n"
            "Franklin|2,013|186.6|7,499|107.4\n"
            "Grant|4,622|107.0|3,181|143.4\n"
            "Hayes|3,363|181.1|6,054|184.0\n"
            "[Page2]\n"
            "County|Cases|Rate|Deaths|Rate\n"
            "Adams|93|76.5|2|14.63\n"
            "Benton|7|17.6|2|16.71\n"
            "Clark|1,144|200.3|3|7.05\n"
            "Douglas|566|90.7|45|24.89\n"
            "Ellis|1,144|54.4|3|24.95\n"
            "Franklin|1,144|200.3|45|5.36\n"
            "Grant|1,144|157.1|128|3.06\n"
            "Hayes|566|85.0|2|15.43\n");
}

// Each bullet stays with the text it starts, and the lines of a list make
// one cell, each item on a line of its own, beside the label and hours of
// its row: labels centred on the list (page 1) or at its top, with an item
// wrapped onto a second line (page 2).
TEST_F(TextTablesEndToEndTest, ABulletedListIsOneCellBesideItsLabel) {
  EXPECT_EQ(Values("bulleted_lists.pdf"),
            "[Page1]\n"
            "Area|Activities|Hours\n"
            "Reading|\u00b7 Read aloud every day\n\u00b7 Discuss the stories\n"
            "\u00b7 Write short summaries|12\n"
            "Mathematics|\u00b7 Count objects\n\u00b7 Compare numbers|8\n"
            "Science|\u00b7 Observe the weather\n\u00b7 Keep a plant diary\n"
            "\u00b7 Sort materials\n\u00b7 Report findings|6\n"
            "[Page2]\n"
            "Area|Activities|Hours\n"
            "Reading|\u2022 Read aloud every day\n\u2022 Discuss the stories with a partner|12\n"
            "Mathematics|\u2022 Count objects\n\u2022 Compare numbers with a partner|8\n");
}

// The lines of a cell of a grid stay one cell, whether the cells of its
// record stand at the top (page 1) or at the bottom (page 2): the rules
// around them show one cell.
TEST_F(TextTablesEndToEndTest, TheLinesOfAGridCellAreOneCellHoweverTheRecordAligns) {
  const std::string page =
      "Standard|Evidence|Score\n"
      "Content standards taught and assessed|Lesson plans|3\n"
      "Teacher qualifications|Certificates on file|4\n"
      "Results reported to parents and the community|Newsletters|2\n"
      "Resources|Inventory|4\n";
  EXPECT_EQ(Values("ruled_grid_cells.pdf"), "[Page1]\n" + page + "[Page2]\n" + page);
}

// A group heading of two lines centred over "Count" and "Percentage" is
// one heading, written at the first column of its group; each sub-heading
// stays over its own figures, whatever their widths ("21.09", "6.19").
TEST_F(TextTablesEndToEndTest, AGroupHeadingOfTwoLinesHeadsItsSubHeadings) {
  EXPECT_EQ(Values("group_headings.pdf"),
            "[Page1]\n"
            "|Allergy problems||Ear infections|\n"
            "State|Count|Percentage|Count|Percentage\n"
            "Alabama|1,204|12.4|377|3.9\n"
            "Alaska|845|8.7|295|3.0\n"
            "Arizona|2,310|21.09|1,020|6.19\n");
}

// Descriptions set justified in a narrow column: the word spaces of each
// stretched line are wider than a column gap, but they line up with no
// word edges of the lines around them, so each description stays one cell
// beside its code, hours and cost. (Blank runs are folded: the test is
// about which words share a cell.)
TEST_F(TextTablesEndToEndTest, JustifiedLinesOfANarrowColumnStayOneCell) {
  std::string values = Values("justified_cells.pdf");
  values.erase(std::unique(values.begin(), values.end(),
                           [](char a, char b) { return a == ' ' && b == ' '; }),
               values.end());
  EXPECT_EQ(values,
            "[Page1]\n"
            "Code|Description|Hours|Cost\n"
            "R-101|Inspect the roof and gutters after every storm, clear leaves and report "
            "damage.|6|240.0\n"
            "R-102|Replace the broken window panes of the north wing before winter.|12|515.5\n"
            "R-103|Paint the railings of the main staircase with two coats.|9|330.0\n");
}

// A chart drawn beside a table: its ticks, category labels and legend
// words stand at the heights of the table's rows, but they are the chart's
// (around its bars, or its lines of data, gridlines and axes), not columns
// of the table. The table keeps its three columns; the chart's words follow
// its rows, laid out as the chart sets them.
TEST_F(TextTablesEndToEndTest, TheWordsOfAChartBesideATableAreNoColumnsOfIt) {
  EXPECT_EQ(Values("charts_beside_tables.pdf"),
            "[Page1]\n"
            "Region|2019|2020||\n"
            "North|82|91||\n"
            "South|64|58||\n"
            "East|47|53||\n"
            "West|35|40||\n"
            "75||||\n"
            "||||2019\n"
            "50||||2020\n"
            "25||||\n"
            "0|North|South|East|West\n"
            "[Page2]\n"
            "Quarter|Shop|Online||\n"
            "Q1|12|30||\n"
            "Q2|18|26||\n"
            "Q3|25|21||\n"
            "Q4|33|17||\n"
            "30||||\n"
            "20||||Shop\n"
            "10||||Online\n"
            "0|Q1|Q2|Q3|Q4\n");
}

}  // namespace
