/*
 * Shared helpers for the second exporter's tests. They build one-line pages and floating blocks
 * from the page-model builder and read a rebuilt table back as a grid of texts. They also pull run
 * texts out of XML, check the shape of tables and workbook packages, and read a written workbook's
 * values and fonts through an openpyxl script. The fixtures clear the global rebuilt-table list
 * and reset the export state around each test and install the fake text measure. The package
 * fixture also prepares and removes an xlsx package folder.
 */
#include "export_spreadsheet/export_b/checks.h"

#include <algorithm>
#include <cstdlib>
#include <set>
#include <sstream>
#include <utility>
#include <vector>

#include "export/spreadsheet/table_rebuild/rebuilt_tables.h"
#include "export/spreadsheet/table_rebuild/table_builder.h"
#include "export_spreadsheet/workbook/package_checks.h"
#include "model/geometry.h"
#include "model/text_routines.h"
#include "platform/folders.h"
#include "platform/shared_text_measure.h"
#include "support/fake_measure.h"
#include "support/model/page_model_summary.h"

namespace sheetmill_test {

// Each call opens a new block, paragraph and line, so several calls give several blocks. All words
// share the line's y, height and font size.
void AddLine(testsupport::PageModelBuilder& builder, float y, float height,
             const std::vector<WordAt>& words, float size) {
  builder.Block().Paragraph().Line();
  for (const WordAt& word : words) {
    testsupport::WordSpec spec;
    spec.text = word.text;
    spec.box = {word.x, y, word.width, height};
    spec.size = size;
    builder.Word(spec);
  }
}

testsupport::BuiltPage OneLinePage(float y, float height, const std::vector<WordAt>& words,
                                   float size) {
  testsupport::PageModelBuilder builder;
  AddLine(builder, y, height, words, size);
  return builder.Finish();
}

// Follows the first child at each level. at() throws on an empty level, and the reference
// dynamic_cast throws std::bad_cast if a child is not a CTextLine.
nsPDFData::CTextLine& FirstLine(const nsPDFData::CTextPage& page) {
  auto& block = dynamic_cast<nsPDFData::CTextLine&>(*page.textObjects.at(0));
  auto& paragraph = dynamic_cast<nsPDFData::CTextLine&>(*block.children.at(0));
  return dynamic_cast<nsPDFData::CTextLine&>(*paragraph.children.at(0));
}

// Moves every line of every paragraph of the source page into one new paragraph and leaves the
// source with no text objects. The block goes to the page's floating blocks, and the returned
// reference stays valid while the page owns that block.
nsPDFData::CTextLine& AddFloatingBlock(nsPDFData::CTextPage& page, nsPDFData::CTextPage& source) {
  auto paragraph = std::make_unique<nsPDFData::CTextLine>(nsPDFData::kKindParagraph);
  for (auto& object : source.textObjects) {
    auto& block = dynamic_cast<nsPDFData::CTextLine&>(*object);
    for (auto& child : block.children) {
      auto& sourceParagraph = dynamic_cast<nsPDFData::CTextLine&>(*child);
      for (auto& line : sourceParagraph.children) {
        // The first line's box is taken as it is, so the paragraph's default starting box never
        // enters the union.
        paragraph->box = paragraph->children.empty() ? line->box : UnionRects(paragraph->box, line->box);
        paragraph->children.push_back(std::move(line));
      }
    }
  }
  // The moved-from line pointers are empty, so the source's blocks are cleared rather than kept as
  // hollow shells.
  source.textObjects.clear();
  auto floating = std::make_unique<FloatingBlock>();
  floating->block = std::make_unique<nsPDFData::CTextLine>(nsPDFData::kKindBlock);
  // The floating block and its inner block both take the paragraph's box.
  floating->block->box = floating->box = paragraph->box;
  floating->block->children.push_back(std::move(paragraph));
  nsPDFData::CTextLine& content = *floating->block;
  page.floatingBlocks.push_back(std::move(floating));
  return content;
}

// Row and column are 1-based, and a position outside the grid gives "?". A position numbered below
// 1 returns that number as text, so empty and spanned positions show their marker. A cell without
// content gives an empty string.
std::string PositionText(const nsPDFData::CTable& table, size_t row, size_t column) {
  if (row < 1 || row > table.grid.size() || column < 1 || column > table.grid[row - 1].size()) {
    return "?";
  }
  const nsPDFData::CExcelCell* entry = table.grid[row - 1][column - 1];
  if (entry->cellNumber < 1) return std::to_string(entry->cellNumber);
  const nsPDFData::CShowCell* cell = nsPDFData::CellAt(table, entry);
  if (!cell) return "?";
  return cell->content ? testsupport::LineText(*cell->content) : std::string();
}

Grid GridTexts(const nsPDFData::CTable& table) {
  Grid grid;
  for (size_t r = 1; r <= table.grid.size(); ++r) {
    grid.emplace_back();
    for (size_t c = 1; c <= table.grid[r - 1].size(); ++c) {
      grid.back().push_back(PositionText(table, r, c));
    }
  }
  return grid;
}

std::ostream& operator<<(std::ostream& out, const Placed& placed) {
  return out << "row " << placed.row << ", columns " << placed.column << "-" << placed.lastColumn;
}

// Scans in row order and returns the first position whose text matches. The result is that cell's
// start row, start column and end column, or a default Placed when nothing matches.
Placed PlaceOf(const nsPDFData::CTable& table, const std::string& text) {
  const Grid grid = GridTexts(table);
  for (size_t r = 0; r < grid.size(); ++r) {
    for (size_t c = 0; c < grid[r].size(); ++c) {
      if (grid[r][c] != text) continue;
      const nsPDFData::CShowCell* cell = nsPDFData::CellAt(table, table.grid[r][c]);
      return {cell->start.row, cell->start.column, cell->end.column};
    }
  }
  return {};
}

// Collects the text between each preserving <t> opening and the next </t>. The search resumes
// right after each opening.
std::vector<std::string> RunTexts(const std::string& text) {
  const std::string open = "<t xml:space=\"preserve\">";
  std::vector<std::string> runs;
  for (size_t at = text.find(open); at != std::string::npos; at = text.find(open, at)) {
    at += open.size();
    runs.push_back(text.substr(at, text.find("</t>", at) - at));
  }
  return runs;
}

// Checks that a table of R rows has R + 1 sorted row boundaries and likewise for columns, with
// zero rows giving none. Each numbered cell must appear exactly once, at its own start position,
// within one row and spanning right inside the grid.
void ExpectWellFormedTable(const nsPDFData::CTable& table, size_t rows, size_t columns,
                           size_t cellCount) {
  ASSERT_EQ(table.grid.size(), rows);
  EXPECT_EQ(table.rowBoundaries.size(), rows == 0 ? 0 : rows + 1);
  EXPECT_EQ(table.columnBoundaries.size(), columns == 0 ? 0 : columns + 1);
  EXPECT_TRUE(std::is_sorted(table.rowBoundaries.begin(), table.rowBoundaries.end()));
  EXPECT_TRUE(std::is_sorted(table.columnBoundaries.begin(), table.columnBoundaries.end()));
  ASSERT_EQ(table.cells.size(), cellCount);
  std::set<int> named;
  for (size_t r = 0; r < table.grid.size(); ++r) {
    ASSERT_EQ(table.grid[r].size(), columns) << "row " << r + 1;
    for (size_t c = 0; c < columns; ++c) {
      const int number = table.grid[r][c]->cellNumber;
      if (number < 1) continue;
      ASSERT_LE(static_cast<size_t>(number), table.cells.size());
      EXPECT_TRUE(named.insert(number).second) << "cell " << number << " named twice";
      const nsPDFData::CShowCell& cell = *table.cells[static_cast<size_t>(number) - 1];
      EXPECT_EQ(cell.start.row, static_cast<int>(r) + 1);
      EXPECT_EQ(cell.start.column, static_cast<int>(c) + 1);
      EXPECT_EQ(cell.end.row, cell.start.row);
      ASSERT_GE(cell.end.column, cell.start.column);
      ASSERT_LE(static_cast<size_t>(cell.end.column), columns);
      // A spanning cell's other positions are empty.
      for (int spanned = cell.start.column; spanned < cell.end.column; ++spanned) {
        EXPECT_EQ(table.grid[r][static_cast<size_t>(spanned)]->cellNumber,
                  nsPDFData::kEmptyPosition);
      }
    }
  }
  EXPECT_EQ(named.size(), table.cells.size());
}

std::string WorkbookValues(const std::filesystem::path& xlsx) {
  // Prints a "[title]" line per sheet, then each row's values joined by "|", with an empty field
  // for an empty cell.
  return RunOpenpyxl(
      "import sys, openpyxl\n"
      "wb = openpyxl.load_workbook(sys.argv[1])\n"
      "for ws in wb.worksheets:\n"
      "    print('[' + ws.title + ']')\n"
      "    for row in ws.iter_rows(values_only=True):\n"
      "        print('|'.join('' if v is None else str(v) for v in row))\n",
      xlsx);
}

std::vector<CellLook> WorkbookCellLooks(const std::filesystem::path& xlsx) {
  // Prints one tab-separated line per non-empty cell: the value, bold as 0 or 1, the integer size,
  // and the rgb or colour type.
  const std::string lines = RunOpenpyxl(
      "import sys, openpyxl\n"
      "wb = openpyxl.load_workbook(sys.argv[1])\n"
      "for ws in wb.worksheets:\n"
      "    for row in ws.iter_rows():\n"
      "        for cell in row:\n"
      "            if cell.value is None: continue\n"
      "            f = cell.font\n"
      "            c = f.color\n"
      "            colour = '' if c is None else (c.rgb if c.type == 'rgb' else c.type)\n"
      "            print('%s\\t%d\\t%d\\t%s' % (cell.value, 1 if f.b else 0, int(f.sz or 0), colour))\n",
      xlsx);
  std::vector<CellLook> looks;
  std::istringstream stream(lines);
  std::string line;
  while (std::getline(stream, line)) {
    std::istringstream fields(line);
    CellLook look;
    std::string bold;
    std::string size;
    // A line with fewer than three fields is kept as an "unreadable" entry holding the raw line,
    // so the number of looks still equals the number of printed lines.
    if (!std::getline(fields, look.value, '\t') || !std::getline(fields, bold, '\t') ||
        !std::getline(fields, size, '\t')) {
      look.value = "unreadable: " + line;
      looks.push_back(look);
      continue;
    }
    // The colour field is optional and stays empty when missing.
    std::getline(fields, look.colour, '\t');
    look.bold = bold == "1";
    look.size = std::atoi(size.c_str());
    looks.push_back(look);
  }
  return looks;
}

void ExpectWellFormedWorkbook(const std::filesystem::path& xlsx,
                              const std::filesystem::path& folder, size_t minimumParts) {
  // Both archive-level and XML-part checks must report nothing, and at least minimumParts parts
  // must have been checked.
  EXPECT_EQ(ArchiveProblems(xlsx), "");
  std::vector<std::string> checked;
  EXPECT_EQ(XmlPartProblems(xlsx, folder, &checked), std::vector<std::string>{});
  EXPECT_GE(checked.size(), minimumParts);
}

void ExportBStateTest::SetUp() {
  // The rebuilt tables are global, so each test starts and ends with the list empty to keep tables
  // from leaking between tests.
  GetRebuiltTables().tables.clear();
  GetRebuiltTables().madeLines.clear();
  CExcelExportState& state = GetExcelExportState();
  state.oneSheet = 1;
  state.sheetPerPage = 0;
  state.keepFormatting = 0;
  state.outputType = 3;
  state.outputPath.clear();
  GetSharedTextMeasure().measure = testsupport::FakeMeasureText;
}

void ExportBStateTest::TearDown() {
  GetRebuiltTables().tables.clear();
  GetRebuiltTables().madeLines.clear();
}

nsPDFData::CTable& ExportBStateTest::BuildPageTable(nsPDFData::CTextPage& page) {
  std::vector<nsPDFData::CTable*> tables;
  // Rebuilds tables for one layout region covering the whole page and expects exactly one table.
  BuildRegionTables({LayoutRegion{page.box}}, page, tables);
  EXPECT_EQ(tables.size(), 1u);
  return *tables.front();
}

nsPDFData::CTable& ExportBStateTest::BuildPageTable(testsupport::PageModelBuilder& builder) {
  return BuildPageTable(Keep(builder));
}

nsPDFData::CTextPage& ExportBStateTest::Keep(testsupport::PageModelBuilder& builder) {
  // The built page is kept in pages_, so the returned page outlives the builder for the rest of
  // the test.
  return *pages_.emplace_back(builder.Finish()).page;
}

void ExportBPackageTest::SetUp() {
  ExportBStateTest::SetUp();
  // A failed folder preparation stops the test before it writes into a missing package.
  ASSERT_TRUE(PrepareXlsxPackageFolder(record_.package, {}, platform::ProgramFolder()));
}

void ExportBPackageTest::TearDown() {
  // Tear-down runs in the reverse order of set-up: the folder goes first, then the shared state.
  RemoveXlsxPackageFolder(record_.package);
  ExportBStateTest::TearDown();
}

std::string ExportBPackageTest::Sheet(int k) const {
  // Reads worksheet part k from the package folder prepared in SetUp.
  return ReadText(WorksheetPartPath(record_.package.packageFolder, k));
}

}  // namespace sheetmill_test
