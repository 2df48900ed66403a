#include "export/spreadsheet/export_b/worksheet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "export/spreadsheet/export_b/sheet_stream.h"
#include "export/spreadsheet/table_rebuild/rebuilt_tables.h"
#include "export/spreadsheet/table_rebuild/table_builder.h"
#include "export_spreadsheet/export_b/checks.h"
#include "export_spreadsheet/workbook/package_checks.h"
#include "model/text_routines.h"
#include "platform/folders.h"
#include "support/model/page_model_builder.h"
#include "support/run_command.h"

using nsPDFData::CTable;
using testsupport::PageModelBuilder;
using namespace sheetmill_test;

namespace {

class WorksheetTest : public ExportBPackageTest {
 protected:
  std::string SheetRels(int k) const {
    return ReadText(WorksheetRelsPartPath(record_.package.packageFolder, k));
  }
  bool XmlIsWellFormed(const std::filesystem::path& part) const {
    return testsupport::RunCommand("xmllint --noout " + testsupport::ShellQuote(part)).exitCode == 0;
  }

  // Writes sheet 1 of two tables: a row of one word ("first"), and under
  // it a floating block of the lines (the cell of several lines), with a
  // separator row between them.
  bool WriteBlockUnderARow(PageModelBuilder& lines) {
    PageModelBuilder before;
    AddLine(before, 100, 12, {{"first", 0, 30}});
    PageModelBuilder empty;
    nsPDFData::CTextPage& page = Keep(empty);
    AddFloatingBlock(page, Keep(lines));
    SheetStreamB stream(record_, 1);
    return stream.Add(BuildPageTable(before)) && stream.Add(BuildPageTable(page)) && stream.Close();
  }

