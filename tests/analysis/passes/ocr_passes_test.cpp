// The analysis of a page filled by OCR: a table area the user drew over a
// scanned list takes the recognised words into its cells, and the page is
// laid out for a spreadsheet around it.
#include <gtest/gtest.h>

#include <map>
#include <utility>

#include "analysis/passes/extraction_analysis.h"
#include "capture/reader/document_reader.h"
#include "model/geometry.h"
#include "model/table_region.h"
#include "support/fake_measure.h"
#include "support/model/page_model_summary.h"
#include "support/test_paths.h"

namespace {

using nsPDFData::CLogicTable;
using nsPDFData::CTextLine;

// The table of the page's text objects, or null.
const CLogicTable* FindTable(const nsPDFData::CTextBase& object) {
  if (const auto* table = dynamic_cast<const CLogicTable*>(&object)) return table;
  if (const auto* line = dynamic_cast<const CTextLine*>(&object)) {
    for (const auto& child : line->children) {
      if (const CLogicTable* table = FindTable(*child)) return table;
    }
  }
  return nullptr;
}

// The texts of the table's cells by their 1-based row and column.
std::map<std::pair<int, int>, std::string> CellTextsByPosition(const CLogicTable& table) {
  std::map<std::pair<int, int>, std::string> texts;
  for (const auto& cell : table.cells) {
    std::string text;
    if (cell->content) {
      for (const auto& child : cell->content->children) {
        if (const auto* line = dynamic_cast<const CTextLine*>(child.get()))
          text += (text.empty() ? "" : " ") + testsupport::LineText(*line);
      }
    }
    texts[{cell->rowStart, cell->colStart}] = text;
  }
  return texts;
}

TEST(OcrPasses, AUserTableAreaTakesTheRecognisedWordsIntoItsCells) {
  PdfDocumentReader reader;
  reader.settings.outputType = kOutputXlsx;
  reader.settings.ocrOn = true;
  reader.settings.measureCallback = testsupport::FakeMeasureText;
  reader.settings.analysis = &ExtractionAnalysis();
  ASSERT_EQ(reader.OpenDocument(testsupport::FixturePath("scanned_price_list.pdf"), "", ""), 1);
  // The list's header and three rows, in three columns, as the user drew
  // them over the scan.
  TableRegion area;
  area.rect = FloatRect{60, 100, 420, 78};
  for (const float y : {100.0f, 118.0f, 138.0f, 158.0f, 178.0f})
    area.horizontalGridLines.push_back(MakeGridLine(60, y, 420, 1));
  for (const float x : {60.0f, 240.0f, 390.0f, 480.0f})
    area.verticalGridLines.push_back(MakeGridLine(x, 100, 1, 78));
  reader.settings.userTableAreas = {&area};

  const nsPDFData::CTextPage* page = reader.ExtractPage(1, true, false, false);
  ASSERT_NE(page, nullptr) << reader.LastError();
  EXPECT_TRUE(page->tableRegions.empty());
  const CLogicTable* table = nullptr;
  for (const auto& object : page->textObjects) {
    if (!table) table = FindTable(*object);
  }
  ASSERT_NE(table, nullptr) << testsupport::DescribeBlocks(*page);
  const std::map<std::pair<int, int>, std::string> expected = {
      {{1, 1}, "Item"},   {{1, 2}, "Quantity"}, {{1, 3}, "Price"},
      {{2, 1}, "Apples"}, {{2, 2}, "12"},       {{2, 3}, "3.50"},
      {{3, 1}, "Pears"},  {{3, 2}, "7"},        {{3, 3}, "2.25"},
      {{4, 1}, "Plums"},  {{4, 2}, "30"},       {{4, 3}, ""},
  };
  EXPECT_EQ(CellTextsByPosition(*table), expected);
  // The title stays text of the page.
  EXPECT_NE(testsupport::DescribeBlocks(*page).find("Fruit Price List"), std::string::npos)
      << testsupport::DescribeBlocks(*page);
  EXPECT_FALSE(area.table) << "the user's area stays as it was";
}

}  // namespace
