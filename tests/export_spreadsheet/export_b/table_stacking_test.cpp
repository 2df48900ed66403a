// One-sheet mode stacks the pages' tables as they come, into the one CSV
// file (CsvSheetStreamB) and into worksheets (SheetStreamB), which also
// carry on over a following sheet what passes a sheet's rows or columns.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "export/spreadsheet/export_b/csv.h"
#include "export/spreadsheet/export_b/sheet_stream.h"
#include "export/spreadsheet/table_rebuild/table_builder.h"
#include "export_spreadsheet/export_b/checks.h"
#include "export_spreadsheet/workbook/package_checks.h"
#include "platform/folders.h"
#include "platform/temp_folder.h"
#include "support/model/page_model_builder.h"

using nsPDFData::CTable;
using namespace sheetmill_test;

namespace {

class TableStackingTest : public ExportBPackageTest {
 protected:

  // A page's table from lines of words, one line per entry, 20 points apart.
  CTable* PageTable(const std::vector<std::vector<WordAt>>& lines) {
    testsupport::PageModelBuilder builder;
    float y = 100;
    for (const auto& words : lines) {
      AddLine(builder, y, 12, words);
      y += 20;
    }
    return &BuildPageTable(builder);
  }

  // A table of one column holding the given texts, a row each.
  CTable* ColumnTable(const std::vector<std::string>& texts) {
    std::vector<std::vector<WordAt>> lines;
    for (const std::string& text : texts) lines.push_back({{text, 0, 40}});
    return PageTable(lines);
  }

