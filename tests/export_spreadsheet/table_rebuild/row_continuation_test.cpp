// Export B's join of wrapped cell text: the lines of one cell become one
// cell, and rows that only look alike stay rows.
#include "export/spreadsheet/table_rebuild/row_continuation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "export_spreadsheet/export_b/checks.h"
#include "support/conversion/file_conversion.h"
#include "support/model/page_model_builder.h"
#include "support/temp_folder_test.h"
#include "support/test_paths.h"

namespace fs = std::filesystem;
using nsPDFData::CTable;
using testsupport::PageModelBuilder;
using namespace sheetmill_test;

namespace {

// Lines of a page (top, words), each 12 points tall, and the grid export B
// builds of them.
struct LinesCase {
  const char* name;
  std::vector<std::pair<float, std::vector<WordAt>>> lines;
  Grid expected;
};

class RowContinuationTest : public ExportBStateTest {
 protected:
  void ExpectGrids(const std::vector<LinesCase>& cases) {
    for (const LinesCase& c : cases) {
      SCOPED_TRACE(c.name);
      PageModelBuilder builder;
      for (const auto& [top, words] : c.lines) AddLine(builder, top, 12, words);
      EXPECT_EQ(GridTexts(BuildPageTable(builder)), c.expected);
    }
  }
};

// A description that wraps onto a second line set at the cell's leading
// (no gap) joins the row above; the next row, well apart, stays a row.
TEST_F(RowContinuationTest, AWrappedLineJoinsTheCellAboveIt) {
  PageModelBuilder builder;
  AddLine(builder, 50, 12, {{"Item", 50, 25}, {"Description", 150, 55}, {"Price", 300, 25}});
  AddLine(builder, 70, 12,
          {{"A1", 50, 15}, {"Long", 150, 25}, {"description", 178, 60}, {"that", 241, 29},
           {"3.50", 300, 20}});
  AddLine(builder, 82, 12, {{"wraps", 150, 25}, {"here", 178, 20}});
  AddLine(builder, 100, 12, {{"B2", 50, 15}, {"Short", 150, 30}, {"2.25", 300, 20}});
  const CTable& table = BuildPageTable(builder);

  ExpectWellFormedTable(table, 3, 3, 9);
  EXPECT_EQ(GridTexts(table), (Grid{{"Item", "Description", "Price"},
                                   {"A1", "Long description that / wraps here", "3.50"},
                                   {"B2", "Short", "2.25"}}));
  // The joined row ends where its last line does.
  EXPECT_EQ(table.rowBoundaries, (std::vector<float>{50, 62, 94, 112}));
}

// Records whose single-line cells sit on their last line: the first line
// of a two-line address leads its record and joins it. The second such
// line could also continue the address above it; it goes the way the
// table's plain case went.
TEST_F(RowContinuationTest, ALineLeadingARecordOfNumbersJoinsTheCellBelowIt) {
  PageModelBuilder builder;
  AddLine(builder, 50, 12,
          {{"Id", 50, 15}, {"Name", 100, 40}, {"Address", 215, 35}, {"Zip", 300, 25}});
  AddLine(builder, 70, 12,
          {{"100", 50, 15}, {"Bob", 100, 20}, {"7100", 215, 20}, {"TERMINAL", 238, 45},
           {"73159", 300, 25}});
  AddLine(builder, 106, 12, {{"7777", 215, 20}, {"EAST", 238, 22}, {"APACHE", 263, 25}});
  AddLine(builder, 118, 12,
          {{"101", 50, 15}, {"Ann", 100, 20}, {"SOUTH", 215, 30}, {"STREET", 248, 32},
           {"74115", 300, 25}});
  AddLine(builder, 130, 12, {{"WILL", 215, 20}, {"ROGERS", 238, 35}});
  AddLine(builder, 142, 12,
          {{"102", 50, 15}, {"Cy", 100, 15}, {"BOX", 215, 20}, {"59975", 238, 25},
           {"73159", 300, 25}});
  const CTable& table = BuildPageTable(builder);

  ExpectWellFormedTable(table, 4, 4, 16);
  EXPECT_EQ(GridTexts(table), (Grid{{"Id", "Name", "Address", "Zip"},
                                   {"100", "Bob", "7100 TERMINAL", "73159"},
                                   {"101", "Ann", "7777 EAST APACHE / SOUTH STREET", "74115"},
                                   {"102", "Cy", "WILL ROGERS / BOX 59975", "73159"}}));
}

// A table whose cells continue downwards from their first line: a record's
// description runs on below a second line of its own that holds a number,
// in rows that hold nothing else, so nothing shows that they wrapped from
// the line above. The last of them sits right over the next record and would
// have wrapped into it; it still belongs to its own record and stays a row
// rather than leading the next one.
TEST_F(RowContinuationTest, TheTailOfACellInATopAlignedTableDoesNotLeadTheNextRecord) {
  PageModelBuilder builder;
  AddLine(builder, 50, 12, {{"Item", 50, 25}, {"Description", 150, 55}, {"Price", 300, 25}});
  AddLine(builder, 70, 12,
          {{"A1", 50, 15}, {"Long", 150, 25}, {"text", 178, 20}, {"3.50", 300, 20}});
  AddLine(builder, 82, 12, {{"that", 150, 20}, {"goes", 173, 22}, {"12", 300, 10}});
  AddLine(builder, 94, 12, {{"further", 150, 35}, {"words", 188, 30}, {"here", 221, 40}});
  AddLine(builder, 106, 12,
          {{"B2", 50, 15}, {"Next", 150, 40}, {"item", 193, 20}, {"2.25", 300, 20}});
  AddLine(builder, 118, 12, {{"wrapped", 150, 80}, {"tail", 233, 20}});
  const CTable& table = BuildPageTable(builder);

  EXPECT_EQ(GridTexts(table), (Grid{{"Item", "Description", "Price"},
                                   {"A1", "Long text", "3.50"},
                                   {"-1", "that goes", "12"},
                                   {"-1", "further words here", "-1"},
                                   {"B2", "Next item / wrapped tail", "2.25"}}));
}

// Rows that only look like continuations stay rows: short entries that
// would have fitted on the line above; a heading right over its number; a
// group heading over the first line of a block of headings.
TEST_F(RowContinuationTest, RowsThatDoNotPlainlyContinueACellStayRows) {
  ExpectGrids({
      {"short entries set close",
       {{50, {{"A1", 50, 15}, {"C1", 150, 15}, {"F1", 300, 15}}},
        {62, {{"C2", 150, 15}, {"F2", 300, 15}}},
        {74, {{"C3", 150, 15}, {"F3", 300, 15}}}},
       {{"A1", "C1", "F1"}, {"-1", "C2", "F2"}, {"-1", "C3", "F3"}}},
      {"a heading over its number",
       {{50, {{"Present", 150, 25}, {"Absent", 250, 25}}},
        {62, {{"Votes", 50, 35}, {"217", 150, 20}, {"40", 250, 15}}}},
       {{"-1", "Present", "Absent"}, {"Votes", "217", "40"}}},
      {"a group heading centred over its sub-headings",
       {{50, {{"Total", 180, 25}, {"Male", 280, 25}}},
        {62,
         {{"Offense", 50, 40}, {"Under", 150, 30}, {"age", 183, 15}, {"Over", 210, 25},
          {"Under", 250, 30}, {"age", 283, 15}, {"Over", 310, 25}}},
        {90,
         {{"Total", 50, 25}, {"11", 150, 10}, {"12", 210, 10}, {"13", 250, 10},
          {"14", 310, 10}}}},
       {{"-1", "Total", "-1", "Male", "-1"},
        {"Offense", "Under age", "Over", "Under age", "Over"},
        {"Total", "11", "12", "13", "14"}}},
  });
}

// A line that stops where its text cannot end (after a comma, a dash, "to",
// "and") goes on in the line right below it, even where that line is a
// number or the first column's label sits beside its numbers; the same
// shapes without the open end stay rows.
TEST_F(RowContinuationTest, ALineEndingOpenGoesOnInTheLineBelowIt) {
  ExpectGrids({
      {"a name wrapped after a comma beside its amount",
       {{50, {{"Name", 50, 30}, {"City", 165, 25}, {"Amount", 250, 35}}},
        {70, {{"ABADIAN", 50, 40}, {"SHARIFABAD,", 93, 50}, {"GRANADA", 165, 40},
              {"$12.37", 250, 30}}},
        {82, {{"MANOOCHEHR", 50, 55}}},
        {94, {{"TOTAL", 50, 30}, {"$12.37", 250, 30}}}},
       {{"Name", "City", "Amount"},
        {"ABADIAN SHARIFABAD, / MANOOCHEHR", "GRANADA", "$12.37"},
        {"TOTAL", "-1", "$12.37"}}},
      {"a name beside its amount, a heading under it",
       {{50, {{"Name", 50, 30}, {"City", 150, 25}, {"Amount", 250, 35}}},
        {70, {{"ABAD,", 50, 25}, {"JOHN", 78, 25}, {"NEWARK", 150, 40}, {"$347.64", 250, 35}}},
        {82, {{"PHYSICIANS", 50, 55}}},
        {94, {{"TOTAL", 50, 30}, {"$347.64", 250, 35}}}},
       {{"Name", "City", "Amount"},
        {"ABAD, JOHN", "NEWARK", "$347.64"},
        {"PHYSICIANS", "-1", "-1"},
        {"TOTAL", "-1", "$347.64"}}},
      {"dates of a range over two lines",
       {{50, {{"State", 50, 30}, {"Date", 110, 25}, {"Days", 200, 25}}},
        {70, {{"Rajasthan", 50, 45}, {"2.12.2009", 110, 40}, {"to", 153, 10}}},
        {82, {{"19.12.2009", 110, 45}}},
        {94, {{"Gujarat", 50, 35}, {"20.12.2009", 110, 45}, {"to", 158, 10}, {"13", 200, 10}}},
        {106, {{"3.1.2010", 110, 40}}}},
       {{"State", "Date", "Days"},
        {"Rajasthan", "2.12.2009 to / 19.12.2009", "-1"},
        {"Gujarat", "20.12.2009 to / 3.1.2010", "13"}}},
      {"a date under a whole date",
       {{50, {{"State", 50, 30}, {"Date", 110, 25}, {"Days", 200, 25}}},
        {70, {{"Rajasthan", 50, 45}, {"2.12.2009", 110, 40}, {"17", 200, 10}}},
        {82, {{"19.12.2009", 110, 45}}}},
       {{"State", "Date", "Days"}, {"Rajasthan", "2.12.2009", "17"}, {"-1", "19.12.2009", "-1"}}},
      {"a column's formula under its number",
       {{50, {{"1", 50, 5}, {"2=", 110, 10}, {"3", 200, 5}}},
        {62, {{"(3", 110, 8}, {"to", 121, 8}, {"6)+14", 132, 22}}},
        {80, {{"Goa", 50, 20}, {"1.4", 110, 15}, {"1.02", 200, 20}}}},
       {{"1", "2= / (3 to 6)+14", "3"}, {"Goa", "1.4", "1.02"}}},
      {"a record's last cell running on under it",
       {{50, {{"Fox", 50, 20}, {"Says", 110, 25}, {"Ring-", 200, 25}}},
        {62, {{"dingding", 200, 45}}},
        {74, {{"dingeding", 200, 50}}},
        {94, {{"Cat", 50, 20}, {"Says", 110, 25}, {"Meow", 200, 25}}}},
       {{"Fox", "Says", "Ring- / dingding / dingeding"}, {"Cat", "Says", "Meow"}}},
      {"lines of prose, one ending on a comma",
       {{50, {{"Earlier", 50, 35}, {"studies", 88, 35}, {"show,", 126, 25}}},
        {62, {{"as", 50, 10}, {"before", 63, 30}}}},
       {{"Earlier studies show,"}, {"as before"}}},
      {"a label ending open leads the record below it",
       {{50, {{"Gambling", 50, 40}, {".", 95, 3}, {".", 100, 3}, {".", 105, 3}, {"8.2", 150, 15}}},
        {62, {{"Offenses", 50, 40}, {"against", 93, 30}, {"and", 126, 15}}},
        {74, {{"children", 55, 35}, {".", 95, 3}, {".", 100, 3}, {".", 105, 3},
              {"92.4", 150, 20}}}},
       {{"Gambling . . .", "8.2"}, {"Offenses against and / children . . .", "92.4"}}},
  });
}

// A number right under a line of text of its own cell is that cell's last
// line where the rest of its row plainly wrapped from the record above (a
// company name run on beside a phone number under "Mob.no."); where nothing
// wrapped, or the number sits under another number, the row stays.
TEST_F(RowContinuationTest, ANumberUnderTheTextOfItsCellFinishesAWrappedRecord) {
  const std::pair<float, std::vector<WordAt>> header{
      50, {{"No", 50, 10}, {"Name", 100, 30}, {"Phone", 250, 30}}};
  const std::pair<float, std::vector<WordAt>> next{
      100, {{"29", 50, 10}, {"Software", 100, 40}, {"9717180034", 250, 50}}};
  ExpectGrids({
      {"a name wrapped beside a number under its label",
       {header,
        {70, {{"28", 50, 10}, {"Trikon", 100, 35}, {"Electronics", 138, 55}, {"Private", 196, 35},
              {"Mob.no.", 250, 35}}},
        {82, {{"Limited", 100, 35}, {"9820678728", 250, 50}}},
        next},
       {{"No", "Name", "Phone"},
        {"28", "Trikon Electronics Private / Limited", "Mob.no. / 9820678728"},
        {"29", "Software", "9717180034"}}},
      {"nothing wrapped",
       {header,
        {70, {{"28", 50, 10}, {"Trikon", 100, 35}, {"Mob.no.", 250, 35}}},
        {82, {{"Limited", 100, 35}, {"9820678728", 250, 50}}},
        next},
       {{"No", "Name", "Phone"},
        {"28", "Trikon", "Mob.no."},
        {"-1", "Limited", "9820678728"},
        {"29", "Software", "9717180034"}}},
      {"a number under a number",
       {header,
        {70, {{"28", 50, 10}, {"Trikon", 100, 35}, {"Electronics", 138, 55}, {"Private", 196, 35},
              {"9825145505", 250, 50}}},
        {82, {{"Limited", 100, 35}, {"9820678728", 250, 50}}},
        next},
       {{"No", "Name", "Phone"},
        {"28", "Trikon Electronics Private", "9825145505"},
        {"-1", "Limited", "9820678728"},
        {"29", "Software", "9717180034"}}},
  });
}

// A cell's text wraps where the next column starts, even where both of its
// rows leave that column empty: the column's other rows show where it
// starts. A line that does not start where the cell's first line does (a
// centred title's next line) finds no such evidence.
TEST_F(RowContinuationTest, TheNextColumnOfTheTableBoundsACellsLine) {
  const std::pair<float, std::vector<WordAt>> header{
      50, {{"No", 50, 10}, {"Name", 100, 30}, {"Code", 200, 25}, {"City", 280, 25}}};
  const std::pair<float, std::vector<WordAt>> next{
      100, {{"8", 50, 5}, {"Arjun", 100, 30}, {"821-26", 200, 30}, {"Chennai", 280, 35}}};
  const std::pair<float, std::vector<WordAt>> first{
      70, {{"7", 50, 5}, {"Vala", 100, 20}, {"Infotech", 123, 40}, {"Now", 166, 20},
           {"Navsari", 280, 35}}};
  ExpectGrids({
      {"the name's next line starts under its first",
       {header, first, {82, {{"Known", 100, 30}, {"as", 133, 10}, {"M/s", 146, 15}}}, next},
       {{"No", "Name", "Code", "City"},
        {"7", "Vala Infotech Now / Known as M/s", "-1", "Navsari"},
        {"8", "Arjun", "821-26", "Chennai"}}},
      {"a line set in from the one above",
       {header, first, {82, {{"Known", 112, 30}, {"as", 145, 10}, {"M/s", 158, 15}}}, next},
       {{"No", "Name", "Code", "City"},
        {"7", "Vala Infotech Now", "-1", "Navsari"},
        {"-1", "Known as M/s", "-1", "-1"},
        {"8", "Arjun", "821-26", "Chennai"}}},
  });
}

// A table set as tight as its lines, whose records fill some columns only:
// where a line of a row would plainly have fitted at the end of the line
// above it, within the reach of its column's widest line, that cell did not
// wrap, and the row is a record of its own, though its other lines would
// not have fitted (narrow columns). Where every cell of the row may have
// wrapped, the row goes on with the record above as before.
TEST_F(RowContinuationTest, ARowWhoseLineWouldHaveFittedAboveIsARecordOfItsOwn) {
  struct Case {
    const char* name;
    std::vector<WordAt> meaning;  // of the second record
    Grid expected;
  };
  const std::vector<Case> cases = {
      {"a meaning that would have fitted on the line above",
       {{"step", 146, 16}, {"size", 166, 14}},
       {{"2.1", "Settings", "-1", "-1"},
        {"key", "type", "meaning", "comment"},
        {"rvar", "token(s)", "row-variable", "-1"},
        {"rstep", "real num.", "step size", "-1"},
        {"rows", "int", "number of rows", "-1"},
        {"rspec", "comma list", "{rvar, step, rows}", "short"}}},
      {"a meaning that had to wrap",
       {{"stepping", 146, 40}},
       {{"2.1", "Settings", "-1", "-1"},
        {"key", "type", "meaning", "comment"},
        {"rvar / rstep", "token(s) / real num.", "row-variable / stepping", "-1"},
        {"rows", "int", "number of rows", "-1"},
        {"rspec", "comma list", "{rvar, step, rows}", "short"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PageModelBuilder builder;
    // A numbered section heading over the table, its number left of the
    // table's first column.
    AddLine(builder, 20, 12, {{"2.1", 34, 12}, {"Settings", 60, 40}});
    AddLine(builder, 50, 12.7f,
            {{"key", 55, 14}, {"type", 90, 18}, {"meaning", 146, 34}, {"comment", 271, 37}}, 9);
    AddLine(builder, 68, 10.4f, {{"rvar", 55, 19}, {"token(s)", 90, 33}, {"row-variable", 146, 49}},
            9);
    std::vector<WordAt> second = {{"rstep", 55, 24}, {"real", 90, 15}, {"num.", 108, 20}};
    second.insert(second.end(), c.meaning.begin(), c.meaning.end());
    AddLine(builder, 80, 10.4f, second, 9);
    AddLine(builder, 92, 10.4f,
            {{"rows", 55, 19}, {"int", 90, 11}, {"number", 146, 30}, {"of", 180, 7},
             {"rows", 190, 18}},
            9);
    AddLine(builder, 104, 10.4f,
            {{"rspec", 55, 24}, {"comma", 90, 29}, {"list", 122, 12}, {"{rvar,", 146, 26},
             {"step,", 175, 21}, {"rows}", 200, 24}, {"short", 271, 21}},
            9);
    EXPECT_EQ(GridTexts(BuildPageTable(builder)), c.expected);
  }
}

// In a table whose records stand apart, two lines set closer to each other
// than to the records above and below stay one record, though a cell of it
// was broken by hand (its second line would have fitted on the first), and
// though a caption in the margin leaves too few labels in the first column
// to tell the records' usual spacing. (A pair under the heading's gap but as
// tight as the records below it tells nothing: see the test above.)
TEST_F(RowContinuationTest, LinesCloserThanTheRecordsAroundThemAreOneRecord) {
  PageModelBuilder builder;
  // The table's caption stands in the margin beside its heading.
  AddLine(builder, 40, 10.5f,
          {{"Table", 5, 20}, {"2:", 27, 8}, {"Set", 55, 14}, {"Encoding", 120, 33},
           {"Series", 240, 25}, {"Size", 290, 16}},
          8);
  AddLine(builder, 64, 10.5f,
          {{"all", 55, 10}, {"Text", 120, 16}, {"encodings,", 139, 37}, {"TS1", 179, 14},
           {"and", 196, 13}, {"more", 212, 18}, {"none", 240, 18}, {"none", 290, 18}},
          8);
  AddLine(builder, 84, 10.5f,
          {{"basictext", 55, 36}, {"Text", 120, 16}, {"encodings", 139, 35}, {"md", 240, 10},
           {"normal,", 290, 27}},
          8);
  AddLine(builder, 95.5f, 10.5f,
          {{"(basicmath)", 55, 44}, {"(OML,", 120, 22}, {"OMS)", 145, 19}, {"small", 290, 20}}, 8);
  AddLine(builder, 115.5f, 10.5f,
          {{"smallcaps", 55, 36}, {"Text", 120, 16}, {"encodings", 139, 35}, {"none", 240, 18},
           {"none", 290, 18}},
          8);
  AddLine(builder, 135.5f, 10.5f,
          {{"scriptsize", 55, 38}, {"Text", 120, 16}, {"encodings,", 139, 37}, {"TS1", 179, 14},
           {"none", 240, 18}, {"footnote", 290, 32}},
          8);
  EXPECT_EQ(
      GridTexts(BuildPageTable(builder)),
      (Grid{{"Table 2:", "Set", "Encoding", "Series", "Size"},
            {"-1", "all", "Text encodings, TS1 and more", "none", "none"},
            {"-1", "basictext / (basicmath)", "Text encodings / (OML, OMS)", "md", "normal, / small"},
            {"-1", "smallcaps", "Text encodings", "none", "none"},
            {"-1", "scriptsize", "Text encodings, TS1", "none", "footnote"}}));
}

// A row label that goes on in small letters on the label of the record
// below it leads that record, though the rest would have fitted on its
// line (a hanging indent); a heading in capitals over its first item, a
// heading in small letters, and a heading over a list of items in small
// letters stay rows.
TEST_F(RowContinuationTest, ALabelGoingOnInSmallLettersLeadsTheRecordBelow) {
  ExpectGrids({
      {"a label going on in small letters",
       {{50, {{"Violent", 50, 35}, {"crime", 88, 25}, {"467.9", 300, 25}}},
        {62, {{"Murder", 55, 30}, {"and", 88, 15}, {"nonnegligent", 106, 55}}},
        {74, {{"manslaughter", 60, 60}, {"10.0", 300, 20}}},
        {86, {{"Forcible", 55, 40}, {"rape", 98, 20}, {"17.5", 300, 20}}}},
       {{"Violent crime", "467.9"},
        {"Murder and nonnegligent / manslaughter", "10.0"},
        {"Forcible rape", "17.5"}}},
      {"a heading in capitals over its first item",
       {{50, {{"Violent", 50, 35}, {"crime", 88, 25}, {"467.9", 300, 25}}},
        {62, {{"Property", 55, 40}, {"crime", 98, 25}}},
        {74, {{"Burglary", 60, 40}, {"240.9", 300, 25}}}},
       {{"Violent crime", "467.9"}, {"Property crime", "-1"}, {"Burglary", "240.9"}}},
      {"a heading in small letters over its first item",
       {{50, {{"Violent", 50, 35}, {"crime", 88, 25}, {"467.9", 300, 25}}},
        {62, {{"property", 55, 40}, {"crime", 98, 25}}},
        {74, {{"burglary", 60, 40}, {"240.9", 300, 25}}}},
       {{"Violent crime", "467.9"}, {"property crime", "-1"}, {"burglary", "240.9"}}},
      {"a heading over items in small letters",
       {{50, {{"Violent", 50, 35}, {"crime", 88, 25}, {"467.9", 300, 25}}},
        {62, {{"Other", 55, 25}, {"income", 83, 30}}},
        {74, {{"interest", 60, 35}, {"10.0", 300, 20}}},
        {86, {{"dividends", 60, 40}, {"20.0", 300, 20}}}},
       {{"Violent crime", "467.9"},
        {"Other income", "-1"},
        {"interest", "10.0"},
        {"dividends", "20.0"}}},
  });
}

// Records set well apart (a gap of a line between them) show where a cell
// wraps: a line much closer to the row above or below than the records are
// to each other is a line of that row's cell, a row label beside its numbers
// and a description in the table's last column too, even where the line gap
// is wider than usual (a font with generous leading). Set as tight as its
// lines, the same table shows nothing, and its rows stay.
TEST_F(RowContinuationTest, RecordsSetApartShowWhereTheirCellsWrap) {
  const std::pair<float, std::vector<WordAt>> heading{
      50, {{"Department", 50, 50}, {"Budget", 150, 35}, {"Actual", 220, 35}}};
  auto record = [](float top, const char* label, float width) {
    return std::pair<float, std::vector<WordAt>>{
        top, {{label, 50, width}, {"1,250", 160, 25}, {"1,310", 230, 25}}};
  };
  ExpectGrids({
      {"a label wrapped beside its numbers",
       {heading, record(74, "Economic", 40), {91, {{"Development", 50, 55}}},
        record(115, "Health", 30), record(139, "Finance", 35), record(163, "Total", 25)},
       {{"Department", "Budget", "Actual"},
        {"Economic / Development", "1,250", "1,310"},
        {"Health", "1,250", "1,310"},
        {"Finance", "1,250", "1,310"},
        {"Total", "1,250", "1,310"}}},
      {"a label leading its numbers",
       {heading, record(74, "Health", 30), {98, {{"Economic", 50, 40}}},
        record(112, "Development", 55), record(136, "Finance", 35), record(160, "Total", 25)},
       {{"Department", "Budget", "Actual"},
        {"Health", "1,250", "1,310"},
        {"Economic / Development", "1,250", "1,310"},
        {"Finance", "1,250", "1,310"},
        {"Total", "1,250", "1,310"}}},
      {"a description in the last column",
       {{50, {{"Option", 50, 30}, {"Type", 150, 25}, {"Description", 250, 55}}},
        {74, {{"timeout", 50, 35}, {"integer", 150, 35}, {"How", 250, 20}, {"long", 273, 20},
              {"to", 296, 10}, {"wait", 309, 20}}},
        {88, {{"for", 250, 15}, {"an", 268, 10}, {"answer", 281, 30}}},
        {102, {{"in", 250, 10}, {"seconds.", 263, 40}}},
        {126, {{"retries", 50, 35}, {"integer", 150, 35}, {"Attempts.", 250, 45}}},
        {150, {{"proxy", 50, 25}, {"string", 150, 30}, {"Host", 250, 25}, {"name.", 278, 30}}}},
       {{"Option", "Type", "Description"},
        {"timeout", "integer", "How long to wait / for an answer / in seconds."},
        {"retries", "integer", "Attempts."},
        {"proxy", "string", "Host name."}}},
      {"records as tight as their lines",
       {heading, record(64, "Economic", 40), {78, {{"Development", 50, 55}}},
        record(92, "Health", 30), record(106, "Finance", 35), record(120, "Total", 25)},
       {{"Department", "Budget", "Actual"},
        {"Economic", "1,250", "1,310"},
        {"Development", "-1", "-1"},
        {"Health", "1,250", "1,310"},
        {"Finance", "1,250", "1,310"},
        {"Total", "1,250", "1,310"}}},
  });
}

// A region's name centred beside its two years (rows 22 apart, the name
// midway) joins the first year's row instead of standing in a row of its
// own between them; a name beside three years already shares the middle
// one's line. A name a whole row from the rows around it is a row of its
// own, and so is one nearer one row than the other.
TEST_F(RowContinuationTest, ALabelCentredBesideTheRowsItSpansJoinsTheFirst) {
  using Line = std::pair<float, std::vector<WordAt>>;
  const Line heading{50, {{"Region", 50, 35}, {"Year", 150, 25}, {"Population", 220, 50}}};
  auto figures = [](float top, const char* year, const char* value) {
    return Line{top, {{year, 150, 25}, {value, 230, 40}}};
  };
  auto label = [](float top, const char* text, float width) {
    return Line{top, {{text, 50, width}}};
  };
  ExpectGrids({
      {"names centred beside two years",
       {heading, figures(74, "2022", "4,768,996"), label(85, "Islands", 35),
        figures(96, "2023", "1,182,639"), figures(118, "2022", "96,483"),
        label(129, "North West", 50), figures(140, "2023", "690,280")},
       {{"Region", "Year", "Population"},
        {"Islands", "2022", "4,768,996"},
        {"-1", "2023", "1,182,639"},
        {"North West", "2022", "96,483"},
        {"-1", "2023", "690,280"}}},
      {"a name in a row of its own between rows of figures",
       {heading, figures(74, "2022", "4,768,996"), label(98, "Islands", 35),
        figures(122, "2023", "1,182,639")},
       {{"Region", "Year", "Population"},
        {"-1", "2022", "4,768,996"},
        {"Islands", "-1", "-1"},
        {"-1", "2023", "1,182,639"}}},
      {"a name nearer the row below",
       {heading, figures(74, "2022", "4,768,996"), label(94, "Islands", 35),
        figures(108, "2023", "1,182,639")},
       {{"Region", "Year", "Population"},
        {"-1", "2022", "4,768,996"},
        {"Islands", "-1", "-1"},
        {"-1", "2023", "1,182,639"}}},
  });
}

class RowContinuationEndToEndTest : public testsupport::TempFolderTest {
 protected:
  // The workbook of a conversion by the default method, as openpyxl reads
  // it.
  std::string Convert(const fs::path& pdf, bool oneSheet = false,
                      const std::string& password = {}) {
    testsupport::FileConversionRequest request;
    request.pdf = pdf;
    request.password = password;
    request.outputPath = dir() / (pdf.stem().string() + (oneSheet ? "-one.xlsx" : ".xlsx"));
    request.spreadsheet.oneSheet = oneSheet;
    EXPECT_EQ(testsupport::ConvertFile(request).kind, ConversionKind::Done);
    return WorkbookValues(request.outputPath);
  }
};

// A generated page: the description of the first row wraps onto a second
// line; the sheet holds it in one cell, its lines joined by a blank.
TEST_F(RowContinuationEndToEndTest, AWrappedCellOfAGeneratedPageIsOneCell) {
  const std::string expected =
      "No.|Description|Amount\n"
      "1|Procurement of pickup trucks and trailers|1,250.00\n"
      "2|Spare tyres|310.0\n";
  EXPECT_EQ(Convert(testsupport::FixturePath("wrapped_cells.pdf")), "[Page1]\n" + expected);
  EXPECT_EQ(Convert(testsupport::FixturePath("wrapped_cells.pdf"), true), "[Sheet1]\n" + expected);
}

// The lines of a sheet's workbook values.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', start)) {
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

// The position of the first line that starts with `start` and holds the
// cell `cell` further on; lines.size() when none does. (The columns around
// the cell are not the point here.)
size_t RowWith(const std::vector<std::string>& lines, const std::string& start,
               const std::string& cell) {
  const auto found = std::find_if(lines.begin(), lines.end(), [&](const std::string& line) {
    return line.starts_with(start) && (line + "|").find("|" + cell + "|") != std::string::npos;
  });
  return static_cast<size_t>(found - lines.begin());
}

// Real documents: a contract list whose descriptions wrap (top-aligned
// cells), a licence list whose names and addresses wrap above the record
// (bottom-aligned cells), and a table of short entries set close together.
TEST_F(RowContinuationEndToEndTest, WrappedCellsOfRealDocumentsAreOneCell) {
  if (testsupport::CorpusFolder().empty()) GTEST_SKIP() << "the corpus is not available";
  const fs::path corpus = testsupport::CorpusFolder();

  const std::vector<std::string> awards = Lines(Convert(
      corpus / "tabula-Publication_of_award_of_Bids_for_Transport_Sector__August_2016.pdf"));
  const size_t first =
      RowWith(awards, "1|", "Procurement of 33No. (4X4) Pickups, 4No. (4x2) Pickups");
  ASSERT_LT(first + 1, awards.size());
  EXPECT_NE(awards[first].find("|Japan Motors Trading Company Limited|"), std::string::npos);
  EXPECT_NE(awards[first].find("|Box AN 5216, Accra\u2010North|"), std::string::npos);
  EXPECT_TRUE(awards[first + 1].starts_with("2|Procurement of 9No. Cross country (4x4),|"))
      << awards[first + 1];

  const std::vector<std::string> licences = Lines(Convert(corpus / "camelot-m27.pdf"));
  EXPECT_LT(RowWith(licences, "648766|AAA|", "7777 EAST APACHE STREET"), licences.size());
  EXPECT_LT(RowWith(licences, "625422|BAW|", "A SENSU JAPANESE RESTAURANT"), licences.size());
  EXPECT_LT(RowWith(licences, "625422|BAW|", "7123 SOUTH 92ND EAST AVENUE SUITE J"),
            licences.size());

  EXPECT_EQ(Convert(corpus / "camelot-stream_inner_outer_columns.pdf"),
            "[Page1]\n"
            "Outer 1|Outer 2|Long 1|Long 2|Inner|Long 3\n"
            "A1|B1|C1|D1|E1|F1\n"
            "||C2|D2||F2\n"
            "||C3|D3||F3\n"
            "||C4|D4||F4\n");
}

// Real documents whose records stand apart: a policy's headings and texts
// of several lines, each one cell, and a statement's row labels of two
// lines set beside their figures, in the middle of their rows.
TEST_F(RowContinuationEndToEndTest, CellsOfRecordsSetApartAreOneCellInRealDocuments) {
  if (testsupport::CorpusFolder().empty()) GTEST_SKIP() << "the corpus is not available";
  const fs::path corpus = testsupport::CorpusFolder();

  const std::vector<std::string> policy = Lines(Convert(corpus / "camelot-table_region.pdf"));
  EXPECT_LT(RowWith(policy, "OPZIONI CONTRATTUALI|", "Non previste."), policy.size());
  EXPECT_LT(RowWith(policy, "DURATA|",
                    "Il presente contratto \u00e8 a vita intera, pertanto la durata contrattuale "
                    "coincide  con la vita dell\u2019Assicurato."),
            policy.size());

  const std::vector<std::string> statement = Lines(Convert(corpus / "tabula-twotables.pdf"));
  EXPECT_LT(RowWith(statement, "\u6301\u5206\u6cd5\u306e\u9069\u7528\u7bc4\u56f2\u306e\u5909\u52d5|",
                    "85"),
            statement.size());
  EXPECT_LT(RowWith(statement,
                    "\u682a\u4e3b\u8cc7\u672c\u4ee5\u5916\u306e\u9805\u76ee"
                    "\u306e\u5f53\u671f\u5909\u52d5\u984d\uff08\u7d14\u984d)|556|",
                    "642"),
            statement.size());
}

// Real documents: a physician's name wrapped after a comma beside the
// payment, dates of a range and the post code of an address that finish a
// line ending open, a column's formula under its number, a contract number
// broken after its dash.
TEST_F(RowContinuationEndToEndTest, LinesEndingOpenGoOnInRealDocuments) {
  if (testsupport::CorpusFolder().empty()) GTEST_SKIP() << "the corpus is not available";
  const fs::path corpus = testsupport::CorpusFolder();

  const std::vector<std::string> payments =
      Lines(Convert(corpus / "tabula-frx_2012_disclosure.pdf"));
  const size_t named = RowWith(payments, "ABADIAN SHARIFABAD, MANOOCHEHR|", "$12.37");
  ASSERT_LT(named + 1, payments.size());
  EXPECT_TRUE(payments[named + 1].starts_with("TOTAL|")) << payments[named + 1];

  const std::vector<std::string> tour = Lines(Convert(corpus / "camelot-background_lines_1.pdf"));
  EXPECT_LT(RowWith(tour, "Rajasthan|", "2.12.2009 to 19.12.2009"), tour.size());
  EXPECT_LT(RowWith(tour, "Gujarat|", "20.12.2009 to 3.1.2010"), tour.size());

  const std::vector<std::string> licences =
      Lines(Convert(corpus / "camelot-split_text_lattice.pdf"));
  EXPECT_LT(RowWith(licences, "2|Edge Telecommunications Pvt. Ltd.|",
                    "1/9875, Gali No. 1, West Gorakh Park, Shahdara, Delhi \u2013 110032"),
            licences.size());

  // An audit finding's label and texts, each of several lines: one record.
  const std::vector<std::string> audit = Lines(Convert(corpus / "tabula-encrypted.pdf", false, "userpassword"));
  EXPECT_LT(RowWith(audit, "Document Maintenance and Accessibility|",
                    "National and local laws were not posted."),
            audit.size());

  const std::vector<std::string> debt = Lines(Convert(corpus / "camelot-superscript.pdf"));
  EXPECT_LT(RowWith(debt, "1|", "2= (3 to 6)+14"), debt.size());

  const std::vector<std::string> awards = Lines(Convert(
      corpus / "tabula-Publication_of_award_of_Bids_for_Transport_Sector__August_2016.pdf"));
  EXPECT_LT(RowWith(awards, "26|Consultancy services for the Mid\u2010term review of project "
                            "implementation|",
                    "MRH/IDA/TSP/IC/S\u201013"),
            awards.size());
}

// Real documents: the last lines of a record's cells, numbers among them,
// under text of their own cells beside cells that wrapped, and a name that
// runs on beside cells left empty.
TEST_F(RowContinuationEndToEndTest, NumbersUnderTheTextOfTheirCellsFinishRealRecords) {
  if (testsupport::CorpusFolder().empty()) GTEST_SKIP() << "the corpus is not available";
  const fs::path corpus = testsupport::CorpusFolder();

  const std::vector<std::string> licences =
      Lines(Convert(corpus / "camelot-split_text_lattice.pdf"));
  const size_t trikon = RowWith(licences, "28|Trikon Electronics Private Limited|",
                                "sai prasad Mob.no. 9820678728");
  ASSERT_LT(trikon + 1, licences.size());
  EXPECT_NE(licences[trikon].find("|Mr. Deven Verma, Director|"), std::string::npos);
  EXPECT_TRUE(licences[trikon + 1].starts_with("29|")) << licences[trikon + 1];
  EXPECT_LT(RowWith(licences, "34|L S Fibernet Pvt. Ltd.|", "Mr. Vadlamudi Lalitth Kumar, MD"),
            licences.size());
  // A renamed company's name runs on beside empty cells.
  const size_t vala = RowWith(licences, "7|Vala Infotech Pvt. Ltd. (|", "Mr. Bharat R Vala,");
  ASSERT_LT(vala + 2, licences.size());
  EXPECT_TRUE(licences[vala + 1].starts_with(
      "|Now Known as M/s Fiberpipe Communications Pvt. Limited)|"))
      << licences[vala + 1];
  EXPECT_TRUE(licences[vala + 2].starts_with("8|")) << licences[vala + 2];

  const std::vector<std::string> awards = Lines(Convert(
      corpus / "tabula-Publication_of_award_of_Bids_for_Transport_Sector__August_2016.pdf"));
  const size_t copiers = RowWith(awards, "11|", "23rd July 2013");
  ASSERT_LT(copiers + 1, awards.size());
  EXPECT_NE(awards[copiers].find("|15th October 2013|"), std::string::npos);
  EXPECT_TRUE(awards[copiers + 1].starts_with("12|")) << awards[copiers + 1];
}

// A real document: an offence's label going on in small letters (under a
// hanging indent) on the line of its figures.
TEST_F(RowContinuationEndToEndTest, LabelsGoingOnInSmallLettersLeadTheirRealRecords) {
  if (testsupport::CorpusFolder().empty()) GTEST_SKIP() << "the corpus is not available";
  const std::vector<std::string> arrests =
      Lines(Convert(testsupport::CorpusFolder() / "camelot-12s0324.pdf"));
  const size_t murder = RowWith(arrests, "Murder and nonnegligent manslaughter . .", "10.0");
  ASSERT_LT(murder + 1, arrests.size());
  EXPECT_TRUE(arrests[murder + 1].starts_with("Forcible rape")) << arrests[murder + 1];
}

}  // namespace