  // Item, Description, Price over a number, a two-word text and a number
  // with a thousands separator; rows of 20, 40 and 10 points.
  void AddSampleRows(PageModelBuilder& builder) {
    AddLine(builder, 100, 20, {{"Item", 0, 140}, {"Description", 150, 210}, {"Price", 400, 35}});
    AddLine(builder, 130, 40, {{"+12", 0, 35}});
    AddLine(builder, 175, 10, {{"12", 0, 10}, {"kg", 12, 10}, {"1,234", 400, 30}});
  }
};

constexpr char kSampleSheet[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
    "\n<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
    "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
    "\n\t<dimension ref=\"A1:C3\"/>"
    "\n\t<sheetViews>"
    "\n\t\t<sheetView tabSelected=\"1\" workbookViewId=\"0\">"
    "\n\t\t\t<selection activeCell=\"A1\" sqref=\"A1\"/>"
    "\n\t\t</sheetView>"
    "\n\t</sheetViews>"
    "\n\t<sheetFormatPr defaultRowHeight=\"13.5\"/>"
    "\n\t<cols>"
    "\n\t\t<col min=\"1\" max=\"1\" width=\"20.000\" customWidth=\"1\"/>"
    "\n\t\t<col min=\"2\" max=\"2\" width=\"25.139\" customWidth=\"1\"/>"
    "\n\t\t<col min=\"3\" max=\"3\" width=\"10.056\" customWidth=\"1\"/>"
    "\n\t</cols>"
    "\n\t<sheetData>"
    "\n\t\t<row r=\"1\" spans=\"1:3\" ht=\"20.000\" customHeight=\"1\">"
    "\n\t\t\t<c r=\"A1\" s=\"2\" t=\"s\">"
    "\n\t\t\t\t<v>0</v>"
    "\n\t\t\t</c>"
    "\n\t\t\t<c r=\"B1\" s=\"2\" t=\"s\">"
    "\n\t\t\t\t<v>1</v>"
    "\n\t\t\t</c>"
    "\n\t\t\t<c r=\"C1\" s=\"2\" t=\"s\">"
    "\n\t\t\t\t<v>2</v>"
    "\n\t\t\t</c>"
    "\n\t\t</row>"
    "\n\t\t<row r=\"2\" spans=\"1:3\" ht=\"27.000\" customHeight=\"1\">"
    "\n\t\t\t<c r=\"A2\" s=\"2\">"
    "\n\t\t\t\t<v>12</v>"
    "\n\t\t\t</c>"
    "\n\t\t\t<c r=\"B2\" s=\"1\"/>"
    "\n\t\t\t<c r=\"C2\" s=\"1\"/>"
    "\n\t\t</row>"
    "\n\t\t<row r=\"3\" spans=\"1:3\" ht=\"13.500\" customHeight=\"1\">"
    "\n\t\t\t<c r=\"A3\" s=\"2\" t=\"s\">"
    "\n\t\t\t\t<v>4</v>"
    "\n\t\t\t</c>"
    "\n\t\t\t<c r=\"B3\" s=\"1\"/>"
    "\n\t\t\t<c r=\"C3\" s=\"2\" t=\"s\">"
    "\n\t\t\t\t<v>5</v>"
    "\n\t\t\t</c>"
    "\n\t\t</row>"
    "\n\t</sheetData>"
    "\n\t<phoneticPr fontId=\"0\" type=\"noConversion\"/>"
    "\n\t<pageMargins left=\"0.7\" right=\"0.7\" top=\"0.75\" bottom=\"0.75\" header=\"0.3\" "
    "footer=\"0.3\"/>"
    "\n\t<pageSetup paperSize=\"9\" orientation=\"portrait\" horizontalDpi=\"200\" "
    "verticalDpi=\"200\" r:id=\"rId1\"/>"
    "\n</worksheet>";

TEST_F(WorksheetTest, ASheetListsItsColumnsRowsAndCells) {
  PageModelBuilder builder;
  AddSampleRows(builder);
  CTable& table = BuildPageTable(builder);
  ASSERT_TRUE(WriteSheetXmlB(1, table, record_));
  EXPECT_EQ(Sheet(1), kSampleSheet);
  EXPECT_EQ(SheetRels(1),
            "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
            "\n<Relationships "
            "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
            "\n\t<Relationship Id=\"rId1\" "
            "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
            "printerSettings\" Target=\"../printerSettings/printerSettings1.bin\"/>"
            "\n</Relationships>");
  EXPECT_TRUE(XmlIsWellFormed(WorksheetPartPath(record_.package.packageFolder, 1)));
  EXPECT_TRUE(XmlIsWellFormed(WorksheetRelsPartPath(record_.package.packageFolder, 1)));

  // Every own cell took a shared string, the number cell's too; the number
  // word was left in its normal form; a figure with a thousands separator
  // ("1,234") stays text, as the page wrote it; texts and the number share
  // one look (plain text in Arial) and the General format.
  EXPECT_EQ(record_.sharedStringCount, 6);
  EXPECT_EQ(PositionText(table, 2, 1), "12");
  EXPECT_EQ(PositionText(table, 3, 3), "1,234");
  ASSERT_EQ(record_.cellStyles.size(), 1u);
  ASSERT_TRUE(record_.cellStyles[0].textLook.has_value());
  EXPECT_EQ(record_.cellStyles[0].textLook->font, u"Arial");
  EXPECT_EQ(record_.cellStyles[0].format.numberFormat, 0);
}

TEST_F(WorksheetTest, LaterSheetsContinueTheSharedStringsAndAreNotSelected) {
  PageModelBuilder first;
  AddSampleRows(first);
  ASSERT_TRUE(WriteSheetXmlB(1, BuildPageTable(first), record_));
  PageModelBuilder second;
  AddLine(second, 100, 12, {{"007", 0, 20}});
  ASSERT_TRUE(WriteSheetXmlB(2, BuildPageTable(second), record_));

  const std::string sheet = Sheet(2);
  EXPECT_EQ(sheet.find("tabSelected"), std::string::npos);
  // "007" stays text: index 6 follows the first sheet's six entries.
  EXPECT_NE(sheet.find("<c r=\"A1\" s=\"2\" t=\"s\">\n\t\t\t\t<v>6</v>"), std::string::npos)
      << sheet;
  EXPECT_EQ(record_.sharedStringCount, 7);
}

TEST_F(WorksheetTest, NumbersShowTheDigitsThePageWrote) {
  // The General format would show 54.0 as 54, 3.50 as 3.5 and a long whole
  // number with an exponent; each number's style carries a format that
  // keeps them, shared by the numbers that need the same one.
  PageModelBuilder builder;
  AddLine(builder, 100, 12,
          {{"54.0", 0, 20}, {"3.50", 100, 20}, {"12", 200, 20}, {"123456789012", 300, 60},
           {"7.0", 400, 20}, {"0.125", 500, 20}});
  ASSERT_TRUE(WriteSheetXmlB(1, BuildPageTable(builder), record_));
  std::vector<int> formats;
  for (const CellStyleB& style : record_.cellStyles) formats.push_back(style.format.numberFormat);
  EXPECT_EQ(formats, (std::vector<int>{164, 2, 0, 1, 165}));

  const std::string styles = WideToUtf8(StylesBodyB(
      CollectStyleTablesB(record_.cellStyles), record_.cellStyles,
      record_.numberFormats.CustomFormatElements()));
  EXPECT_NE(styles.find("<numFmts count=\"2\">"), std::string::npos) << styles;
  EXPECT_NE(styles.find("<numFmt numFmtId=\"164\" formatCode=\"0.0\"/>"), std::string::npos);
  EXPECT_NE(styles.find("<numFmt numFmtId=\"165\" formatCode=\"0.000\"/>"), std::string::npos);
  EXPECT_LT(styles.find("<numFmts"), styles.find("<fonts"));
  EXPECT_NE(styles.find("<xf numFmtId=\"164\" fontId=\"1\" fillId=\"0\" borderId=\"1\" xfId=\"0\" "
                        "applyFont=\"1\" applyBorder=\"1\" applyNumberFormat=\"1\""),
            std::string::npos)
      << styles;
}

TEST_F(WorksheetTest, ATableWithoutCellsGivesAnEmptySheet) {
  PageModelBuilder builder;
  ASSERT_TRUE(WriteSheetXmlB(3, BuildPageTable(builder), record_));
  EXPECT_EQ(Sheet(3),
            "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
            "\n<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
            "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
            "\n\t<dimension ref=\"A1\"/>"
            "\n\t<sheetViews>"
            "\n\t\t<sheetView workbookViewId=\"0\"/>"
            "\n\t</sheetViews>"
            "\n\t<sheetFormatPr defaultRowHeight=\"13.5\"/><sheetData/>"
            "\n\t<phoneticPr fontId=\"0\" type=\"noConversion\"/>"
            "\n\t<pageMargins left=\"0.7\" right=\"0.7\" top=\"0.75\" bottom=\"0.75\" "
            "header=\"0.3\" footer=\"0.3\"/>"
            "\n\t<pageSetup paperSize=\"9\" orientation=\"portrait\" horizontalDpi=\"200\" "
            "verticalDpi=\"200\" r:id=\"rId1\"/>"
            "\n</worksheet>");
  EXPECT_EQ(record_.sharedStringCount, 0);
  EXPECT_TRUE(record_.cellStyles.empty());
}

TEST_F(WorksheetTest, FillerAndEmptyPositionsHaveTheirFixedStyles) {
  // A merged-looking grid: one own cell, an empty position and a filler.
  CTable& table = *GetRebuiltTables().tables.emplace_back(nsPDFData::MakeOwnedTable());
  nsPDFData::CTextLine line(nsPDFData::kKindLine);
  line.box = {0, 0, 30, 12};
  auto* cell = new nsPDFData::CShowCell();
  cell->content = &line;
  cell->start = cell->end = {1, 1};
  table.cells.push_back(cell);
  table.columnBoundaries = {0, 10, 20, 30};
  table.rowBoundaries = {0, 8.38f};
  table.grid.emplace_back();
  for (int number : {1, -1, -2}) {
    table.grid.back().push_back(new nsPDFData::CExcelCell());
    table.grid.back().back()->cellNumber = number;
  }
  ASSERT_TRUE(WriteSheetXmlB(1, table, record_));
  const std::string sheet = Sheet(1);
  EXPECT_NE(sheet.find("<c r=\"B1\" s=\"1\"/>"), std::string::npos);
  EXPECT_NE(sheet.find("<c r=\"C1\" s=\"0\"/>"), std::string::npos);
}

TEST_F(WorksheetTest, ACellOfSeveralLinesIsMeasuredFromItsOwnPosition) {
  // A floating block of two lines 15 points apart, far from the page's
  // corner, stacked under another page's row in one sheet: its row and
  // column start elsewhere in the sheet, which must not turn into leading
  // line feeds and blanks.
  PageModelBuilder lines;
  AddLine(lines, 300, 12, {{"side", 400, 30}});
  AddLine(lines, 327, 12, {{"note", 400, 30}});
  ASSERT_TRUE(WriteBlockUnderARow(lines));
  EXPECT_EQ(RunTexts(SpooledText(record_.sharedStrings)),
            (std::vector<std::string>{"first", "side", "\n\n", "note"}));
}

// The row height in points of row `row` of the sheet text.
float RowHeightIn(const std::string& sheet, int row) {
  const std::string start = "<row r=\"" + std::to_string(row) + "\"";
  const size_t at = sheet.find(start);
  const size_t height = sheet.find(" ht=\"", at);
  if (at == std::string::npos || height == std::string::npos) return -1;
  return std::stof(sheet.substr(height + 5));
}

TEST_F(WorksheetTest, ACellOfSeveralLinesWrapsAndItsRowShowsAllOfIt) {
  // Eight lines of 150 points (a word of 30 letters, as wide on the page as
  // the tests' measure makes it), set 2 points apart: one text once joined,
  // far wider than any column.
  PageModelBuilder lines;
  const std::string word(30, 'w');
  for (int k = 0; k < 8; ++k) AddLine(lines, 300.0f + 14.0f * k, 12, {{word, 400, 150}});
  ASSERT_TRUE(WriteBlockUnderARow(lines));
  const std::string sheet = Sheet(1);
  // The one-line cell keeps its style without wrapping and its row; the
  // cell of eight lines takes a style that wraps, and its row at least the
  // eight lines of 10-point text it had on the page (not the 27 points of
  // a row of single lines), within what a workbook holds.
  ASSERT_EQ(record_.cellStyles.size(), 2u);
  EXPECT_FALSE(record_.cellStyles[0].format.alignment.wrapText);
  EXPECT_TRUE(record_.cellStyles[1].format.alignment.wrapText);
  EXPECT_NE(sheet.find("<c r=\"A3\" s=\"3\" t=\"s\">"), std::string::npos) << sheet;
  EXPECT_FLOAT_EQ(RowHeightIn(sheet, 1), 13.5f);
  EXPECT_GE(RowHeightIn(sheet, 3), 8 * 12.0f);
  EXPECT_LE(RowHeightIn(sheet, 3), 409.0f);
}

// Six lines of one 8-letter word each (40 points with the tests' measure at
// the workbook's 10 points, 41.2 with the reader's margin; a blank is 5.15)
// wrap in the width column A has once the sheet is complete: a row above
// made 170 points wide makes it a column of 29.14 units (176.7 points
// shown), three words to a line; alone, the block's own 40 points make it
// 10.06 units (58.4 points), one word to a line. A line takes 12.5 points,
// plus 4 of padding.
TEST_F(WorksheetTest, AWrappedCellsRowTakesTheLinesOfItsColumnsFinalWidth) {
  const struct {
    const char* name;
    float rowAboveWidth;
    int lines;
  } cases[] = {{"a wider row above", 170, 2}, {"the block's own width", 30, 6}};
  int sheetNumber = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ++sheetNumber;
    PageModelBuilder before;
    AddLine(before, 100, 12, {{"wide", 0, c.rowAboveWidth}});
    PageModelBuilder lines;
    for (int k = 0; k < 6; ++k) AddLine(lines, 300.0f + 14.0f * k, 12, {{"abcdefgh", 400, 40}});
    PageModelBuilder empty;
    nsPDFData::CTextPage& page = Keep(empty);
    AddFloatingBlock(page, Keep(lines));
    SheetStreamB stream(record_, sheetNumber);
    ASSERT_TRUE(stream.Add(BuildPageTable(before)));
    ASSERT_TRUE(stream.Add(BuildPageTable(page)));
    ASSERT_TRUE(stream.Close());
    const std::string sheet = Sheet(sheetNumber);
    EXPECT_FLOAT_EQ(RowHeightIn(sheet, 3), static_cast<float>(c.lines) * 12.5f + 4) << sheet;
    // The rows of one line keep their own heights.
    EXPECT_FLOAT_EQ(RowHeightIn(sheet, 1), 13.5f);
    EXPECT_FLOAT_EQ(RowHeightIn(sheet, 2), 13.5f);
  }
}

// The row measures the blanks the cell's entry writes: two lines of two
// 8-letter words set 80 points apart (20 blanks of the page's 4-point unit)
// in the 176.7 points column A has under a 170-point row. Written, the wide
// gaps leave room for one word on the first line and put the last word on
// a third: 3 lines of 12.5 points plus 4 of padding (a blank per word would
// have fitted them in 2).
TEST_F(WorksheetTest, AWrappedCellsRowMeasuresTheBlanksItsEntryWrites) {
  PageModelBuilder before;
  AddLine(before, 100, 12, {{"wide", 0, 170}});
  PageModelBuilder lines;
  for (int k = 0; k < 2; ++k)
    AddLine(lines, 300.0f + 14.0f * k, 12, {{"abcdefgh", 400, 40}, {"abcdefgh", 520, 40}});
  PageModelBuilder empty;
  nsPDFData::CTextPage& page = Keep(empty);
  AddFloatingBlock(page, Keep(lines));
  SheetStreamB stream(record_, 1);
  ASSERT_TRUE(stream.Add(BuildPageTable(before)));
  ASSERT_TRUE(stream.Add(BuildPageTable(page)));
  ASSERT_TRUE(stream.Close());
  const std::string blanks(20, ' ');
  EXPECT_EQ(RunTexts(SpooledText(record_.sharedStrings)).back(),
            "abcdefgh" + blanks + "abcdefgh abcdefgh" + blanks + "abcdefgh");
  EXPECT_FLOAT_EQ(RowHeightIn(Sheet(1), 3), 3 * 12.5f + 4) << Sheet(1);
}

// The width in character units of column `column` (1-based) of the sheet
// text.
float ColumnWidthIn(const std::string& sheet, int column) {
  const std::string number = std::to_string(column);
  const size_t at = sheet.find("<col min=\"" + number + "\" max=\"" + number + "\"");
  const size_t width = sheet.find(" width=\"", at);
  if (at == std::string::npos || width == std::string::npos) return -1;
  return std::stof(sheet.substr(width + 8));
}

// A word of a wrapped cell that is narrow on the page (20 letters in 40
// points) but 103 points wide as the reader shows it (the tests' measure at
// the workbook's 10 points, with the reader's margin) widens its column
// until it fits on a line: a reader breaks a word that does not fit inside
// it ("2.12.200" over "9"). Measured from the page alone the column would
// be 10.06 units, 58 points shown.
TEST_F(WorksheetTest, AWrappedCellsColumnFitsItsWidestWord) {
  PageModelBuilder lines;
  AddLine(lines, 300, 12, {{std::string(20, 'w'), 400, 40}});
  AddLine(lines, 314, 12, {{"to", 400, 8}});
  ASSERT_TRUE(WriteBlockUnderARow(lines));
  const std::string sheet = Sheet(1);
  // 6.2 points shown per unit, less 4 of padding.
  EXPECT_GE(ColumnWidthIn(sheet, 1) * 6.2f - 4.0f, 103.0f) << sheet;
  EXPECT_FLOAT_EQ(RowHeightIn(sheet, 3), 12.5f + 4) << sheet;
}

// A line of text under a table of four columns (a note, 200 points on the
// page) with nothing right of it runs on over the empty cells in a reader:
// its column is widened only as far as the columns it runs over leave it
// short. Over B, C and D (8.38, 8.38 and the last column's 10.06 units,
// 188 points) it needs nothing of A; a word in D ends the run at C, so A
// takes the 83 points B and C leave short (11.82 units). A number never
// runs on in a reader (it shows "###"): its column takes its whole width,
// up to an inner column's 25.14 units.
TEST_F(WorksheetTest, ATextBesideEmptyCellsRunsOnOverThemInsteadOfWideningItsColumn) {
  const struct {
    const char* name;
    std::vector<WordAt> lastRow;
    float columnA;
  } cases[] = {
      {"runs over every column", {{"Note", 0, 200}}, 8.38f},
      {"runs up to a cell", {{"Note", 0, 200}, {"x", 300, 10}}, (200 - 2 * 8.38f * 7) / 7},
      {"a number", {{"1234567", 0, 200}, {"x", 300, 10}}, 25.14f},
  };
  int sheetNumber = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ++sheetNumber;
    PageModelBuilder builder;
    for (float y : {100.0f, 120.0f}) {
      AddLine(builder, y, 12,
              {{"alpha", 0, 30}, {"beta", 100, 30}, {"gamma", 200, 30}, {"delta", 300, 30}});
    }
    AddLine(builder, 140, 12, c.lastRow);
    SheetStreamB stream(record_, sheetNumber);
    ASSERT_TRUE(stream.Add(BuildPageTable(builder)));
    ASSERT_TRUE(stream.Close());
    const std::string sheet = Sheet(sheetNumber);
    EXPECT_NEAR(ColumnWidthIn(sheet, 1), c.columnA, 0.01f) << sheet;
    EXPECT_NEAR(ColumnWidthIn(sheet, 2), 8.38f, 0.01f) << sheet;
  }
}