  // The one CSV file of the tables, without its byte-order mark.
  std::string StackedCsv(const std::vector<CTable*>& tables) {
    CsvSheetStreamB stream(record_.WorkFolder());
    for (const CTable* table : tables) stream.Add(*table);
    const std::filesystem::path file = record_.WorkFolder() / "sheet.csv";
    EXPECT_TRUE(stream.Write(file));
    const std::string text = ReadText(file);
    return text.rfind("\xEF\xBB\xBF", 0) == 0 ? text.substr(3) : "no byte-order mark: " + text;
  }
};

// The value of the cell at `reference` in a sheet part ("" when absent).
std::string CellValue(const std::string& sheet, const std::string& reference) {
  const size_t cell = sheet.find("<c r=\"" + reference + "\"");
  if (cell == std::string::npos) return "";
  const size_t end = sheet.find("</c>", cell);
  const size_t value = sheet.find("<v>", cell);
  if (value == std::string::npos || value > end) return "";
  return sheet.substr(value + 3, sheet.find("</v>", value) - value - 3);
}

std::string Dimension(const std::string& sheet) {
  const size_t at = sheet.find("<dimension ref=\"");
  if (at == std::string::npos) return "";
  return sheet.substr(at + 16, sheet.find('"', at + 16) - at - 16);
}

TEST_F(TableStackingTest, TablesStackWithASeparatorRowOnceRowsPrecedeThem) {
  const std::vector<CTable*> tables = {ColumnTable({"a1", "a2"}), PageTable({}),
                                       ColumnTable({"c1", "c2", "c3"})};
  // A separator after the first table and after the blank one.
  EXPECT_EQ(StackedCsv(tables), "\"a1\",\n\"a2\",\n,\n,\n\"c1\",\n\"c2\",\n\"c3\",\n");

  SheetStreamB stream(record_, 1);
  for (const CTable* table : tables) ASSERT_TRUE(stream.Add(*table));
  ASSERT_TRUE(stream.Close());
  const std::string sheet = Sheet(1);
  EXPECT_EQ(Dimension(sheet), "A1:A7");
  EXPECT_NE(sheet.find("<row r=\"3\" spans=\"1:1\" ht=\"13.500\" customHeight=\"1\">"
                      "\n\t\t\t<c r=\"A3\" s=\"0\"/>\n\t\t</row>"),
            std::string::npos)
      << sheet;
  EXPECT_NE(sheet.find("<c r=\"A4\" s=\"0\"/>"), std::string::npos);
  EXPECT_EQ(CellValue(sheet, "A5"), "2");  // c1: the third shared string
}

TEST_F(TableStackingTest, RowsAreAsWideAsTheWidestTableWithFillersRightOfNarrowerOnes) {
  const std::vector<CTable*> tables = {
      PageTable({{{"a", 0, 40}, {"b", 100, 20}}}),
      PageTable({{{"c", 10, 55}, {"d", 100, 10}, {"e", 200, 10}, {"f", 300, 10}}}),
  };
  EXPECT_EQ(StackedCsv(tables), "\"a\",\"b\",,,\n,,,,\n\"c\",\"d\",\"e\",\"f\",\n");

  ASSERT_EQ(WriteSheetXmlB(1, *tables[0], record_), 1);  // a sheet of its own first
  SheetStreamB stream(record_, 2);
  for (const CTable* table : tables) ASSERT_TRUE(stream.Add(*table));
  ASSERT_TRUE(stream.Close());
  const std::string sheet = Sheet(2);
  EXPECT_EQ(Dimension(sheet), "A1:D3");
  EXPECT_NE(sheet.find("<c r=\"C1\" s=\"0\"/>\n\t\t\t<c r=\"D1\" s=\"0\"/>\n\t\t</row>"),
            std::string::npos)
      << sheet;
  // Only the first sheet of the workbook is shown selected.
  EXPECT_EQ(sheet.find("tabSelected"), std::string::npos);
  EXPECT_NE(Sheet(1).find("tabSelected=\"1\""), std::string::npos);
}

TEST_F(TableStackingTest, EmptyPagesAddNothingBeforeTheFirstRows) {
  EXPECT_EQ(StackedCsv({PageTable({}), PageTable({})}), "\"\"");
  EXPECT_EQ(StackedCsv({}), "\"\"");
  // A blank first page: no row and no separator before the next page.
  EXPECT_EQ(StackedCsv({PageTable({}), PageTable({{{"x", 0, 40}, {"y", 100, 20}}, {{"z", 0, 40}}})}),
            "\"x\",\"y\",\n\"z\",,\n");

  SheetStreamB stream(record_, 1);
  ASSERT_TRUE(stream.Add(*PageTable({})));
  ASSERT_TRUE(stream.Close());
  EXPECT_EQ(Dimension(Sheet(1)), "A1");  // the sheet of a table without cells
  EXPECT_NE(Sheet(1).find("<sheetData/>"), std::string::npos);
}

TEST_F(TableStackingTest, WhatPassesASheetsRowsOrColumnsGoesOnOnTheFollowingSheets) {
  record_.sheetLimits = {4, 2};
  SheetStreamB stream(record_, 1);
  // Two rows of three columns: columns A and B on sheet 1, C beside them on
  // sheet 2. Three more rows would pass row 4 (with the separator): they
  // start sheet 3. Nine rows would pass it too: they start sheet 4 and go
  // on over sheets 5 and 6.
  ASSERT_TRUE(stream.Add(*PageTable({{{"a", 0, 20}, {"b", 100, 20}, {"c", 200, 20}},
                                     {{"d", 0, 20}, {"e", 100, 20}, {"f", 200, 20}}})));
  ASSERT_TRUE(stream.Add(*ColumnTable({"g", "h", "i"})));
  ASSERT_TRUE(stream.Add(*ColumnTable({"1", "2", "3", "4", "5", "6", "7", "8", "9"})));
  ASSERT_TRUE(stream.Close());
  EXPECT_EQ(stream.WrittenSheets(),
            (std::vector<SheetStartB>{SheetStartB::First, SheetStartB::MoreColumns,
                                      SheetStartB::MoreRows, SheetStartB::MoreRows,
                                      SheetStartB::MoreRows, SheetStartB::MoreRows}));
  struct Expected {
    const char* dimension;
    std::vector<std::pair<const char*, const char*>> cells;  // reference, value
  };
  // Texts by their shared-string index (a is 0), numbers by their value.
  const Expected sheets[] = {
      {"A1:B2", {{"A1", "0"}, {"B1", "1"}, {"A2", "3"}, {"B2", "4"}}},
      {"A1:A2", {{"A1", "2"}, {"A2", "5"}}},
      {"A1:A3", {{"A1", "6"}, {"A3", "8"}}},
      {"A1:A4", {{"A1", "1"}, {"A4", "4"}}},
      {"A1:A4", {{"A1", "5"}, {"A4", "8"}}},
      {"A1:A1", {{"A1", "9"}}},
  };
  for (int k = 1; k <= 6; ++k) {
    SCOPED_TRACE(k);
    const std::string sheet = Sheet(k);
    EXPECT_EQ(Dimension(sheet), sheets[k - 1].dimension);
    for (const auto& [reference, value] : sheets[k - 1].cells)
      EXPECT_EQ(CellValue(sheet, reference), value) << reference;
  }
}

}  // namespace
