// The layouts on pages from the real extraction: a two-column page drawn
// column by column, and the same text drawn row by row.
#include <gtest/gtest.h>

#include "analysis/page_layout.h"
#include "capture/document_reader.h"
#include "support/model/page_model_summary.h"
#include "support/test_paths.h"

namespace {

using Layout = void (*)(nsPDFData::CTextPage&);

// The page as captured (no analysis passes), then the layout.
std::string LaidOutPage(const std::string& fixture, Layout layout) {
  PdfDocumentReader reader;
  reader.settings.outputType = kOutputXlsx;
  reader.settings.measureCallback = MeasureText;
  if (reader.OpenDocument(testsupport::FixturePath(fixture), "", "") != 1) return "not opened";
  nsPDFData::CTextPage* page = reader.ExtractPage(1, false, false, false);
  if (page == nullptr) return "not extracted: " + reader.LastError();
  const std::size_t characters = testsupport::CountPageCharacters(*page);
  layout(*page);
  EXPECT_EQ(testsupport::CountPageCharacters(*page), characters);
  return testsupport::DescribeBlocks(*page);
}

const char* const kColumns = "[Left one / Left two / Left three] [Right one / Right two / Right three]";

TEST(PdfLayout, ReadsTheColumnsOfAPageDrawnColumnByColumn) {
  EXPECT_EQ(LaidOutPage("layout_two_columns.pdf", LayoutPageForText), kColumns);
}

TEST(PdfLayout, KeepsTheRowsOfATableDrawnRowByRow) {
  EXPECT_EQ(LaidOutPage("layout_rows_table.pdf", LayoutPageForText),
            "[Left one Right one]\n[Left two Right two]\n[Left three Right three]");
}

TEST(PdfLayout, MergesTheBandsForSpreadsheetsHoweverTheyWereDrawn) {
  EXPECT_EQ(LaidOutPage("layout_two_columns.pdf", LayoutPageForSpreadsheet), kColumns);
  EXPECT_EQ(LaidOutPage("layout_rows_table.pdf", LayoutPageForSpreadsheet), kColumns);
}

}  // namespace