// A cell of one line set narrow on the page (20 letters in 40 points) is
// 103 points wide as the reader shows it (the tests' measure at the
// workbook's 10 points, with the reader's margin): its column fits it, so
// that the reader does not cut it at the next cell.
TEST_F(WorksheetTest, AOneLineCellsColumnShowsItWhole) {
  PageModelBuilder builder;
  AddLine(builder, 100, 12, {{std::string(20, 'w'), 0, 40}, {"b", 100, 10}});
  AddLine(builder, 120, 12, {{"a", 0, 10}, {"b", 100, 10}});
  SheetStreamB stream(record_, 1);
  ASSERT_TRUE(stream.Add(BuildPageTable(builder)));
  ASSERT_TRUE(stream.Close());
  const std::string sheet = Sheet(1);
  // 6.2 points shown per unit, less 4 of padding.
  EXPECT_GE(ColumnWidthIn(sheet, 1) * 6.2f - 4.0f, 103.0f) << sheet;
}

// Line feeds start a line anew (a gap of one feed, no empty line; the first
// word's feeds are empty lines above it), and a word wider than its column
// is broken over the lines it takes; a row never passes 409 points.
TEST(WrappedRowHeightTest, CountsLineFeedsAndBreaksLongWords) {
  auto height = [](std::vector<WrappedWordB> words, float rowHeight = kMinRowHeightB) {
    WrappedTextB text;
    text.lineHeight = 10;
    text.words = std::move(words);
    // 20 units: 120 points of text.
    return WrappedRowHeightB(rowHeight, text, 20);
  };
  EXPECT_FLOAT_EQ(height({{5, 50, 0}, {5, 50, 0}}), 14);          // one line
  EXPECT_FLOAT_EQ(height({{5, 50, 0}, {5, 50, 0}, {5, 50, 0}}), 24);
  EXPECT_FLOAT_EQ(height({{5, 50, 0}, {5, 50, 1}}), 24);          // a feed
  EXPECT_FLOAT_EQ(height({{5, 50, 0}, {5, 50, 3}}), 44);          // two empty lines
  EXPECT_FLOAT_EQ(height({{5, 50, 2}}), 34);                       // two lines above
  EXPECT_FLOAT_EQ(height({{5, 250, 0}, {5, 10, 0}}), 34);         // 3 lines, then fits
  EXPECT_FLOAT_EQ(height({{5, 50, 0}}, 27), 27);                   // a taller row stays
  EXPECT_FLOAT_EQ(height({{5, 50, 100}}), 409);
}

