#pragma once
// Helpers of export B's tests: page models of lines of words, reading a
// rebuilt table by grid position, checking its invariants and the workbooks,
// and starting each test from a clean export state.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "export/spreadsheet/export_b/state.h"
#include "export/spreadsheet/table_rebuild/cell_model.h"
#include "support/model/page_model_builder.h"

namespace sheetmill_test {

// A word of a line: its text (UTF-8), left edge and width in points.
struct WordAt {
  std::string text;
  float x = 0;
  float width = 0;
};

// A new block holding one line of the words, all with the line's top and
// height, in Arial of the given size.
void AddLine(testsupport::PageModelBuilder& builder, float y, float height,
             const std::vector<WordAt>& words, float size = 10);

// A page of one such line.
testsupport::BuiltPage OneLinePage(float y, float height, const std::vector<WordAt>& words,
                                   float size = 10);

// The first line of the page's first block.
nsPDFData::CTextLine& FirstLine(const nsPDFData::CTextPage& page);

// Moves every line of `source` into one paragraph of a new floating block of
// `page` (block -> paragraph -> lines), and returns the block.
nsPDFData::CTextLine& AddFloatingBlock(nsPDFData::CTextPage& page, nsPDFData::CTextPage& source);

// What grid position (r, c) (1-based) holds: the words of its cell's
// content joined by blanks, "-1" for an empty position, "-2" for a filler,
// "?" outside the grid.
std::string PositionText(const nsPDFData::CTable& table, size_t row, size_t column);

// Every grid position as PositionText gives it ("-1" for an empty one; the
// lines of a joined cell separated by " / ").
using Grid = std::vector<std::vector<std::string>>;
Grid GridTexts(const nsPDFData::CTable& table);

// The grid position (1-based row and column) of the cell whose text is
// `text` (as PositionText gives it), with its last column; all 0 when there
// is none.
struct Placed {
  int row = 0;
  int column = 0;
  int lastColumn = 0;
  bool operator==(const Placed&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Placed& placed);
Placed PlaceOf(const nsPDFData::CTable& table, const std::string& text);

// The text of every "t" element in shared-string entries (UTF-8): the text
// of each run, or of a plain entry, in order.
std::vector<std::string> RunTexts(const std::string& entries);

// Checks the invariants of a table export B built: a rectangular grid of
// `rows` x `columns`, row and column boundaries one more than that and
// non-decreasing, every cell named by exactly the one entry at its start,
// end equal to start, and `cellCount` cells.
void ExpectWellFormedTable(const nsPDFData::CTable& table, size_t rows, size_t columns,
                           size_t cellCount);

// Every sheet of a workbook as openpyxl reads it: "[name]", then one line
// per row with the cell values joined by "|" (an empty cell as nothing);
// the error text when openpyxl cannot open the workbook.
std::string WorkbookValues(const std::filesystem::path& xlsx);

// How openpyxl shows the text of each cell with a value, sheet by sheet:
// its value and its style's font (the look of a plain text; a cell whose
// text is in rich runs shows the workbook's default font).
struct CellLook {
  std::string value;
  bool bold = false;
  int size = 0;
  std::string colour;  // "auto", an ARGB text, or empty for none
};
std::vector<CellLook> WorkbookCellLooks(const std::filesystem::path& xlsx);

// The workbook passes `unzip -t`, and every XML part of it, unpacked into
// `folder`, passes `xmllint --noout`; at least `minimumParts` were checked.
void ExpectWellFormedWorkbook(const std::filesystem::path& xlsx,
                              const std::filesystem::path& folder, size_t minimumParts);

// Empties the rebuilt tables (tables, line pieces) before and after a test,
// and sets the shared measure to the fake one.
class ExportBStateTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The table rebuilt from the page rectangle of a page.
  nsPDFData::CTable& BuildPageTable(nsPDFData::CTextPage& page);
  // The same for the builder's page, kept as long as the test.
  nsPDFData::CTable& BuildPageTable(testsupport::PageModelBuilder& builder);
  // Finishes the builder's page and keeps it as long as the test.
  nsPDFData::CTextPage& Keep(testsupport::PageModelBuilder& builder);

  std::vector<testsupport::BuiltPage> pages_;
};

// An ExportBStateTest whose record has its package folder ready (the
// template copied), removed after the test.
class ExportBPackageTest : public ExportBStateTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The text of sheet part k of the package.
  std::string Sheet(int k) const;

  CStructureTableExport record_;
};

}  // namespace sheetmill_test
