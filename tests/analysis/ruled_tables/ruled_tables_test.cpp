// Tables from ruling lines through the page extraction, as a conversion by
// table borders runs it: generated pages that draw one table in several
// ways, and the ruled tables of the corpus.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>

#include "analysis/detection/table_detection.h"
#include "analysis/grid/table_grid.h"
#include "analysis/passes/extraction_analysis.h"
#include "analysis/ruled_tables/stacked_line_rows.h"
#include "capture/reader/document_reader.h"
#include "model/geometry.h"
#include "support/fake_measure.h"
#include "support/page_words.h"
#include "support/test_paths.h"

namespace {

using nsPDFData::CLogicTable;
using nsPDFData::CTextBase;
using nsPDFData::CTextLine;
using nsPDFData::CTextPage;

// The pages of tables_ruled.pdf.
enum RuledPage {
  kStrokedRules = 1,
  kRectanglePerCell = 2,
  kThinBars = 3,
  kMergedCells = 4,
  kFilledHeader = 5,
  kFramedPage = 6,
  kBarsInOnePath = 7,
  kFullWidthRules = 8,
  kShadedCells = 9,
  kStackedRows = 10,
  kBoxOverList = 11,
  kRulesOnly = 12,
  kFramedRuleStack = 13,
  kLinkUnderline = 14,
  kTwoRuleStacks = 15,
  kRuleStackGroup = 16,
  kRuleStackWraps = 17,
  kGroupHeadings = 18,
  kOpenBody = 19,
  kTwoColumnStack = 20,
  kBoxApartOverList = 21,
  kBoxOnListAligned = 22,
  kNestedTable = 23,
  kChartInCell = 24,
  kOpenBodySpaced = 25,
  kRulePieces = 26,
  kRuleGroups = 27,
  kLineChart = 28,
  kBarChart = 29,
  kFlowDiagram = 30,
  kFrameWithNotes = 31,
};

void CollectTables(const CTextBase& item, std::vector<const CLogicTable*>& tables) {
  if (const auto* table = dynamic_cast<const CLogicTable*>(&item)) {
    tables.push_back(table);
  } else if (const auto* line = dynamic_cast<const CTextLine*>(&item)) {
    for (const auto& child : line->children) CollectTables(*child, tables);
  }
}

std::vector<const CLogicTable*> Tables(const CTextPage& page) {
  std::vector<const CLogicTable*> tables;
  for (const auto& item : page.textObjects) CollectTables(*item, tables);
  for (const auto& floating : page.floatingBlocks) {
    if (floating->block) CollectTables(*floating->block, tables);
  }
  return tables;
}

std::u16string CellText(const LogicTableCell& cell) {
  std::u16string text;
  if (!cell.content) return text;
  for (const auto& child : cell.content->children) {
    const auto* line = dynamic_cast<const CTextLine*>(child.get());
    for (const nsPDFData::CTextWord* word : line->words) {
      if (!text.empty()) text += u' ';
      text += word->text;
    }
  }
  return text;
}

// Every word of the page that is not inside a table cell.
std::size_t WordsOutsideTables(const CTextPage& page) {
  std::size_t count = 0;
  for (const nsPDFData::CTextWord* word : testsupport::PageWords(page)) count += word->order >= 0;
  return count;
}

// A reader set up as an XLSX conversion by table borders extracts pages.
void ConfigureReader(PdfDocumentReader& reader) {
  reader.settings.outputType = kOutputXlsx;
  reader.settings.measureCallback = testsupport::FakeMeasureText;
  reader.settings.analysis = &ExtractionAnalysis();
}

// The one table of a page of an open document, with the page; null (and a
// failure) when the page does not extract or holds another number of tables.
const CLogicTable* OnlyTable(PdfDocumentReader& reader, int number, const CTextPage*& page) {
  page = reader.ExtractPage(number, true, false, false);
  EXPECT_NE(page, nullptr) << reader.LastError();
  if (page == nullptr) return nullptr;
  const auto tables = Tables(*page);
  EXPECT_EQ(tables.size(), 1u);
  return tables.size() == 1 ? tables[0] : nullptr;
}

class RuledTablesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ConfigureReader(reader_);
    ASSERT_GT(reader_.OpenDocument(testsupport::FixturePath("tables_ruled.pdf"), "", ""), 0);
  }

  const CTextPage& Extract(int page) {
    const CTextPage* extracted = reader_.ExtractPage(page, true, false, false);
    EXPECT_NE(extracted, nullptr) << reader_.LastError();
    return *extracted;
  }

  PdfDocumentReader reader_;
};

TEST_F(RuledTablesTest, OneTableDrawnFourWaysGivesTheSameGrid) {
  for (int number : {kStrokedRules, kRectanglePerCell, kThinBars, kBarsInOnePath}) {
    SCOPED_TRACE("page " + std::to_string(number));
    const CTextPage& page = Extract(number);
    const auto tables = Tables(page);
    ASSERT_EQ(tables.size(), 1u);
    const CLogicTable& table = *tables[0];
    const float rows[] = {100, 130, 160, 190};
    const float columns[] = {100, 200, 300, 400};
    ASSERT_EQ(table.rowBoundaries.size(), 4u);
    ASSERT_EQ(table.columnBoundaries.size(), 4u);
    for (int i = 0; i < 4; ++i) {
      EXPECT_NEAR(table.rowBoundaries[i], rows[i], 2.5);
      EXPECT_NEAR(table.columnBoundaries[i], columns[i], 2.5);
    }
    ASSERT_EQ(table.cells.size(), 9u);
    for (const auto& cell : table.cells) {
      EXPECT_EQ(cell->rowEnd, cell->rowStart);
      EXPECT_EQ(cell->colEnd, cell->colStart);
      std::u16string expected{static_cast<char16_t>(u'A' + cell->colStart - 1),
                              static_cast<char16_t>(u'0' + cell->rowStart)};
      EXPECT_EQ(CellText(*cell), expected);
      EXPECT_EQ(cell->borders.leftColour.alpha, 255);
      EXPECT_EQ(cell->borders.bottomColour.alpha, 255);
    }
    EXPECT_EQ(WordsOutsideTables(page), 0u);
    EXPECT_TRUE(page.graphicGroups.empty()) << "the rules are pruned";
  }
}

TEST_F(RuledTablesTest, MergedCellsGetTheirSpans) {
  const auto tables = Tables(Extract(kMergedCells));
  ASSERT_EQ(tables.size(), 1u);
  std::vector<std::tuple<int, int, int, int, std::u16string>> cells;
  for (const auto& cell : tables[0]->cells)
    cells.emplace_back(cell->rowStart, cell->rowEnd, cell->colStart, cell->colEnd, CellText(*cell));
  const std::vector<std::tuple<int, int, int, int, std::u16string>> expected{
      {1, 1, 1, 2, u"A1"}, {1, 2, 3, 3, u"C1"}, {2, 2, 1, 1, u"A2"}, {2, 2, 2, 2, u"B2"},
      {3, 3, 1, 1, u"A3"}, {3, 3, 2, 2, u"B3"}, {3, 3, 3, 3, u"C3"}};
  EXPECT_EQ(cells, expected);
}

TEST_F(RuledTablesTest, AColouredHeaderFillsItsCellsAndANearWhiteRowDoesNot) {
  const CTextPage& page = Extract(kFilledHeader);
  const auto tables = Tables(page);
  ASSERT_EQ(tables.size(), 1u);
  for (const auto& cell : tables[0]->cells) {
    SCOPED_TRACE("row " + std::to_string(cell->rowStart));
    if (cell->rowStart == 1) {
      EXPECT_EQ(cell->fill.alpha, 255);
      EXPECT_NEAR(cell->fill.red, 200, 3);
      EXPECT_NEAR(cell->fill.blue, 255, 3);
    } else {
      EXPECT_EQ(cell->fill.alpha, 0);
    }
  }
  // Both fills were taken by the table: neither is drawn a second time, and
  // no word counts as highlighted.
  EXPECT_TRUE(page.graphicGroups.empty());
  for (const auto* word : testsupport::PageWords(page)) EXPECT_FALSE(word->highlighted);
  for (const auto& cell : tables[0]->cells) {
    for (const auto& line : cell->content->children)
      for (const auto* word : dynamic_cast<const CTextLine&>(*line).words) EXPECT_FALSE(word->highlighted);
  }
}