TEST_F(WorksheetTest, APlainTextCellsLookIsItsStylesAndARichCellKeepsItsRuns) {
  PageModelBuilder builder;
  AddLine(builder, 100, 12, {{"Arial", 0, 30}, {"Courier", 200, 40}});
  AddLine(builder, 130, 12, {{"mixed", 0, 30}, {"fonts", 31, 30}});
  CTable& table = BuildPageTable(builder);
  nsPDFData::CTextPage& page = *pages_.back().page;
  FirstLine(page).words[1]->attributes.fontFamily = u"Courier New";
  auto& second = dynamic_cast<nsPDFData::CTextLine&>(
      *dynamic_cast<nsPDFData::CTextLine&>(*page.textObjects.at(1)).children.at(0));
  dynamic_cast<nsPDFData::CTextLine&>(*second.children.at(0)).words[1]->attributes.fontFamily =
      u"Courier New";
  ASSERT_TRUE(WriteSheetXmlB(1, table, record_));
  const std::string sheet = Sheet(1);
  // Arial and Courier New cells: a style each, carrying the look; the cell
  // of both fonts: a style without a look, its entry in runs.
  ASSERT_EQ(record_.cellStyles.size(), 3u);
  EXPECT_EQ(record_.cellStyles[0].textLook->font, u"Arial");
  EXPECT_EQ(record_.cellStyles[1].textLook->font, u"Courier New");
  EXPECT_FALSE(record_.cellStyles[2].textLook.has_value());
  EXPECT_NE(sheet.find("<c r=\"A1\" s=\"2\" t=\"s\">"), std::string::npos) << sheet;
  EXPECT_NE(sheet.find("<c r=\"B1\" s=\"3\" t=\"s\">"), std::string::npos) << sheet;
  EXPECT_NE(sheet.find("<c r=\"A2\" s=\"4\" t=\"s\">"), std::string::npos) << sheet;
  EXPECT_EQ(RunTexts(SpooledText(record_.sharedStrings)),
            (std::vector<std::string>{"Arial", "Courier", "mixed", " fonts"}));
}

TEST_F(WorksheetTest, AMissingPackageFolderIsAFailure) {
  RemoveXlsxPackageFolder(record_.package);
  PageModelBuilder builder;
  AddSampleRows(builder);
  EXPECT_FALSE(WriteSheetXmlB(1, BuildPageTable(builder), record_));
}

}  // namespace
