// The layouts on pages from the real extraction: a two-column page drawn
// column by column, and the same text drawn row by row.
#include <gtest/gtest.h>

#include "analysis/layout/page_layout.h"
#include "analysis/passes/extraction_analysis.h"
#include "capture/reader/document_reader.h"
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
const char* const kRows = "[Left one Right one]\n[Left two Right two]\n[Left three Right three]";

TEST(PdfLayout, ReadsTheColumnsOfAPageDrawnColumnByColumn) {
  EXPECT_EQ(LaidOutPage("layout_two_columns.pdf", LayoutPageForText), kColumns);
}

TEST(PdfLayout, KeepsTheRowsOfATableDrawnRowByRow) {
  EXPECT_EQ(LaidOutPage("layout_rows_table.pdf", LayoutPageForText), kRows);
}

TEST(PdfLayout, MergesTheBandsForSpreadsheetsHoweverTheyWereDrawn) {
  EXPECT_EQ(LaidOutPage("layout_two_columns.pdf", LayoutPageForSpreadsheet), kColumns);
  EXPECT_EQ(LaidOutPage("layout_rows_table.pdf", LayoutPageForSpreadsheet), kColumns);
}

// The extraction's analysis passes end with the layout of the output kind:
// the spreadsheet layout for the spreadsheet and presentation outputs, the
// text layout for plain text, and for the word-processing outputs the text
// layout only in the flow layout modes.
TEST(PdfLayout, TheExtractionLaysThePageOutForItsOutputKind) {
  const char* const kCaptured =
      "[Left one]\n[Right one]\n[Left two]\n[Right two]\n[Left three]\n[Right three]";
  const struct {
    int outputType;
    int layoutMode;
    const char* blocks;
  } cases[] = {
      {kOutputXlsx, 0, kColumns}, {kOutputCsv, 0, kColumns}, {kOutputPptx, 0, kColumns},
      {kOutputTxt, 0, kRows},     {kOutputDocx, 1, kRows},   {kOutputRtf, 2, kRows},
      {kOutputDocx, 0, kCaptured}, {kOutputDoc, 0, kCaptured},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("output " + std::to_string(c.outputType) + " mode " + std::to_string(c.layoutMode));
    PdfDocumentReader reader;
    reader.settings.outputType = c.outputType;
    reader.settings.layoutMode = c.layoutMode;
    reader.settings.measureCallback = MeasureText;
    reader.settings.analysis = &ExtractionAnalysis();
    ASSERT_EQ(reader.OpenDocument(testsupport::FixturePath("layout_rows_table.pdf"), "", ""), 1);
    const nsPDFData::CTextPage* page = reader.ExtractPage(1, false, false, false);
    ASSERT_NE(page, nullptr) << reader.LastError();
    EXPECT_EQ(testsupport::DescribeBlocks(*page), c.blocks);
  }
}

}  // namespace