// Every cell's text, row by row.
std::vector<std::vector<std::u16string>> CellTexts(const CLogicTable& table) {
  const std::size_t columns = table.columnBoundaries.size() - 1;
  std::vector<std::vector<std::u16string>> rows(table.rowBoundaries.size() - 1,
                                                std::vector<std::u16string>(columns));
  for (const auto& cell : table.cells)
    rows[cell->rowStart - 1][cell->colStart - 1] = CellText(*cell);
  return rows;
}

TEST_F(RuledTablesTest, FullWidthBarsSeparateTheRowsOfAFramelessTable) {
  const auto tables = Tables(Extract(kFullWidthRules));
  ASSERT_EQ(tables.size(), 1u);
  const std::vector<std::vector<std::u16string>> expected{
      {u"Name", u"Q1", u"Q2"}, {u"Oats", u"1", u"2"},
      {u"Rye", u"3", u"4"},    {u"Total", u"4", u"6"}};
  EXPECT_EQ(CellTexts(*tables[0]), expected);
}

TEST_F(RuledTablesTest, ShadedCellsWithoutRulesMakeATable) {
  const CTextPage& page = Extract(kShadedCells);
  const auto tables = Tables(page);
  ASSERT_EQ(tables.size(), 1u);
  const std::vector<std::vector<std::u16string>> expected{
      {u"A1", u"B1", u"C1"}, {u"A2", u"B2", u"C2"}, {u"A3", u"B3", u"C3"}};
  EXPECT_EQ(CellTexts(*tables[0]), expected);
  for (const auto& cell : tables[0]->cells) {
    EXPECT_EQ(cell->fill.alpha, cell->rowStart == 2 ? 0 : 255) << "row " << cell->rowStart;
    EXPECT_EQ(cell->borders.leftColour.alpha, 0) << "the cell edges draw no border";
  }
  EXPECT_EQ(WordsOutsideTables(page), 0u);
}

TEST_F(RuledTablesTest, ABodyWithoutRulesIsCutIntoItsLinesAndTheHeaderColumns) {
  const CTextPage& page = Extract(kStackedRows);
  const auto tables = Tables(page);
  ASSERT_EQ(tables.size(), 4u);
  const std::vector<std::vector<std::u16string>> expected{{u"2014", u"2013", u"Item"},
                                                          {u"1.5", u"2.5", u"Oats"},
                                                          {u"", u"", u"Grains"},
                                                          {u"3.0", u"-4.0", u"Rye"},
                                                          {u"5.5", u"6.5", u"Corn"}};
  EXPECT_EQ(CellTexts(*tables[0]), expected);
  for (const auto& cell : tables[0]->cells) {
    SCOPED_TRACE("row " + std::to_string(cell->rowStart) + " column " +
                 std::to_string(cell->colStart));
    EXPECT_EQ(cell->colEnd, cell->colStart);
    // Only the frame draws: the rows and columns cut from the body have no
    // rule between them.
    EXPECT_EQ(cell->borders.topColour.alpha, cell->rowStart <= 2 ? 255 : 0);
    EXPECT_EQ(cell->borders.bottomColour.alpha, cell->rowStart == 1 || cell->rowStart == 5 ? 255 : 0);
    EXPECT_EQ(cell->borders.leftColour.alpha, cell->rowStart == 1 || cell->colStart == 1 ? 255 : 0);
  }
  EXPECT_EQ(WordsOutsideTables(page), 0u);
}

std::array<float, 4> Corners(const FloatRect& box) { return {box.x, box.y, box.Right(), box.Bottom()}; }

// The cells cut from rows of stacked lines: each line's box unites its
// words' boxes, the content's box unites its lines' boxes.
TEST_F(RuledTablesTest, TheCellsCutFromStackedRowsHaveTheBoxesOfTheirWords) {
  const auto tables = Tables(Extract(kStackedRows));
  ASSERT_EQ(tables.size(), 4u);
  std::size_t lines = 0;
  for (const CLogicTable* table : tables) {
    for (const auto& cell : table->cells) {
      if (!cell->content) continue;
      SCOPED_TRACE("row " + std::to_string(cell->rowStart) + " column " + std::to_string(cell->colStart));
      std::optional<FloatRect> content;
      for (const auto& child : cell->content->children) {
        const auto& line = dynamic_cast<const CTextLine&>(*child);
        ASSERT_FALSE(line.words.empty());
        FloatRect box = line.words.front()->box;
        for (const nsPDFData::CTextWord* word : line.words) box = UnionRects(box, word->box);
        EXPECT_EQ(Corners(line.box), Corners(box));
        content = content ? UnionRects(*content, box) : box;
        ++lines;
      }
      ASSERT_TRUE(content.has_value());
      EXPECT_EQ(Corners(cell->content->box), Corners(*content));
    }
  }
  EXPECT_GE(lines, 20u);
}

TEST_F(RuledTablesTest, AWrappedCellBesideOneLineStaysOneCell) {
  const auto tables = Tables(Extract(kStackedRows));
  ASSERT_EQ(tables.size(), 4u);
  const std::vector<std::vector<std::u16string>> expected{
      {u"Item", u"Remarks"}, {u"Oats", u"Delivered on 12 May checked 3 times by 2 people"}};
  EXPECT_EQ(CellTexts(*tables[1]), expected);
}

// The last label wraps onto the line of its numbers and stays with them.
TEST_F(RuledTablesTest, ColumnsOfNumbersThatNoRulePartsGetColumnsOfTheirOwn) {
  const auto tables = Tables(Extract(kStackedRows));
  ASSERT_EQ(tables.size(), 4u);
  // The header cell over both is cut at its own gutter too.
  const std::vector<std::vector<std::u16string>> expected{{u"Crop", u"Sown", u"Reaped"},
                                                          {u"Oats", u"12", u"30"},
                                                          {u"Rye", u"4", u"8"},
                                                          {u"Sweet corn . . . . .", u"7.5", u"9"}};
  EXPECT_EQ(CellTexts(*tables[2]), expected);
  for (const auto& cell : tables[2]->cells) EXPECT_EQ(cell->colEnd, cell->colStart);
}

TEST_F(RuledTablesTest, AHeaderCellReachingIntoTheBodyKeepsOnlyItsOwnLines) {
  const auto tables = Tables(Extract(kStackedRows));
  ASSERT_EQ(tables.size(), 4u);
  const std::vector<std::vector<std::u16string>> expected{{u"Crop", u"Yield", u""},
                                                          {u"Oats", u"12", u"30"},
                                                          {u"Rye", u"4", u"8"},
                                                          {u"Corn", u"7.5", u"9"}};
  EXPECT_EQ(CellTexts(*tables[3]), expected);
  for (const auto& cell : tables[3]->cells) {
    if (cell->rowStart == 1 && cell->colStart == 2) {
      EXPECT_EQ(cell->rowEnd, 1);
      EXPECT_EQ(cell->colEnd, 3);
    }
  }
}

// A framed box standing on a framed list, their frames one: the box's
// divider lines up with none of the list's, so the box is a table of its
// own whose lines become rows and columns, and the list gets none of its
// columns.
TEST_F(RuledTablesTest, ASummaryBoxOnAListIsATableOfItsOwn) {
  const auto tables = Tables(Extract(kBoxOverList));
  ASSERT_EQ(tables.size(), 2u);
  const std::vector<std::vector<std::u16string>> box{{u"Seen", u"12", u"3", u"Yes", u"1", u"2"},
                                                     {u"Lost", u"4", u"5", u"No", u"8", u"9"},
                                                     {u"Kept", u"6", u"7", u"Void", u"10", u"11"}};
  const std::vector<std::vector<std::u16string>> list{
      {u"Name", u"Party of the member"},         {u"Ann Lee", u"Blue party of the coast"},
      {u"Bo Kim", u"Green party of the hills"}, {u"Cy Ray", u"Red party of the plain"},
      {u"Di Orr", u"Blue party of the coast"},  {u"Ed Fox", u"Gold party of the lakes"}};
  EXPECT_EQ(CellTexts(*tables[0]), box);
  EXPECT_EQ(CellTexts(*tables[1]), list);
}

