// Tables from the structure of the text and the detection entry points:
// a table ruled by three horizontal rules only, areas analysed by each
// method, user areas taken as drawn, areas turned back from rotated views,
// and whole corpus pages analysed as one area.
#include <gtest/gtest.h>

#include "analysis/detection/table_detection.h"
#include "analysis/grid/table_grid.h"
#include "analysis/passes/extraction_analysis.h"
#include "capture/reader/document_reader.h"
#include "model/geometry.h"
#include "support/fake_measure.h"
#include "support/page_words.h"
#include "support/test_paths.h"

namespace {

using nsPDFData::CLogicTable;
using nsPDFData::CTextLine;
using nsPDFData::CTextPage;

constexpr FloatRect kAreaOverTheTable{85, 88, 360, 98};

std::unique_ptr<PdfDocumentReader> OpenReader(const std::filesystem::path& pdf) {
  auto reader = std::make_unique<PdfDocumentReader>();
  reader->settings.outputType = kOutputXlsx;
  reader->settings.measureCallback = testsupport::FakeMeasureText;
  reader->settings.analysis = &ExtractionAnalysis();
  if (reader->OpenDocument(pdf, "", "") <= 0) return nullptr;
  return reader;
}

// The words of the page's text objects (not those of floating blocks).
std::vector<const nsPDFData::CTextWord*> TextWords(const CTextPage& page) {
  std::vector<const nsPDFData::CTextWord*> words;
  for (const auto& object : page.textObjects) testsupport::CollectWords(*object, words);
  return words;
}

std::size_t WordsOf(const CTextPage& page) { return TextWords(page).size(); }

// The words still on the page outside every table cell.
std::size_t WordsLeftOnPage(const CTextPage& page) {
  std::size_t count = 0;
  for (const auto* word : TextWords(page)) count += word->order >= 0;
  return count;
}

// Whether every column boundary but the outer ones runs the table's whole
// height: no cell spans two columns.
bool ColumnsRunFullHeight(const CLogicTable& table) {
  for (const auto& cell : table.cells) {
    if (cell->colEnd != cell->colStart) return false;
  }
  return true;
}

TEST(StructureTables, ThreeRulesAreATableByBordersAndAreaAnalysisFindsTheGrid) {
  auto reader = OpenReader(testsupport::FixturePath("tables_three_rules.pdf"));
  ASSERT_NE(reader, nullptr);
  // The borders method takes the rules' stack as a table (every word goes
  // into a cell); the automatic structure method needs a vertical line.
  for (bool structure : {false, true}) {
    const CTextPage* page = reader->ExtractPage(1, true, structure, false);
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->tableRegions.empty());
    EXPECT_EQ(WordsLeftOnPage(*page), structure ? 12u : 0u)
        << "by " << (structure ? "structure" : "borders");
  }
  const struct {
    TableMethod method;
    const char* name;
  } methods[] = {{TableMethod::kDataStructure, "data structure"},
                 {TableMethod::kIndividualData, "individual data"}};
  for (const auto& m : methods) {
    SCOPED_TRACE(m.name);
    auto preview = reader->ExtractPageForRegion(1);
    ASSERT_NE(preview, nullptr);
    TableRegion area;
    area.rect = kAreaOverTheTable;
    AnalyzeTableRegion(*preview, area, m.method);
    ASSERT_TRUE(area.table);
    EXPECT_EQ(area.table->columnBoundaries.size(), 4u);  // 3 columns
    EXPECT_EQ(area.table->rowBoundaries.size(), 5u);     // the header and 3 rows
    EXPECT_EQ(area.table->cells.size(), 12u);
    EXPECT_TRUE(ColumnsRunFullHeight(*area.table));
    // The area converted as the user's table area: every word in its cell.
    area.table.reset();
    reader->settings.useGivenTables = true;
    reader->settings.userTableAreas = {&area};
    const CTextPage* page = reader->ExtractPage(1, true, false, false);
    reader->settings.userTableAreas.clear();
    reader->settings.useGivenTables = false;
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(WordsLeftOnPage(*page), 0u);
  }
}

