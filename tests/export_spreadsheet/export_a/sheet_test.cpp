/*
 * Checks the worksheet XML pieces of the first exporter: A1-style references, the three forms of a
 * cell element, merge and row elements, and the head, tail and relationships part of a sheet. The
 * sheet-level tests set an in-memory writer's row count, table column widths, line column widths
 * and hyperlinks, then read attributes back out of the generated text with AttributeValues. The
 * head goes before the sheet data and the tail after it.
 */
#include "export/spreadsheet/export_a/sheet.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "export_spreadsheet/export_a/checks.h"
#include "export_spreadsheet/workbook/package_checks.h"
#include "model/text_routines.h"

using sheetmill_test::AttributeValues;
using sheetmill_test::InMemoryXlsxWriter;

namespace {

TEST(ExportASheetTest, CellReferencesUseTheColumnLetters) {
  struct Case {
    int row;
    int column;
    const char* reference;
  };
  // Column letters count in base 26 without a zero digit. 26 is Z, 27 is AA, 52 = 1*26 + 26 is AZ,
  // 53 is BA, 702 = 26*26 + 26 is ZZ, and 703 is AAA.
  const Case cases[] = {{7, 3, "C7"},   {1, 26, "Z1"},   {1, 27, "AA1"},    {2, 52, "AZ2"},
                        {2, 53, "BA2"}, {9, 702, "ZZ9"}, {10, 703, "AAA10"}};
  for (const Case& c : cases) {
    EXPECT_EQ(WideToUtf8(CellReference(c.row, c.column)), c.reference);
  }
}

TEST(ExportASheetTest, CellsTakeOneOfThreeForms) {
  // The arguments are a string index, row, column and style, then whether the value is a number,
  // then the value. An index of -1 with no number gives an empty styled cell, a number gives <v>
  // with no type, and otherwise the index becomes a shared-string value with t="s".
  EXPECT_EQ(CellXmlA(-1, 6, 2, 4, false, u""), "<c r=\"B6\" s=\"4\"/>");
  EXPECT_EQ(CellXmlA(3, 1, 1, 0, true, u"12.5"), "<c r=\"A1\" s=\"0\"><v>12.5</v></c>");
  EXPECT_EQ(CellXmlA(3, 1, 1, 0, false, u""),
            "<c r=\"A1\" s=\"0\" t=\"s\"><v>3</v></c>");
  // Rows 5 to 6 in column 2 give the range B5:B6.
  EXPECT_EQ(WideToUtf8(MergeCellXmlA(5, 6, 2, 2)), "<mergeCell ref=\"B5:B6\"/>");
  // The longest numbers and reference there are, appended after what was.
  std::string cells = "<c/>";
  // The extreme values are appended after existing text without truncation, and a negative style
  // is printed as it stands.
  AppendCellXmlA(cells, INT32_MAX, INT32_MAX, INT32_MAX, INT32_MIN, false, u"");
  EXPECT_EQ(cells, "<c/><c r=\"" + WideToUtf8(CellReference(INT32_MAX, INT32_MAX)) +
                       "\" s=\"-2147483648\" t=\"s\"><v>2147483647</v></c>");
}

TEST(ExportASheetTest, RowHeightsStayWithinWhatAWorkbookAccepts) {
  // The first argument fills spans as 1:3, the second is the row number, and the height is printed
  // with three decimals. A height of 900 is capped at 409.5, -3 is raised to 0, and NaN falls back
  // to the default 13.5.
  EXPECT_EQ(RowStartXmlA(3, 4, 25),
            "<row r=\"4\" spans=\"1:3\" ht=\"25.000\" customHeight=\"1\"></row>");
  EXPECT_EQ(AttributeValues(RowStartXmlA(1, 1, 900), "ht"),
            std::vector<std::string>{"409.500"});
  EXPECT_EQ(AttributeValues(RowStartXmlA(1, 1, -3), "ht"),
            std::vector<std::string>{"0.000"});
  EXPECT_EQ(AttributeValues(RowStartXmlA(1, 1, NAN), "ht"),
            std::vector<std::string>{"13.500"});
}

TEST(ExportASheetTest, TheHeadAndTailOfASheetWithoutRowsAndOnlySheetOneIsSelected) {
  const auto writer = InMemoryXlsxWriter(false);
  // The sheet data goes between the two (WriteWorksheetPartA).
  const std::string second =
      WideToUtf8(SheetHeadA(*writer, 2)) + "|" + WideToUtf8(SheetTailA(*writer));
  // With no rows set, the dimension is A1, and sheet 2 carries no tabSelected attribute.
  EXPECT_EQ(second,
            "<dimension ref=\"A1\"/><sheetViews><sheetView workbookViewId=\"0\"></sheetView>"
            "</sheetViews><sheetFormatPr defaultRowHeight=\"13.5\"/>|"
            "<phoneticPr fontId=\"0\" type=\"noConversion\"/><pageMargins left=\"0.7\" "
            "right=\"0.7\" top=\"0.75\" bottom=\"0.75\" header=\"0.3\" footer=\"0.3\"/>"
            "<pageSetup paperSize=\"9\" orientation=\"portrait\" horizontalDpi=\"200\" "
            "verticalDpi=\"200\" r:id=\"rId1\"/>");
  const std::string first = WideToUtf8(SheetHeadA(*writer, 1));
  EXPECT_EQ(AttributeValues(first, "tabSelected"), std::vector<std::string>{"1"});
}

TEST(ExportASheetTest, TheUsedRangeOfASheetOfLinesReachesItsLastRow) {
  // Lines of text only: no column is sized, every line a cell in column A.
  const auto writer = InMemoryXlsxWriter(false);
  // The lambda rebuilds the head on each call, so it reflects the rowCount set just before.
  const auto range = [&] { return AttributeValues(WideToUtf8(SheetHeadA(*writer, 1)), "ref"); };
  writer->rowCount = 1;
  EXPECT_EQ(range(), std::vector<std::string>{"A1"});
  writer->rowCount = 40;
  EXPECT_EQ(range(), std::vector<std::string>{"A1:A40"});
}

TEST(ExportASheetTest, DimensionAndColumnsFollowTheSheetsTables) {
  const auto writer = InMemoryXlsxWriter(false);
  writer->rowCount = 3;
  writer->columnWidths = {55, 2000, -4};
  const std::string body = WideToUtf8(SheetHeadA(*writer, 1));
  // Three widths and three rows give A1:C3. Widths convert at 5.5 points per character, so 55 is
  // 10, and they are clamped to 1..255: 2000 becomes 255 and -4 becomes 1.
  EXPECT_EQ(AttributeValues(body, "ref"), std::vector<std::string>{"A1:C3"});
  // 55 points are 10 characters; widths are kept within 1..255 characters.
  EXPECT_EQ(AttributeValues(body, "width"),
            (std::vector<std::string>{"10.000", "255.000", "1.000"}));
  EXPECT_NE(body.find("<selection activeCell=\"A1\" sqref=\"A1\"/>"), std::string::npos);

  writer->rowCount = 1;
  writer->columnWidths = {40};
  // One row and one 40-point column still report the range A1:B2.
  EXPECT_EQ(AttributeValues(WideToUtf8(SheetHeadA(*writer, 1)), "ref"),
            std::vector<std::string>{"A1:B2"});
}

// Rows of lines side by side size only the columns no table reaches.
TEST(ExportASheetTest, LineColumnsTakeTheWidthsNoTableGave) {
  const auto writer = InMemoryXlsxWriter(false);
  writer->rowCount = 3;
  writer->lineColumnWidths = {110, 165, 55};
  std::string body = WideToUtf8(SheetHeadA(*writer, 1));
  // Line columns convert the same way: 110, 165 and 55 points become 20, 30 and 10 characters.
  EXPECT_EQ(AttributeValues(body, "width"),
            (std::vector<std::string>{"20.000", "30.000", "10.000"}));
  writer->columnWidths = {55};
  body = WideToUtf8(SheetHeadA(*writer, 1));
  EXPECT_EQ(AttributeValues(body, "ref"), std::vector<std::string>{"A1:C3"});
  // The table's 55-point width takes column A, the line widths stay on B and C, and the range
  // still reaches C.
  EXPECT_EQ(AttributeValues(body, "width"),
            (std::vector<std::string>{"10.000", "30.000", "10.000"}));
}

TEST(ExportASheetTest, HyperlinksAreNumberedBeforeThePrinterSettings) {
  const auto writer = InMemoryXlsxWriter(true);
  writer->rowCount = 2;
  writer->hyperlinks = {{u"A1", u"http://example.com/?a=1&b=\"2\""}, {u"B2", u"mailto:x@y.z"}};
  const std::string body = WideToUtf8(SheetTailA(*writer));
  // Hyperlinks take rId1 and rId2 in order, and the printer settings take the next id, rId3.
  EXPECT_NE(body.find("<hyperlinks><hyperlink ref=\"A1\" r:id=\"rId1\"/><hyperlink ref=\"B2\" "
                      "r:id=\"rId2\"/></hyperlinks>"),
            std::string::npos);
  EXPECT_EQ(AttributeValues(body, "r:id"), (std::vector<std::string>{"rId1", "rId2", "rId3"}));
  const std::string relationships = WideToUtf8(SheetRelsA(*writer));
  // Targets are XML-escaped in the relationships part. Only the two hyperlinks are marked
  // External.
  EXPECT_EQ(AttributeValues(relationships, "Target"),
            (std::vector<std::string>{"http://example.com/?a=1&amp;b=&quot;2&quot;", "mailto:x@y.z",
                                      "../printerSettings/printerSettings1.bin"}));
  EXPECT_EQ(AttributeValues(relationships, "Id"),
            (std::vector<std::string>{"rId1", "rId2", "rId3"}));
  EXPECT_EQ(AttributeValues(relationships, "TargetMode"),
            (std::vector<std::string>{"External", "External"}));
}

}  // namespace