// A box whose divider stands in line with the list's is one table with the
// list: its lines become rows, but its gutters would merge every list row
// over new columns, so they do not cut it.
TEST_F(RuledTablesTest, ABoxInLineWithAListGivesTheListNoColumnsOfItsOwn) {
  const auto tables = Tables(Extract(kBoxOnListAligned));
  ASSERT_EQ(tables.size(), 1u);
  const auto rows = CellTexts(*tables[0]);
  ASSERT_EQ(rows.size(), 9u);
  EXPECT_EQ(rows[3], (std::vector<std::u16string>{u"Name", u"Party of the member"}));
  EXPECT_EQ(rows[8], (std::vector<std::u16string>{u"Ed Fox", u"Gold party of the lakes"}));
  for (const auto& cell : tables[0]->cells)
    EXPECT_EQ(cell->colStart, cell->colEnd) << "a cell merged at row " << cell->rowStart;
}

// A box whose divider only ends near the list's top rule is a table of its
// own: its rows get their own columns, and the list none of the box's.
TEST_F(RuledTablesTest, ABoxEndingOverAListIsATableWithColumnsOfItsOwn) {
  const auto tables = Tables(Extract(kBoxApartOverList));
  ASSERT_EQ(tables.size(), 2u);
  // A heading wider than its figures, starting where the labels end, still
  // leaves the labels a column of their own.
  const std::vector<std::vector<std::u16string>> box{
      {u"", u"Ayes", u"Total", u"", u"Counted", u"Share"},
      {u"Seen", u"12", u"15", u"Votes in favour", u"129", u"60%"},
      {u"Lost", u"4", u"9", u"Votes against", u"65", u"30%"},
      {u"Kept", u"6", u"13", u"Abstentions", u"22", u"10%"}};
  const std::vector<std::vector<std::u16string>> list{
      {u"Name", u"Party", u"Vote"},
      {u"Ann Lee", u"Blue party of the coast", u"Yes"},
      {u"Bo Kim", u"Green party of the hills", u"No"},
      {u"Cy Ray", u"Red party of the plain", u"Yes"},
      {u"Di Orr", u"Blue party of the coast", u"Void"},
      {u"Ed Fox", u"Gold party of the lakes", u"Yes"}};
  const bool boxFirst = tables[0]->rowBoundaries.front() < tables[1]->rowBoundaries.front();
  EXPECT_EQ(CellTexts(*tables[boxFirst ? 0 : 1]), box);
  EXPECT_EQ(CellTexts(*tables[boxFirst ? 1 : 0]), list);
  for (const auto& cell : tables[boxFirst ? 1 : 0]->cells)
    EXPECT_EQ(cell->colStart, cell->colEnd) << "a list cell merged at row " << cell->rowStart;
}

TEST_F(RuledTablesTest, HorizontalRulesAloneMakeATableButNotAroundTwoColumnsOfProse) {
  const CTextPage& page = Extract(kRulesOnly);
  const auto tables = Tables(page);
  ASSERT_EQ(tables.size(), 1u);
  const std::vector<std::vector<std::u16string>> expected{{u"Animal", u"Action", u"Result"},
                                                          {u"Cat", u"Says", u"Meow"},
                                                          {u"Fox", u"Says", u"Ring- dingding ding"},
                                                          {u"Owl", u"Says", u"Hoot"}};
  EXPECT_EQ(CellTexts(*tables[0]), expected);
  // The rules draw the rows' borders; the columns have none.
  for (const auto& cell : tables[0]->cells) {
    EXPECT_EQ(cell->borders.bottomColour.alpha, 255) << "row " << cell->rowStart;
    EXPECT_EQ(cell->borders.leftColour.alpha, 0) << "column " << cell->colStart;
  }
  EXPECT_NE(testsupport::FindWord(page, u"prose"), nullptr) << "the prose stays text";
}

// A table ruled by horizontal rules alone with a blank row under its
// heading (the empty row a table continued from the page before may leave
// under its repeated heading) is a table all the same, each value in its
// cell, the numbers set right apart from the words set left beside them.
TEST(RuledTablesBlankRow, ABlankRowKeepsAStackOfRulesATable) {
  PdfDocumentReader reader;
  ConfigureReader(reader);
  ASSERT_GT(reader.OpenDocument(testsupport::FixturePath("tables_rule_stack_blank_row.pdf"), "", ""), 0);
  const CTextPage* page = reader.ExtractPage(1, true, false, false);
  ASSERT_NE(page, nullptr) << reader.LastError();
  const auto tables = Tables(*page);
  ASSERT_EQ(tables.size(), 1u);
  const std::vector<std::vector<std::u16string>> expected{
      {u"Member", u"Party", u"District", u"Vote"},
      {u"", u"", u"", u""},
      {u"Chen, W.", u"Republican", u"1", u"No"},
      {u"Diaz, M.", u"Labour", u"23", u"Absent"},
      {u"Evans, R.", u"Green", u"57", u"Yes"}};
  EXPECT_EQ(CellTexts(*tables[0]), expected);
}

// A table shaded on every other row with no rule takes the white rows at its
// ends (a white heading row, a white total row) when their words sit one
// row's height from the shaded rows, one to a column; a paragraph across the
// columns or a note in one column set as close under a shaded last row
// stays text outside the table.
TEST(RuledTablesZebra, WhiteEndRowsJoinTheTableAndTextUnderItStaysOut) {
  struct Case {
    int page;
    std::vector<std::vector<std::u16string>> cells;
    std::size_t wordsOutside;
  };
  const std::vector<Case> cases{
      {1,
       {{u"Name", u"Q1", u"Q2"},
        {u"Oats", u"1", u"2"},
        {u"Rye", u"3", u"4"},
        {u"Corn", u"5", u"6"},
        {u"Total", u"9", u"12"}},
       0},
      {2, {{u"Name", u"Q1", u"Q2"}, {u"Oats", u"1", u"2"}, {u"Rye", u"3", u"4"}}, 8},
      {3, {{u"Name", u"Q1", u"Q2"}, {u"Oats", u"1", u"2"}, {u"Rye", u"3", u"4"}}, 2},
  };
  PdfDocumentReader reader;
  ConfigureReader(reader);
  ASSERT_GT(reader.OpenDocument(testsupport::FixturePath("tables_zebra.pdf"), "", ""), 0);
  for (const Case& c : cases) {
    SCOPED_TRACE("page " + std::to_string(c.page));
    const CTextPage* page = nullptr;
    const CLogicTable* table = OnlyTable(reader, c.page, page);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(CellTexts(*table), c.cells);
    EXPECT_EQ(WordsOutsideTables(*page), c.wordsOutside);
  }
}

// Column rules alone make a table: the rules part its columns, the lines of
// text its rows, and a label wrapped beside its numbers (its lines closer
// than the rows) stays one cell. Three rules parting two columns of prose
// make none.
TEST(RuledTablesColumnRules, ColumnRulesAloneMakeATableWhoseRowsAreItsLines) {
  PdfDocumentReader reader;
  ConfigureReader(reader);
  ASSERT_GT(reader.OpenDocument(testsupport::FixturePath("tables_column_rules.pdf"), "", ""), 0);
  const CTextPage* page = reader.ExtractPage(1, true, false, false);
  ASSERT_NE(page, nullptr) << reader.LastError();
  auto tables = Tables(*page);
  ASSERT_EQ(tables.size(), 1u);
  const std::vector<std::vector<std::u16string>> expected{
      {u"Department", u"Budget", u"Actual", u"Variance"},
      {u"Economic Development", u"3,162,752", u"3,371,001", u"(208,249)"},
      {u"Housing", u"2,837,732", u"2,387,709", u"450,023"},
      {u"Transit", u"3,916,754", u"4,513,482", u"(596,728)"},
      {u"Total", u"9,917,238", u"10,272,192", u"354,954"}};
  EXPECT_EQ(CellTexts(*tables[0]), expected);

  page = reader.ExtractPage(2, true, false, false);
  ASSERT_NE(page, nullptr) << reader.LastError();
  EXPECT_TRUE(Tables(*page).empty());
  EXPECT_EQ(WordsOutsideTables(*page), 66u);
}