TEST(StructureTables, ReanalysingAnAreaReplacesItsTableAndLines) {
  auto reader = OpenReader(testsupport::FixturePath("tables_three_rules.pdf"));
  ASSERT_NE(reader, nullptr);
  auto preview = reader->ExtractPageForRegion(1);
  ASSERT_NE(preview, nullptr);
  TableRegion area;
  area.rect = kAreaOverTheTable;
  AnalyzeTableRegion(*preview, area, TableMethod::kBorders);
  ASSERT_TRUE(area.table);
  EXPECT_EQ(area.table->columnBoundaries.size(), 2u);  // no vertical line: one column
  // Mark the first analysis's grid lines with a stroke width no analysis
  // makes: none of them may survive the second one. (Comparing addresses
  // would not do: a new line may be allocated where a freed one was.)
  constexpr float kOldLineMark = -77;
  ASSERT_FALSE(area.horizontalGridLines.empty());
  for (const auto& line : area.horizontalGridLines) line->strokeWidth = kOldLineMark;
  for (const auto& line : area.verticalGridLines) line->strokeWidth = kOldLineMark;
  const std::size_t collected = preview->horizontalRulingLines.size();
  AnalyzeTableRegion(*preview, area, TableMethod::kDataStructure);
  EXPECT_EQ(area.table->columnBoundaries.size(), 4u);
  ASSERT_NE(area.topBorder, nullptr);
  EXPECT_NE(area.topBorder->strokeWidth, kOldLineMark);
  EXPECT_EQ(preview->horizontalRulingLines.size(), collected);  // collected once
  for (const auto& line : area.horizontalGridLines) EXPECT_NE(line->strokeWidth, kOldLineMark);
  for (const auto& line : area.verticalGridLines) EXPECT_NE(line->strokeWidth, kOldLineMark);
}

TEST(StructureTables, AUserAreaGivesATableEvenWithoutTextOrInnerLines) {
  auto reader = OpenReader(testsupport::FixturePath("tables_three_rules.pdf"));
  ASSERT_NE(reader, nullptr);
  TableRegion area;
  area.rect = FloatRect{400, 400, 100, 50};  // empty paper
  area.horizontalGridLines.push_back(MakeGridLine(400, 400, 100, 1));
  area.horizontalGridLines.push_back(MakeGridLine(400, 450, 100, 1));
  area.verticalGridLines.push_back(MakeGridLine(400, 400, 1, 50));
  area.verticalGridLines.push_back(MakeGridLine(500, 400, 1, 50));
  reader->settings.useGivenTables = true;
  reader->settings.userTableAreas = {&area};
  const CTextPage* page = reader->ExtractPage(1, true, false, false);
  ASSERT_NE(page, nullptr);
  std::size_t tables = 0;
  for (const auto& object : page->textObjects) {
    const auto* block = dynamic_cast<const CTextLine*>(object.get());
    const auto* paragraph = dynamic_cast<const CTextLine*>(block->children.front().get());
    tables += dynamic_cast<const CLogicTable*>(paragraph->children.front().get()) != nullptr;
  }
  EXPECT_EQ(tables, 1u);
  EXPECT_EQ(area.horizontalGridLines.size(), 2u) << "the user's area stays as it was";
  EXPECT_FALSE(area.table);
}

TEST(DetectTables, ThePreviewDetectionFindsTheRuledTableAndLeavesThePageAsItWas) {
  auto reader = OpenReader(testsupport::FixturePath("tables_ruled.pdf"));
  ASSERT_NE(reader, nullptr);
  auto preview = reader->ExtractPageForRegion(1);
  ASSERT_NE(preview, nullptr);
  const std::size_t words = WordsOf(*preview);
  const std::size_t groups = preview->graphicGroups.size();
  TableRegionList first;
  DetectTableRegions(*preview, first);
  ASSERT_EQ(first.size(), 1u);
  const TableRegion& region = *first[0];
  EXPECT_EQ(region.pageNumber, 1);
  ASSERT_TRUE(region.table);
  EXPECT_EQ(region.table->cells.size(), 9u);
  for (const auto& cell : region.table->cells) EXPECT_FALSE(cell->content);
  EXPECT_EQ(WordsOf(*preview), words);
  EXPECT_EQ(preview->graphicGroups.size(), groups);
  EXPECT_EQ(preview->tableRegions, std::vector<TableRegion*>{first[0].get()});

  const std::size_t collected = preview->horizontalRulingLines.size();
  TableRegionList second;
  DetectTableRegions(*preview, second);
  ASSERT_EQ(second.size(), 1u);
  EXPECT_EQ(preview->horizontalRulingLines.size(), collected);
  EXPECT_FLOAT_EQ(second[0]->rect.x, region.rect.x);
  EXPECT_FLOAT_EQ(second[0]->rect.height, region.rect.height);
}

