#include "export/spreadsheet/table_rebuild/line_cuts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "export/spreadsheet/table_rebuild/rebuilt_tables.h"
#include "export_spreadsheet/export_b/checks.h"
#include "support/conversion/file_conversion.h"
#include "support/model/page_model_builder.h"
#include "support/temp_folder_test.h"
#include "support/test_paths.h"

using testsupport::PageModelBuilder;
using namespace sheetmill_test;

namespace {

class LineCutsTest : public ExportBStateTest {};

// Size 10 throughout: a gap wider than 8 always cuts. The word spaces of
// these pages are 2.5 wide; the columns set close together leave 4.
struct Case {
  const char* name;
  std::vector<std::pair<float, std::vector<WordAt>>> lines;  // top, words
  Grid expected;
};

// A record of a list whose first two columns stand 4 apart: a number
// ending at 80 and a type starting at 84, then a name of words 2.5 apart.
std::vector<WordAt> Record(const char* number, const char* type, const char* first,
                           const char* second) {
  return {{number, 50, 30}, {type, 84, 18}, {first, 120, 40}, {second, 162.5f, 20}};
}

TEST_F(LineCutsTest, NarrowGapsAreCutOnlyOnAGutterTheOtherRowsShow) {
  const std::vector<Case> cases = {
      {"columns four apart on every row",
       {{85, {{"NUMBER", 50, 30}, {"TYPE", 84, 18}, {"DBA", 120, 18}, {"NAME", 140.5f, 22}}},
        {100, Record("648765", "AAA", "ALLEGIANT", "AIR")},
        {115, Record("82030", "BAW", "AMERICAN", "EAGLE")},
        {130, Record("509462", "AAA", "DELTA", "LINES")},
        {145, Record("600941", "BBB", "ENDEAVOR", "AIR")}},
       {{"NUMBER", "TYPE", "DBA NAME"},
        {"648765", "AAA", "ALLEGIANT AIR"},
        {"82030", "BAW", "AMERICAN EAGLE"},
        {"509462", "AAA", "DELTA LINES"},
        {"600941", "BBB", "ENDEAVOR AIR"}}},
      // Prose whose words happen to stand at the same places on every line:
      // its gaps are all alike, so no gap is a column's.
      {"lines whose gaps are all alike",
       {{100, {{"one", 50, 20}, {"two", 74, 20}, {"six", 98, 20}, {"ten", 122, 20}, {"red", 146, 20}}},
        {115, {{"big", 50, 20}, {"old", 74, 20}, {"new", 98, 20}, {"far", 122, 20}, {"low", 146, 20}}},
        {130, {{"hot", 50, 20}, {"wet", 74, 20}, {"dry", 98, 20}, {"sad", 122, 20}, {"fit", 146, 20}}},
        {145, {{"sun", 50, 20}, {"sky", 74, 20}, {"sea", 98, 20}, {"air", 122, 20}, {"ice", 146, 20}}}},
       {{"one two six ten red"},
        {"big old new far low"},
        {"hot wet dry sad fit"},
        {"sun sky sea air ice"}}},
      // Telephone numbers line their word space up down the column; a gap of
      // one blank is no gutter.
      {"word spaces lined up",
       {{100, {{"(405)", 50, 22}, {"680-3701", 74.5f, 36}}},
        {115, {{"(918)", 50, 22}, {"831-6302", 74.5f, 36}}},
        {130, {{"(859)", 50, 22}, {"767-3747", 74.5f, 36}}},
        {145, {{"(404)", 50, 22}, {"773-9745", 74.5f, 36}}}},
       {{"(405) 680-3701"}, {"(918) 831-6302"}, {"(859) 767-3747"}, {"(404) 773-9745"}}},
      // The same phrase repeated down a column shows no edge of its own.
      {"a phrase repeated down a column",
       {{100, {{"data", 50, 20}, {"centers", 74, 30}, {"in", 200, 8}, {"use", 210.5f, 15}}},
        {115, {{"data", 50, 20}, {"centers", 74, 30}, {"to", 200, 8}, {"let", 210.5f, 15}}},
        {130, {{"data", 50, 20}, {"centers", 74, 30}, {"so", 200, 8}, {"far", 210.5f, 15}}},
        {145, {{"data", 50, 20}, {"centers", 74, 30}, {"at", 200, 8}, {"all", 210.5f, 15}}}},
       {{"data centers", "in use"},
        {"data centers", "to let"},
        {"data centers", "so far"},
        {"data centers", "at all"}}},
      // Numbers with a blank between their digit groups stay one number.
      {"digit groups",
       {{100, {{"12", 50, 10}, {"345", 64, 15}, {"net", 120, 15}, {"of", 137.5f, 10}, {"tax", 150, 15}}},
        {115, {{"67", 50, 10}, {"890", 64, 15}, {"net", 120, 15}, {"of", 137.5f, 10}, {"fee", 150, 15}}},
        {130, {{"11", 50, 10}, {"222", 64, 15}, {"net", 120, 15}, {"of", 137.5f, 10}, {"due", 150, 15}}},
        {145, {{"33", 50, 10}, {"444", 64, 15}, {"net", 120, 15}, {"of", 137.5f, 10}, {"vat", 150, 15}}}},
       {{"12 345", "net of tax"},
        {"67 890", "net of fee"},
        {"11 222", "net of due"},
        {"33 444", "net of vat"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GetRebuiltTables().madeLines.clear();
    PageModelBuilder builder;
    for (const auto& [top, words] : c.lines) AddLine(builder, top, 10, words);
    EXPECT_EQ(GridTexts(BuildPageTable(builder)), c.expected);
  }
}

// A paragraph line crossing x 50 to 300: words 20 wide, 2.5 apart.
std::vector<WordAt> ProseLine() {
  std::vector<WordAt> words;
  for (int k = 0; k < 12; ++k) words.push_back({"word", 50 + 22.5f * static_cast<float>(k), 20});
  return words;
}

// The rows of the grid that hold `first` in some column, without their
// empty positions.
Grid RowsStartingWith(const Grid& grid, const std::string& first) {
  Grid rows;
  for (const auto& row : grid) {
    std::vector<std::string> cells;
    for (const std::string& cell : row) {
      if (cell != "-1") cells.push_back(cell);
    }
    if (!cells.empty() && cells.front() == first) rows.push_back(cells);
  }
  return rows;
}

// A table set among paragraphs: the paragraphs, which cross every gap of
// the table, outnumber its rows, so the page as a whole shows no gutter;
// the rows around each line do. Only a gap before a figure is cut that way.
TEST_F(LineCutsTest, NarrowGapsAmongParagraphsAreCutOnTheGutterOfTheRowsAround) {
  struct Body {
    const char* name;
    std::vector<std::vector<WordAt>> rows;
    Grid expected;  // the rows starting with the first row's first word
  };
  const std::vector<Body> bodies = {
      // Figures set one blank (5) apart after a label.
      {"figures one blank apart",
       {{{"P", 100, 10}, {"23646", 115, 25}, {"45190", 145, 25}, {"50333", 175, 25}},
        {{"CC", 100, 10}, {"26174", 115, 25}, {"35535", 145, 25}, {"38227", 175, 25}},
        {{"CC", 100, 10}, {"27723", 115, 25}, {"25691", 145, 25}, {"25712", 175, 25}},
        {{"CC", 100, 10}, {"27193", 115, 25}, {"30949", 145, 25}, {"29693", 175, 25}}},
       {{"P", "23646", "45190", "50333"}}},
      // Numbered lines line up their text, but the text holds no figures.
      {"numbered lines",
       {{{"1", 100, 10}, {"Suppose", 115, 40}, {"p", 160, 5}},
        {{"2", 100, 10}, {"Let", 115, 20}, {"q", 137.5f, 5}},
        {{"3", 100, 10}, {"Then", 115, 25}, {"q", 142.5f, 5}},
        {{"4", 100, 10}, {"Thus", 115, 25}, {"q", 142.5f, 5}}},
       {{"1 Suppose p"}}},
      // The page numbers of an index entry run on after their commas.
      {"lists of page numbers",
       {{{"233,", 100, 20}, {"236,", 125, 20}, {"238", 150, 15}},
        {{"152,", 100, 20}, {"155,", 125, 20}, {"157", 150, 15}},
        {{"335,", 100, 20}, {"337,", 125, 20}, {"341", 150, 15}},
        {{"282,", 100, 20}, {"284,", 125, 20}, {"306", 150, 15}}},
       {{"233, 236, 238"}}},
  };
  for (const Body& body : bodies) {
    SCOPED_TRACE(body.name);
    GetRebuiltTables().madeLines.clear();
    PageModelBuilder builder;
    float top = 100;
    for (int k = 0; k < 4; ++k, top += 12) AddLine(builder, top, 10, ProseLine());
    for (const auto& row : body.rows) {
      AddLine(builder, top, 10, row);
      top += 12;
    }
    for (int k = 0; k < 4; ++k, top += 12) AddLine(builder, top, 10, ProseLine());
    const Grid grid = GridTexts(BuildPageTable(builder));
    EXPECT_EQ(RowsStartingWith(grid, body.expected.front().front()), body.expected);
  }
}

// Without the page's gutters a line is cut at its wide gaps only.
TEST_F(LineCutsTest, WithoutGuttersOnlyWideGapsCut) {
  testsupport::BuiltPage page = OneLinePage(
      100, 10, {{"648765", 50, 30}, {"AAA", 84, 18}, {"ALLEGIANT", 120, 40}, {"AIR", 162.5f, 20}});
  EXPECT_EQ(LineCutPoints(FirstLine(*page.page), nullptr), (std::vector<size_t>{2}));
}

class LineCutsEndToEndTest : public testsupport::TempFolderTest {};

// A generated licence list whose number and type columns stand 4 points
// apart: each keeps its own column on every row, one sheet per page or one
// sheet for all.
TEST_F(LineCutsEndToEndTest, CloseColumnsOfAGeneratedPageStayApart) {
  const std::string expected =
      "NO.|TYPE|NAME\n"
      "648765|AAA|ALLEGIANT AIR\n"
      "82030|AAA|AMERICAN AIRLINES\n"
      "509462|BAW|DELTA AIR LINES\n"
      "600941|BAW|ENDEAVOR AIR\n"
      "478482|AAA|SKYWEST INC\n";
  for (bool oneSheet : {false, true}) {
    SCOPED_TRACE(oneSheet);
    testsupport::FileConversionRequest request;
    request.pdf = testsupport::FixturePath("close_columns.pdf");
    request.outputPath = dir() / (oneSheet ? "one.xlsx" : "pages.xlsx");
    request.spreadsheet.oneSheet = oneSheet;
    ASSERT_EQ(testsupport::ConvertFile(request).kind, ConversionKind::Done);
    EXPECT_EQ(WorkbookValues(request.outputPath),
              std::string(oneSheet ? "[Sheet1]\n" : "[Page1]\n") + expected);
  }
}

}  // namespace