// A frame around a title, a table ruled by horizontal rules alone and a
// note: the frame's sides are no column dividers, the rows under the tall
// unruled body are still one table, the title stays above it, the group
// heading spans the columns of its short rule and a heading wider than its
// column stays in it.
TEST_F(RuledTablesTest, AFramedStackOfRulesIsATableUnderItsTitle) {
  const CTextPage& page = Extract(kFramedRuleStack);
  const auto tables = Tables(page);
  ASSERT_EQ(tables.size(), 1u);
  const CLogicTable& table = *tables[0];
  const auto rows = CellTexts(table);
  ASSERT_EQ(rows.size(), 20u);
  ASSERT_EQ(rows[0].size(), 7u);
  const std::vector<std::u16string> headings{u"Region", u"Modern methods", u"", u"",
                                             u"",       u"Traditional",    u"Total"};
  EXPECT_EQ(rows[0], headings);
  const std::vector<std::u16string> groupMembers{u"", u"Pill", u"Injectables", u"IUD", u"Any", u"", u""};
  EXPECT_EQ(rows[1], groupMembers);
  const auto group = std::find_if(table.cells.begin(), table.cells.end(),
                                  [](const auto& cell) { return CellText(*cell) == u"Modern methods"; });
  ASSERT_NE(group, table.cells.end());
  EXPECT_EQ((*group)->colEnd - (*group)->colStart, 3);
  for (std::size_t row = 2; row < rows.size(); ++row) {
    for (std::size_t column = 0; column < 7; ++column)
      EXPECT_FALSE(rows[row][column].empty()) << "row " << row << " column " << column;
  }
  EXPECT_EQ(rows[2][0], u"North");
  EXPECT_EQ(rows[19][0], u"Lowlands");
  EXPECT_EQ(rows[19][6], u"100.0");
  EXPECT_NE(testsupport::FindWord(page, u"survey"), nullptr) << "the title stays text";
  EXPECT_NE(testsupport::FindWord(page, u"asked."), nullptr) << "the note stays text";
}

// A link's underline starting on a column rule underlines the link; it
// adds neither a row nor a column to the table.
TEST_F(RuledTablesTest, ALinkUnderlineOnAColumnRuleIsNoGridLine) {
  const auto tables = Tables(Extract(kLinkUnderline));
  ASSERT_EQ(tables.size(), 1u);
  const std::vector<std::vector<std::u16string>> expected{{u"Name", u"Phone", u"Mail"},
                                                          {u"Kumar", u"8966960000", u"k@a.in"},
                                                          {u"Basha", u"9871203541", u"d@g.com"}};
  EXPECT_EQ(CellTexts(*tables[0]), expected);
  const auto link = std::find_if(tables[0]->cells.begin(), tables[0]->cells.end(),
                                 [](const auto& cell) { return CellText(*cell) == u"8966960000"; });
  ASSERT_NE(link, tables[0]->cells.end());
  const auto* line = dynamic_cast<const CTextLine*>((*link)->content->children.front().get());
  ASSERT_NE(line, nullptr);
  ASSERT_EQ(line->words.size(), 1u);
  EXPECT_TRUE(line->words.front()->attributes.underline);
}

// Two tables of one width with prose between them: the prose parts the
// rules into two tables, and each body line of names is a row.
TEST_F(RuledTablesTest, ProseBetweenRulesOfOneWidthPartsTwoTables) {
  const CTextPage& page = Extract(kTwoRuleStacks);
  const auto tables = Tables(page);
  ASSERT_EQ(tables.size(), 2u);
  const std::vector<std::vector<std::u16string>> units{
      {u"Quantity", u"Name", u"Symbol"}, {u"length", u"metre", u"m"},
      {u"mass", u"kilogram", u"kg"},     {u"time", u"second", u"s"},
      {u"electric current", u"ampere", u"A"}};
  const std::vector<std::vector<std::u16string>> kinds{
      {u"Unit", u"Symbol", u"Kind"},   {u"newton", u"N", u"derived"}, {u"pascal", u"Pa", u"derived"},
      {u"metre", u"m", u"base"},      {u"kelvin", u"K", u"base"}};
  EXPECT_EQ(CellTexts(*tables[0]), units);
  EXPECT_EQ(CellTexts(*tables[1]), kinds);
  EXPECT_NE(testsupport::FindWord(page, u"Prose"), nullptr) << "the prose stays text";
}

// A group heading over a rule that starts with the table and stops short
// of its gutter spans its two columns without a sliver column; a price
// under a price is a row of its own, a wrapped description one cell.
TEST_F(RuledTablesTest, AGroupRuleTrimmedShortAndAWrappedCell) {
  const auto tables = Tables(Extract(kRuleStackGroup));
  ASSERT_EQ(tables.size(), 1u);
  const CLogicTable& table = *tables[0];
  const std::vector<std::vector<std::u16string>> expected{
      {u"Item", u"", u"Price"},
      {u"Animal", u"Description", u""},
      {u"Gnat", u"per gram", u"13.65"},
      {u"", u"each", u"0.01"},
      {u"Gnu", u"stuffed and mounted", u"92.50"},
      {u"Emu", u"stuffed", u"33.33"},
      {u"Armadillo", u"frozen", u"8.99"},
      {u"Toad", u"dried", u"1.20"}};
  EXPECT_EQ(CellTexts(table), expected);
  const auto group = std::find_if(table.cells.begin(), table.cells.end(),
                                  [](const auto& cell) { return CellText(*cell) == u"Item"; });
  ASSERT_NE(group, table.cells.end());
  EXPECT_EQ((*group)->colStart, 1);
  EXPECT_EQ((*group)->colEnd, 2);
}

// Without numbers, a body that no rule parts is still cut into its rows,
// and cells wrapping beside ended ones stay whole, even where the wrapped
// lines outnumber the rows; a label ending in a comma on the line above
// its row joins it.
TEST_F(RuledTablesTest, ARuleStackOfWordsKeepsItsWrappedCells) {
  const auto tables = Tables(Extract(kRuleStackWraps));
  ASSERT_EQ(tables.size(), 1u);
  const std::vector<std::vector<std::u16string>> expected{
      {u"Option", u"Meaning", u"Type", u"Notes"},
      {u"width", u"The width of the whole table", u"length", u"Set once for each table"},
      {u"height", u"The height of each row", u"length", u"None"},
      {u"align", u"Where it stands", u"choice", u"Left or right"},
      {u"colour", u"The colour", u"name", u"Black unless set"},
      {u"line spacing, leading", u"The space between", u"length", u"None"}};
  EXPECT_EQ(CellTexts(*tables[0]), expected);
}

// A group's name set out to the left of its rows' labels is a row of its
// own, not the first line of the label under it.
TEST_F(RuledTablesTest, AGroupNameLeftOfItsRowsLabelsIsARowOfItsOwn) {
  const auto tables = Tables(Extract(kGroupHeadings));
  ASSERT_EQ(tables.size(), 1u);
  const std::vector<std::vector<std::u16string>> expected{
      {u"Item", u"Sown", u"Reaped"}, {u"Region", u"", u""}, {u"North side", u"12", u"30"},
      {u"South side", u"4", u"8"},    {u"Wealth", u"", u""}, {u"Lowest", u"7.5", u"9"},
      {u"Highest", u"5", u"6"}};
  EXPECT_EQ(CellTexts(*tables[0]), expected);
}

// A header between two rules over a body that no rule closes is a table
// down to the body's last line; a title between two rules over running
// text is not.
TEST_F(RuledTablesTest, AHeaderBetweenTwoRulesOverAnOpenBody) {
  const CTextPage& page = Extract(kOpenBody);
  const auto tables = Tables(page);
  ASSERT_EQ(tables.size(), 1u);
  const std::vector<std::vector<std::u16string>> expected{
      {u"Unit", u"Symbol", u"Kind"}, {u"newton", u"N", u"derived"}, {u"pascal", u"Pa", u"derived"},
      {u"metre", u"m", u"base"},    {u"kelvin", u"K", u"base"}};
  EXPECT_EQ(CellTexts(*tables[0]), expected);
  for (const char16_t* text : {u"note", u"Title", u"Running"})
    EXPECT_NE(testsupport::FindWord(page, text), nullptr) << "stays text";
}