TEST(TableRotation, RectanglesTurnBackFromTheRotatedView) {
  const struct {
    FloatRect rect;
    int angle;
    FloatRect turnedPage;
    FloatRect expected;
  } cases[] = {
      {{10, 20, 30, 40}, 90, {0, 0, 800, 600}, {540, 10, 40, 30}},
      {{10, 20, 30, 40}, 90, {0, 0, 800, 595.3f}, {535, 10, 40, 30}},
      {{10, 20, 30, 40}, 0, {0, 0, 600, 800}, {10, 20, 30, 40}},
      {{10.7f, 20.2f, 30, 40}, 0, {0, 0, 600, 800}, {10, 20, 30, 40}},
      {{10, 20, 30, 40}, 180, {0, 0, 600, 800}, {560, 740, 30, 40}},
      {{10, 20, 30, 40}, 270, {0, 0, 800, 600}, {20, 760, 40, 30}},
  };
  for (const auto& c : cases) {
    const FloatRect r = RotateRectToPage(c.rect, c.angle, c.turnedPage);
    EXPECT_FLOAT_EQ(r.x, c.expected.x) << c.angle;
    EXPECT_FLOAT_EQ(r.y, c.expected.y) << c.angle;
    EXPECT_FLOAT_EQ(r.width, c.expected.width) << c.angle;
    EXPECT_FLOAT_EQ(r.height, c.expected.height) << c.angle;
  }
}

TEST(TableRotation, AnAreaDrawnOnATurnedViewGivesTheTableOfThePage) {
  // A 2 x 2 grid on a 600 x 800 page as the user draws it on the view of
  // the page turned by `angle` (the page-to-view turn is RotateRectToPage
  // by `angle` about the page itself); turned back by 360 - angle it must
  // give the page's own grid, with ascending boundaries.
  const FloatRect page{0, 0, 600, 800};
  for (int angle : {90, 180, 270}) {
    SCOPED_TRACE(angle);
    TableRegion area;
    area.rect = RotateRectToPage({100, 200, 300, 60}, angle, page);
    std::vector<std::unique_ptr<GraphicElement>> rows;
    std::vector<std::unique_ptr<GraphicElement>> columns;
    for (float y : {200.0f, 230.0f, 260.0f}) rows.push_back(MakeGridLine(100, y, 300, 1));
    for (float x : {100.0f, 250.0f, 400.0f}) columns.push_back(MakeGridLine(x, 200, 1, 60));
    for (auto& line : rows) line->rect = RotateRectToPage(line->rect, angle, page);
    for (auto& line : columns) line->rect = RotateRectToPage(line->rect, angle, page);
    const bool quarter = angle != 180;  // page rows run across the turned view
    area.horizontalGridLines = std::move(quarter ? columns : rows);
    area.verticalGridLines = std::move(quarter ? rows : columns);

    RotateRegionToPage(area, page, 360 - angle);
    EXPECT_FLOAT_EQ(area.rect.x, 100);
    EXPECT_FLOAT_EQ(area.rect.y, 200);
    EXPECT_FLOAT_EQ(area.rect.width, 300);
    const auto table = BuildLogicTableFromLines(area);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->rowBoundaries, (std::vector<float>{200, 230, 260}));
    EXPECT_EQ(table->columnBoundaries, (std::vector<float>{100, 250, 400}));
  }
}

// The words of the table's cell at the 1-based row and column, one blank
// between them.
std::u16string CellText(const CLogicTable& table, int row, int column) {
  std::u16string text;
  for (const auto& cell : table.cells) {
    if (cell->rowStart != row || cell->colStart != column || !cell->content) continue;
    std::vector<const nsPDFData::CTextWord*> words;
    testsupport::CollectWords(*cell->content, words);
    for (const auto* word : words) text += (text.empty() ? u"" : u" ") + word->text;
  }
  return text;
}