// A header between two text-wide rules over rows set apart by cell margins
// as wide as the header's, with no rule under the body (the page of a table
// continued on the next): a table of those rows; the page number far below
// stays text. Page 2 leaves a blank row as tall as the header under it (the empty row a
// word processor may leave under a heading repeated on the next page).
TEST(RuledTablesOpenBody, RowsSetApartAsTheHeaderIsPaddedMakeTheBody) {
  PdfDocumentReader reader;
  ConfigureReader(reader);
  ASSERT_GT(reader.OpenDocument(testsupport::FixturePath("tables_open_body_padded.pdf"), "", ""), 0);
  for (const int number : {1, 2}) {
    SCOPED_TRACE("page " + std::to_string(number));
    const CTextPage* page = reader.ExtractPage(number, true, false, false);
    ASSERT_NE(page, nullptr) << reader.LastError();
    const auto tables = Tables(*page);
    ASSERT_EQ(tables.size(), 1u);
    const std::vector<std::vector<std::u16string>> expected{
        {u"Member", u"District", u"Vote"}, {u"Adams", u"North", u"Yes"}, {u"Baker", u"East", u"No"},
        {u"Clark", u"South", u"Absent"},   {u"Davis", u"West", u"Yes"}};
    EXPECT_EQ(CellTexts(*tables[0]), expected);
    EXPECT_NE(testsupport::FindWord(*page, u"Page"), nullptr) << "stays text";
  }
}

// Two tables of the same width ruled above, under the header and below,
// with a caption and a line of running text between them inside the rules'
// ends: two tables, the caption and the text between them stay text.
TEST(RuledTablesCaptioned, TwoTablesOfOneWidthWithACaptionBetween) {
  PdfDocumentReader reader;
  ConfigureReader(reader);
  ASSERT_GT(reader.OpenDocument(testsupport::FixturePath("tables_two_stacks_captioned.pdf"), "", ""), 0);
  const CTextPage* page = reader.ExtractPage(1, true, false, false);
  ASSERT_NE(page, nullptr) << reader.LastError();
  const auto tables = Tables(*page);
  ASSERT_EQ(tables.size(), 2u);
  const std::vector<std::vector<std::u16string>> first{{u"Region", u"Sown", u"Reaped"},
                                                       {u"North", u"12", u"30"},
                                                       {u"South", u"4", u"8"},
                                                       {u"East", u"7", u"9"},
                                                       {u"West", u"5", u"6"}};
  const std::vector<std::vector<std::u16string>> second{{u"Region", u"Sold", u"Kept"},
                                                        {u"North", u"20", u"10"},
                                                        {u"South", u"3", u"5"},
                                                        {u"East", u"8", u"8"},
                                                        {u"West", u"2", u"9"}};
  EXPECT_EQ(CellTexts(*tables[0]), first);
  EXPECT_EQ(CellTexts(*tables[1]), second);
  for (const char16_t* text : {u"Harvest", u"regions"})
    EXPECT_NE(testsupport::FindWord(*page, text), nullptr) << "stays text";
}

// Group headings with no rule under them span the columns whose headings
// they are centred over: in a header of two lines between rules (a row of
// their own is made under them) and in a row of their own in a table ruled
// under every row (each heading then stands over its figures, not in a
// column of its own). The first line of one column's heading going on
// under it is no group heading.
TEST(RuledTablesUndrawnGroups, GroupHeadingsSpanTheColumnsTheyHead) {
  struct Case {
    int page;
    std::vector<std::vector<std::u16string>> rows;
    // Each group heading and the number of columns it spans.
    std::vector<std::pair<std::u16string, int>> spans;
  };
  const std::vector<Case> cases{
      {1,
       {{u"", u"Census 2021", u"", u"Survey 2022", u""},
        {u"Region", u"Resident persons", u"Homes counted", u"Income median", u"Share of total"},
        {u"London", u"7,370,915", u"1,815,761", u"66,609", u"11.5%"},
        {u"Islands", u"8,154,879", u"2,162,168", u"55,962", u"13.7%"},
        {u"South West", u"3,300,217", u"221,798", u"37,524", u"2.9%"},
        {u"Scotland", u"6,115,223", u"2,755,346", u"21,872", u"5.5%"}},
       {{u"Census 2021", 2}, {u"Survey 2022", 2}}},
      {2,
       {{u"", u"", u"Group", u""},
        {u"", u"Note", u"2024", u"2023"},
        {u"Revenue", u"4", u"829,491", u"484,435"},
        {u"Finance income", u"", u"65,796", u"74,442"},
        {u"Inventories", u"24", u"864,198", u"895,891"},
        {u"Total", u"", u"2,834,341", u"3,479,559"}},
       {{u"Group", 2}}},
      {3,
       {{u"Region", u"Persons", u"Median income", u"Homes", u"Share"},
        {u"London", u"7,370,915", u"66,609", u"1,815,761", u"11.5%"},
        {u"Islands", u"8,154,879", u"55,962", u"2,162,168", u"13.7%"},
        {u"Scotland", u"6,115,223", u"21,872", u"2,755,346", u"5.5%"}},
       {}},
  };
  PdfDocumentReader reader;
  ConfigureReader(reader);
  ASSERT_GT(reader.OpenDocument(testsupport::FixturePath("tables_undrawn_group_rules.pdf"), "", ""), 0);
  for (const Case& c : cases) {
    SCOPED_TRACE("page " + std::to_string(c.page));
    const CTextPage* page = nullptr;
    const CLogicTable* table = OnlyTable(reader, c.page, page);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(CellTexts(*table), c.rows);
    for (const auto& [text, columns] : c.spans) {
      const auto group = std::find_if(table->cells.begin(), table->cells.end(),
                                      [&](const auto& cell) { return CellText(*cell) == text; });
      ASSERT_NE(group, table->cells.end());
      EXPECT_EQ((*group)->colEnd - (*group)->colStart + 1, columns);
    }
  }
}

// Where the records of a body no rule parts are set apart by more space
// than the lines of one cell, a label's line beside nothing goes with the
// record it lies close to (under it or over it); a line alone at the
// records' spacing (the heading of a group of rows) stays a row.
TEST(RuledTablesSpacedRecords, ALabelCloseToItsRecordStaysInItsCell) {
  PdfDocumentReader reader;
  ConfigureReader(reader);
  ASSERT_GT(reader.OpenDocument(testsupport::FixturePath("tables_rule_stack_spaced_records.pdf"), "", ""), 0);
  const CTextPage* page = reader.ExtractPage(1, true, false, false);
  ASSERT_NE(page, nullptr) << reader.LastError();
  const auto tables = Tables(*page);
  ASSERT_EQ(tables.size(), 1u);
  const std::vector<std::vector<std::u16string>> expected{
      {u"Department", u"Budget", u"Actual"},
      {u"Public Works", u"3,283,152", u"3,663,836"},
      {u"Economic Development", u"1,723,341", u"1,831,393"},
      {u"Services", u"", u""},
      {u"Police", u"358,563", u"413,024"},
      {u"Transit", u"2,257,627", u"2,633,489"},
      {u"Finance", u"2,420,505", u"2,694,113"},
      {u"Legal", u"965,780", u"1,002,673"},
      {u"Fire and Rescue", u"1,382,418", u"1,193,049"}};
  EXPECT_EQ(CellTexts(*tables[0]), expected);
}