TEST(TableRotation, AUserAreaOnATablePrintedTurnedTurnsWithThePage) {
  // Each page holds a ruled 3 x 3 table printed on its side (page 1: text
  // running up, page 2: down), over x 100..190 or 400..490 and y 142..592
  // of the page as it is, where the user draws the area with its lines.
  // The page is extracted turned so that its text reads across: the area
  // must turn with it and give the table as printed.
  auto reader = OpenReader(testsupport::FixturePath("turned_tables.pdf"));
  ASSERT_NE(reader, nullptr);
  for (int pageNumber : {1, 2}) {
    SCOPED_TRACE(pageNumber);
    const float left = pageNumber == 1 ? 100 : 400;
    TableRegion area;
    area.rect = FloatRect{left, 142, 90, 450};
    for (float y : {142.0f, 292.0f, 442.0f, 592.0f})
      area.horizontalGridLines.push_back(MakeGridLine(left, y, 90, 1));
    for (float x : {0.0f, 30.0f, 60.0f, 90.0f})
      area.verticalGridLines.push_back(MakeGridLine(left + x, 142, 1, 450));
    reader->settings.useGivenTables = true;
    reader->settings.userTableAreas = {&area};
    const CTextPage* page = reader->ExtractPage(pageNumber, true, false, false);
    reader->settings.userTableAreas.clear();
    reader->settings.useGivenTables = false;
    ASSERT_NE(page, nullptr) << reader->LastError();
    const CLogicTable* found = nullptr;
    for (const auto& object : page->textObjects) {
      const auto* block = dynamic_cast<const CTextLine*>(object.get());
      const auto* paragraph = dynamic_cast<const CTextLine*>(block->children.front().get());
      const auto* table = dynamic_cast<const CLogicTable*>(paragraph->children.front().get());
      if (table != nullptr) found = table;
    }
    ASSERT_NE(found, nullptr);
    const CLogicTable& table = *found;
    EXPECT_EQ(table.rowBoundaries.size(), 4u);
    EXPECT_EQ(table.columnBoundaries.size(), 4u);
    EXPECT_EQ(CellText(table, 1, 1), u"Name");
    EXPECT_EQ(CellText(table, 1, 3), u"Price");
    EXPECT_EQ(CellText(table, 2, 2), u"12");
    EXPECT_EQ(CellText(table, 3, 1), u"Pears");
    EXPECT_EQ(CellText(table, 3, 3), u"4.25");
    EXPECT_EQ(WordsLeftOnPage(*page), 0u);
  }
}

TEST(StructureTablesCorpus, AWholePageAreaByDataStructureHoldsAllThePagesText) {
  const auto pdfs = testsupport::CorpusPdfs();
  if (pdfs.empty()) GTEST_SKIP() << "the corpus is not available";
  int pages = 0;
  for (const auto& pdf : pdfs) {
    auto reader = OpenReader(pdf);
    if (!reader) continue;  // password-protected
    for (int number = 1; number <= reader->PageCount(); ++number) {
      SCOPED_TRACE(pdf.filename().string() + " page " + std::to_string(number));
      auto preview = reader->ExtractPageForRegion(number);
      ASSERT_NE(preview, nullptr);
      TableRegion area;
      area.rect = preview->box;
      AnalyzeTableRegion(*preview, area, TableMethod::kDataStructure);
      ASSERT_TRUE(area.table);
      area.table.reset();
      reader->settings.useGivenTables = true;
      reader->settings.userTableAreas = {&area};
      const CTextPage* page = reader->ExtractPage(number, true, false, false);
      reader->settings.userTableAreas.clear();
      reader->settings.useGivenTables = false;
      ASSERT_NE(page, nullptr) << reader->LastError();
      EXPECT_EQ(WordsLeftOnPage(*page), 0u) << "of " << WordsOf(*page);
      ++pages;
    }
  }
  EXPECT_GT(pages, 30);
}

}  // namespace