// A body of two lines that no rule parts is two rows when both lines fill
// every column with numbers among them; a label wrapped onto the second
// line beside nothing keeps its record one row. Figures may carry a sign
// or a comparison mark.
TEST(RuledTablesTwoRecords, TwoLinesFillingEveryColumnAreTwoRows) {
  PdfDocumentReader reader;
  ConfigureReader(reader);
  ASSERT_GT(reader.OpenDocument(testsupport::FixturePath("tables_rule_stack_two_records.pdf"), "", ""), 0);
  const CTextPage* page = reader.ExtractPage(1, true, false, false);
  ASSERT_NE(page, nullptr) << reader.LastError();
  auto tables = Tables(*page);
  ASSERT_EQ(tables.size(), 2u);
  std::sort(tables.begin(), tables.end(), [](const CLogicTable* a, const CLogicTable* b) {
    return a->columnBoundaries.front() < b->columnBoundaries.front();
  });
  const std::vector<std::vector<std::u16string>> records{
      {u"Quantity", u"Value", u"Error"}, {u"alpha", u"1.25", u"0.10"}, {u"beta", u"1.234", u"0.005"}};
  const std::vector<std::vector<std::u16string>> wrapped{{u"Animal", u"Legs", u"Eyes"},
                                                         {u"Dogs and wolves", u"4", u"2"}};
  EXPECT_EQ(CellTexts(*tables[0]), records);
  EXPECT_EQ(CellTexts(*tables[1]), wrapped);

  // Figures carrying a comparison mark or a sign are figures all the same.
  page = reader.ExtractPage(2, true, false, false);
  ASSERT_NE(page, nullptr) << reader.LastError();
  tables = Tables(*page);
  ASSERT_EQ(tables.size(), 1u);
  const std::vector<std::vector<std::u16string>> marked{
      {u"Limit", u"Value", u"Shift"}, {u"lower", u">1.2", u"+3.2"}, {u"upper", u"<12.34", u"<0.05"}};
  EXPECT_EQ(CellTexts(*tables[0]), marked);
}

// Short rules under a second header row, broken between the groups of
// columns, give each heading over them the columns its rule spans; the
// first row, heading the whole table, spans every column.
TEST(RuledTablesSecondRowGroups, ABrokenRuleUnderTheSecondRowSpansEachGroup) {
  PdfDocumentReader reader;
  ConfigureReader(reader);
  ASSERT_GT(
      reader.OpenDocument(testsupport::FixturePath("tables_rule_stack_second_row_groups.pdf"), "", ""), 0);
  const CTextPage* page = reader.ExtractPage(1, true, false, false);
  ASSERT_NE(page, nullptr) << reader.LastError();
  const auto tables = Tables(*page);
  ASSERT_EQ(tables.size(), 1u);
  std::vector<std::tuple<int, int, int, int, std::u16string>> header;
  for (const auto& cell : tables[0]->cells) {
    if (cell->rowStart <= 2)
      header.emplace_back(cell->rowStart, cell->rowEnd, cell->colStart, cell->colEnd, CellText(*cell));
  }
  const std::vector<std::tuple<int, int, int, int, std::u16string>> expectedHeader{
      {1, 1, 1, 4, u"Counts by kind"},
      {2, 2, 1, 2, u"Pair group"},
      {2, 2, 3, 3, u"Third"},
      {2, 2, 4, 4, u"Fourth"}};
  EXPECT_EQ(header, expectedHeader);
  const std::vector<std::vector<std::u16string>> body{
      {u"one", u"alpha", u"3", u"30"}, {u"two", u"beta", u"4", u"40"}, {u"three", u"gamma", u"5", u"50"}};
  const auto texts = CellTexts(*tables[0]);
  ASSERT_EQ(texts.size(), 5u);
  EXPECT_EQ(std::vector(texts.begin() + 2, texts.end()), body);
}

// A caption set close above the top rule, one phrase whose word spaces
// happen to fall on the gutters, stays text above the table.
TEST(RuledTablesCaptionAbove, OnePhraseOverTheGuttersStaysOutOfTheTable) {
  PdfDocumentReader reader;
  ConfigureReader(reader);
  ASSERT_GT(reader.OpenDocument(testsupport::FixturePath("tables_rule_stack_caption_above.pdf"), "", ""),
            0);
  const CTextPage* page = reader.ExtractPage(1, true, false, false);
  ASSERT_NE(page, nullptr) << reader.LastError();
  const auto tables = Tables(*page);
  ASSERT_EQ(tables.size(), 1u);
  const std::vector<std::vector<std::u16string>> expected{{u"Animal", u"Count", u"Region"},
                                                          {u"cat", u"12", u"North"},
                                                          {u"dog", u"7", u"South"},
                                                          {u"horse", u"30", u"East"}};
  EXPECT_EQ(CellTexts(*tables[0]), expected);
  for (const char16_t* text : {u"Table", u"Counts", u"region"})
    EXPECT_NE(testsupport::FindWord(*page, text), nullptr) << "stays text";
}

// Two columns between rules alone make a table when one of them holds a
// few words to a line; a caption running across the columns of a box of
// rules makes it no table.
TEST_F(RuledTablesTest, TwoColumnsBetweenRulesAndAnExampleBox) {
  const CTextPage& page = Extract(kTwoColumnStack);
  const auto tables = Tables(page);
  ASSERT_EQ(tables.size(), 1u);
  const std::vector<std::vector<std::u16string>> expected{
      {u"Command", u"Meaning"},
      {u"bold", u"Sets the text in a bold face"},
      {u"italic", u"Sets the text in an italic face"},
      {u"small", u"Makes the text a little smaller"},
      {u"large", u"Makes the text a little larger"}};
  EXPECT_EQ(CellTexts(*tables[0]), expected);
  for (const char16_t* text : {u"Example", u"Normal", u"points"})
    EXPECT_NE(testsupport::FindWord(page, text), nullptr) << "stays text";
}

TEST(StackedLineRows, WordsThatReadAsNumbers) {
  for (const char16_t* text : {u"2.6", u"-4.3", u"1,393.4", u"12%", u"(17.8)", u"\u22122", u"<12.34",
                               u">1.2", u"\u22645", u"\u2265100", u"\u00B10.5", u"1.2\u00B10.1", u"\u22483.1"})
    EXPECT_TRUE(LooksLikeNumber(text)) << std::u16string(text).size();
  for (const char16_t* text : {u"(X)", u"\u2013", u"Total", u"A-42", u"", u"3rd", u"<", u"\u00B1", u"<b>"})
    EXPECT_FALSE(LooksLikeNumber(text)) << std::u16string(text).size();
}

TEST_F(RuledTablesTest, APageFramedByOneBoxHasNoTable) {
  const CTextPage& page = Extract(kFramedPage);
  EXPECT_TRUE(Tables(page).empty());
  EXPECT_NE(testsupport::FindWord(page, u"framed"), nullptr);
  EXPECT_EQ(page.graphicGroups.size(), 1u);
}

// Gridlines around drawn data (a line chart, a framed bar chart with its
// ticks and labels inside the frame) and the boxes of a flow diagram make
// no table: their words stay text of the page.
TEST_F(RuledTablesTest, ChartsAndDiagramsAreNoTables) {
  const struct {
    int page;
    const char16_t* word;
  } cases[] = {{kLineChart, u"2020"}, {kBarChart, u"Summer"}, {kFlowDiagram, u"Review"}};
  for (const auto& c : cases) {
    SCOPED_TRACE("page " + std::to_string(c.page));
    const CTextPage& page = Extract(c.page);
    EXPECT_TRUE(Tables(page).empty());
    EXPECT_NE(testsupport::FindWord(page, c.word), nullptr);
  }
}

// A small ruled table inside the tall cell of a form gives its rows and
// columns to the form's grid: the paragraph above it and the line under it
// keep the cell's width, the label beside the cell spans all its rows. A
// chart's gridlines in the same cell, whose cells hold no text, leave the
// cell whole.
TEST_F(RuledTablesTest, ATableInsideACellBecomesRowsAndColumnsOfTheGrid) {
  auto tables = Tables(Extract(kNestedTable));
  ASSERT_EQ(tables.size(), 1u);
  const std::vector<std::vector<std::u16string>> expected{
      {u"Item", u"Description", u"", u"", u""},
      {u"Cover", u"In case of death the sum paid is raised as the table below shows:", u"", u"", u""},
      {u"", u"", u"Age", u"Raise", u""},
      {u"", u"", u"18-75", u"1,00%", u""},
      {u"", u"", u"76-80", u"0,50%", u""},
      {u"", u"No further guarantee is given.", u"", u"", u""},
      {u"Term", u"Whole life", u"", u"", u""}};
  EXPECT_EQ(CellTexts(*tables[0]), expected);
  for (const auto& cell : tables[0]->cells) {
    if (cell->colStart == 1 && cell->rowStart == 2) {
      EXPECT_EQ(cell->rowEnd, 6);
    }
    if (cell->colStart == 2 && cell->rowStart != 3) {
      EXPECT_EQ(cell->colEnd, 5);
    }
  }

  tables = Tables(Extract(kChartInCell));
  ASSERT_EQ(tables.size(), 1u);
  EXPECT_EQ(tables[0]->rowBoundaries.size(), 4u);
  EXPECT_EQ(tables[0]->columnBoundaries.size(), 3u);
}

// A year heading between two rules over rows set a blank line apart, groups
// further apart and rules over the sums under the figures alone: the body
// goes on to its last row of figures, and the footnote under it stays out.
// Rules drawn as one short stroke per column make the same table as rules
// drawn across. A grid whose rules close only each group of two records
// gives each record its row. A frame drawn around a table and its notes
// ends the table at its last rule: the notes under it stay page text.
TEST_F(RuledTablesTest, TablesRuledLooselyGiveEachRecordItsRow) {
  const struct {
    int page;
    std::vector<std::vector<std::u16string>> cells;
  } cases[] = {
      {kOpenBodySpaced,
       {
      {u"", u"2016"},
      {u"Class A", u""},
      {u"Net asset value", u"5,111,372"},
      {u"Units outstanding", u"49,136"},
      {u"Revaluation", u"2,076,667"},
      {u"Costs", u"(106,870)"},
      {u"Total result", u"1,969,797"},
      {u"Class B", u""},
      {u"Revaluation", u"3.99"},
      {u"Costs", u"(0.21)"},
      {u"Total per unit", u"3.78"}}},
      {kRulePieces,
       {{u"Region", u"Sales", u"Share"},
        {u"North", u"1,200", u"40%"},
        {u"South", u"900", u"30%"},
        {u"West", u"900", u"30%"}}},
      {kRuleGroups,
       {{u"Station", u"2019", u"2020"},
        {u"Ashford", u"12.5", u"13.1"},
        {u"Bexley", u"8.2", u"7.9"},
        {u"Camden", u"10.4", u"11.0"},
        {u"Dover", u"6.7", u"6.1"},
        {u"Epsom", u"9.3", u"9.8"},
        {u"Fulham", u"7.5", u"7.2"}}},
      {kFrameWithNotes,
       {{u"Region", u"2019", u"2020"},
        {u"North", u"12.5", u"13.1"},
        {u"South (1)", u"8.2", u"7.9"},
        {u"West", u"10.4", u"11.0"}}}};
  for (const auto& c : cases) {
    SCOPED_TRACE("page " + std::to_string(c.page));
    const CTextPage& page = Extract(c.page);
    const auto tables = Tables(page);
    ASSERT_EQ(tables.size(), 1u);
    EXPECT_EQ(CellTexts(*tables[0]), c.cells);
  }
  EXPECT_NE(testsupport::FindWord(Extract(kOpenBodySpaced), u"results"), nullptr);
  // The two notes and the date stay text of the page.
  EXPECT_EQ(WordsOutsideTables(Extract(kFrameWithNotes)), 9u);
}

// The preview's detection finds the areas the conversion finds, tables
// ruled by horizontal rules alone included, and a page converted with those
// areas as the user's gives the same tables as the automatic detection.
TEST_F(RuledTablesTest, ThePreviewDetectsTheAreasTheConversionFinds) {
  for (int pageNumber = 1; pageNumber <= reader_.PageCount(); ++pageNumber) {
    std::vector<std::vector<std::vector<std::u16string>>> automatic;
    for (const CLogicTable* table : Tables(Extract(pageNumber))) automatic.push_back(CellTexts(*table));
    if (pageNumber == kRulesOnly || pageNumber == kFramedRuleStack) {
      ASSERT_EQ(automatic.size(), 1u) << "page " << pageNumber;
    }

    std::unique_ptr<CTextPage> preview = reader_.ExtractPageForRegion(pageNumber);
    ASSERT_NE(preview, nullptr) << reader_.LastError();
    TableRegionList detected;
    DetectTableRegions(*preview, detected);
    ASSERT_EQ(detected.size(), automatic.size()) << "page " << pageNumber;

    reader_.settings.useGivenTables = true;
    for (const auto& region : detected) reader_.settings.userTableAreas.push_back(region.get());
    std::vector<std::vector<std::vector<std::u16string>>> given;
    for (const CLogicTable* table : Tables(Extract(pageNumber))) given.push_back(CellTexts(*table));
    reader_.settings.userTableAreas.clear();
    reader_.settings.useGivenTables = false;
    EXPECT_EQ(given, automatic) << "page " << pageNumber;
  }
}

// The tables of the first page of a corpus document as the reader extracts
// them for a conversion by table borders; none (and a failure) when the
// page cannot be read.
std::vector<const CLogicTable*> CorpusFirstPageTables(PdfDocumentReader& reader, const char* file) {
  ConfigureReader(reader);
  if (reader.OpenDocument(testsupport::CorpusFolder() / file, "", "") <= 0) {
    ADD_FAILURE() << "cannot open " << file;
    return {};
  }
  const CTextPage* page = reader.ExtractPage(1, true, false, false);
  if (page == nullptr) {
    ADD_FAILURE() << reader.LastError();
    return {};
  }
  return Tables(*page);
}

// The ruled tables of the corpus, with the rows and columns a person counts
// on the page.
TEST(RuledTablesCorpus, TablesComeOutWithTheRowsAndColumnsOnThePage) {
  if (testsupport::CorpusPdfs().empty()) GTEST_SKIP() << "the corpus is not available";
  const struct {
    const char* file;
    std::vector<std::pair<std::size_t, std::size_t>> tables;  // rows, columns
  } cases[] = {
      {"camelot-background_lines_1.pdf", {{8, 8}}},
      {"camelot-row_span_1.pdf", {{39, 4}}},
      {"camelot-column_span_2.pdf", {{11, 7}}},
      {"tabula-spanning_cells.pdf", {{21, 6}, {4, 6}}},
      {"camelot-twotables_2.pdf", {{13, 8}, {13, 8}}},
      {"tabula-spreadsheet_no_bounding_frame.pdf", {{28, 6}}},
      {"camelot-health.pdf", {{26, 8}}},
      {"tabula-indictb1h_14.pdf", {{36, 7}}},
      // 12s0324's rules mark only groups of columns (the first table's
      // header cells reach down into its body): each offence gets a row (a
      // label wrapped onto the line of its numbers is one) and each number a
      // column. The summary box over the vote list is a table of its own
      // (its divider ends over the list's top rule), a row per line.
      {"camelot-12s0324.pdf", {{34, 10}, {33, 6}}},
      {"tabula-argentina_diputados_voting_record.pdf", {{4, 9}, {32, 4}}},
      // Ruled by horizontal rules alone (page wide in the first).
      {"tabula-AnimalSounds.pdf", {{4, 3}}},
      {"tabula-AnimalSounds1.pdf", {{4, 3}, {4, 3}}},
      // Horizontal rules alone, one table for the header, the tall unruled
      // body and the total row.
      {"camelot-superscript.pdf", {{32, 11}}},
      // Printed turned a quarter inside a frame with a title and notes.
      {"camelot-clockwise_table_2.pdf", {{30, 17}}},
      {"camelot-anticlockwise_table_2.pdf", {{30, 17}}},
      // A link's underline ends on the contact column's rule.
      {"camelot-split_text_lattice.pdf", {{44, 11}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    PdfDocumentReader reader;
    std::vector<std::pair<std::size_t, std::size_t>> found;
    for (const CLogicTable* table : CorpusFirstPageTables(reader, c.file))
      found.emplace_back(table->rowBoundaries.size() - 1, table->columnBoundaries.size() - 1);
    EXPECT_EQ(found, c.tables);
  }
}

// A frame ruled around its year header only: each line of the body is a
// row, its six numbers under their years. The notes and the date the frame
// holds under the last rule are no row of the table.
TEST(RuledTablesCorpus, AFrameRuledAroundItsHeaderGivesEachLabelItsNumbers) {
  if (testsupport::CorpusPdfs().empty()) GTEST_SKIP() << "the corpus is not available";
  PdfDocumentReader reader;
  ConfigureReader(reader);
  ASSERT_GT(reader.OpenDocument(testsupport::CorpusFolder() / "tabula-indictb1h_14.pdf", "", ""), 0);
  const CTextPage* page = reader.ExtractPage(1, true, false, false);
  ASSERT_NE(page, nullptr) << reader.LastError();
  const auto tables = Tables(*page);
  ASSERT_EQ(tables.size(), 1u);
  const auto rows = CellTexts(*tables[0]);
  ASSERT_EQ(rows.size(), 36u);
  const std::vector<std::u16string> first{u"2.6", u"3.2", u"3.0", u"4.2", u"5.8", u"1.9"};
  const std::vector<std::u16string> last{u"0.9", u"-0.3", u"2.2", u"10.8", u"15.1", u"-13.6"};
  EXPECT_EQ(std::vector<std::u16string>(rows[2].begin(), rows[2].begin() + 6), first);
  EXPECT_EQ(std::vector<std::u16string>(rows[35].begin(), rows[35].begin() + 6), last);
  for (std::size_t row = 1; row < 36; ++row) EXPECT_FALSE(rows[row][6].empty()) << "row " << row;
}

// The vote record's summary box over its list: every count under its own
// heading, the labels apart from them.
TEST(RuledTablesCorpus, TheSummaryBoxOverTheVoteListGivesEachCountItsCell) {
  if (testsupport::CorpusPdfs().empty()) GTEST_SKIP() << "the corpus is not available";
  PdfDocumentReader reader;
  const auto tables = CorpusFirstPageTables(reader, "tabula-argentina_diputados_voting_record.pdf");
  ASSERT_EQ(tables.size(), 2u);
  const auto box = CellTexts(*tables[0]);
  ASSERT_EQ(box.size(), 4u);
  const std::vector<std::u16string> heading{u"",      u"Identificados", u"Sin Identificar",
                                            u"Total", u"",              u"Diputados",
                                            u"Presidente", u"Desempate", u"Total"};
  const std::vector<std::u16string> present{u"Presentes", u"217", u"0", u"217", u"Votos Afirmativos",
                                            u"129",       u"0",   u"0", u"129"};
  const std::vector<std::u16string> abstained{u"", u"", u"", u"", u"Abstenciones", u"22", u"0", u"", u"22"};
  EXPECT_EQ(box[0], heading);
  EXPECT_EQ(box[1], present);
  EXPECT_EQ(box[3], abstained);
  EXPECT_EQ(CellTexts(*tables[1])[0], (std::vector<std::u16string>{u"Apellido y Nombre", u"Bloque político",
                                                                  u"Provincia", u""}));
}

// Tables ruled by horizontal rules alone whose bodies have no rules: each
// line of the body is a row with every number under its heading.
TEST(RuledTablesCorpus, ARuleStackWithATallBodyGivesEachLineItsRow) {
  if (testsupport::CorpusPdfs().empty()) GTEST_SKIP() << "the corpus is not available";
  const struct {
    const char* file;
    std::size_t row;
    std::vector<std::u16string> cells;
  } cases[] = {
      {"camelot-clockwise_table_2.pdf", 2, {u"Caste/tribe", u"", u"", u"", u"", u"", u"", u"", u"",
                                            u"", u"", u"", u"", u"", u"", u"", u""}},
      {"camelot-clockwise_table_2.pdf", 4, {u"Scheduled tribe", u"59.3", u"39.0", u"26.8", u"0.6",
                                            u"6.4", u"0.6", u"1.2", u"3.5", u"0.0", u"20.3", u"10.4",
                                            u"5.8", u"4.1", u"40.7", u"100.0", u"256"}},
      {"camelot-anticlockwise_table_2.pdf", 1, {u"", u"", u"", u"Female sterilization",
                                                u"Male sterilization", u"Pill", u"IUD",
                                                u"Injectables", u"Condom/ Nirodh",
                                                u"Other modern method", u"", u"Rhythm",
                                                u"With- drawal", u"Folk method", u"", u"", u""}},
      {"camelot-superscript.pdf", 31, {u"ALL STATES", u"513.38", u"436.02", u"-", u"25.57",
                                       u"51.06", u"14.18", u"-", u"8.21", u"11.83", u"11.08"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    PdfDocumentReader reader;
    const auto tables = CorpusFirstPageTables(reader, c.file);
    ASSERT_EQ(tables.size(), 1u);
    const auto rows = CellTexts(*tables[0]);
    ASSERT_GT(rows.size(), c.row);
    EXPECT_EQ(rows[c.row], c.cells);
  }
}

TEST(RuledTablesCorpus, EveryPageBuildsItsTables) {
  const auto pdfs = testsupport::CorpusPdfs();
  if (pdfs.empty()) GTEST_SKIP() << "the corpus is not available";
  int tables = 0;
  for (const auto& pdf : pdfs) {
    PdfDocumentReader reader;
    ConfigureReader(reader);
    const int pages = reader.OpenDocument(pdf, "", "");
    if (pages < 0) continue;  // password-protected
    for (int number = 1; number <= pages; ++number) {
      const CTextPage* page = reader.ExtractPage(number, true, false, false);
      ASSERT_NE(page, nullptr) << pdf.filename() << " page " << number << ": " << reader.LastError();
      EXPECT_TRUE(page->tableRegions.empty());
      for (const CLogicTable* table : Tables(*page)) {
        ++tables;
        for (const auto& cell : table->cells) {
          const FloatRect rect = CellRect(*table, *cell);
          EXPECT_GT(rect.width, 0) << pdf.filename() << " page " << number;
          EXPECT_GT(rect.height, 0) << pdf.filename() << " page " << number;
        }
      }
    }
  }
  EXPECT_GT(tables, 15);
}

// The cell texts of every table of the page the reader extracts.
std::vector<std::vector<std::vector<std::u16string>>> PageTableTexts(PdfDocumentReader& reader,
                                                                    int number) {
  std::vector<std::vector<std::vector<std::u16string>>> texts;
  const CTextPage* page = reader.ExtractPage(number, true, false, false);
  if (page == nullptr) {
    ADD_FAILURE() << reader.LastError();
    return texts;
  }
  for (const CLogicTable* table : Tables(*page)) texts.push_back(CellTexts(*table));
  return texts;
}

// Once the preview has detected a page's tables, the conversion takes its
// areas in place of its own detection: every corpus page, those printed on
// their side included, must then give the tables the automatic detection
// gives.
TEST(RuledTablesCorpus, ThePreviewsAreasConvertAsTheAutomaticDetection) {
  const auto pdfs = testsupport::CorpusPdfs();
  if (pdfs.empty()) GTEST_SKIP() << "the corpus is not available";
  std::size_t tables = 0;
  for (const auto& pdf : pdfs) {
    PdfDocumentReader reader;
    ConfigureReader(reader);
    const int pages = reader.OpenDocument(pdf, testsupport::CorpusUserPassword(pdf), "");
    ASSERT_GT(pages, 0) << pdf.filename();
    for (int number = 1; number <= pages; ++number) {
      SCOPED_TRACE(pdf.filename().string() + " page " + std::to_string(number));
      const auto automatic = PageTableTexts(reader, number);
      tables += automatic.size();
      TableRegionList detected;
      ASSERT_NE(reader.ExtractPageForDetection(number, detected), nullptr) << reader.LastError();
      reader.settings.useGivenTables = true;
      for (const auto& region : detected) reader.settings.userTableAreas.push_back(region.get());
      const auto given = PageTableTexts(reader, number);
      reader.settings.userTableAreas.clear();
      reader.settings.useGivenTables = false;
      EXPECT_EQ(given.size(), automatic.size());
      if (given.size() == automatic.size()) {
        for (std::size_t t = 0; t < given.size(); ++t)
          EXPECT_TRUE(given[t] == automatic[t]) << "table " << t;
      }
    }
  }
  EXPECT_GT(tables, 15u);
}

}  // namespace
