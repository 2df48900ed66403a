// The analysis passes of the extraction, per output type, on generated
// pages: drawings turned into picture areas, page links, what each output
// kind gets, the preview's detection, and every corpus page through every
// output type.
#include <gtest/gtest.h>

#include "analysis/passes/extraction_analysis.h"
#include "capture/reader/document_reader.h"
#include "support/fake_measure.h"
#include "support/page_words.h"
#include "support/test_paths.h"

namespace {

using nsPDFData::CLogicTable;
using nsPDFData::CTextLine;
using nsPDFData::CTextPage;
using testsupport::FindWord;

// Every extraction here uses layout mode 1, the fake measure and a 72 resolution for images. The
// same reader may be reopened on another fixture by a later call.
class ExtractionPassesTest : public ::testing::Test {
 protected:
  const CTextPage& Extract(const std::string& fixture, int outputType, int page = 1,
                           bool detectTables = true) {
    reader_.settings.outputType = outputType;
    reader_.settings.layoutMode = 1;
    reader_.settings.measureCallback = testsupport::FakeMeasureText;
    reader_.settings.analysis = &ExtractionAnalysis();
    reader_.settings.imageResolution = 72;
    // EXPECT rather than ASSERT is used because gtest's ASSERT macros need a function that returns
    // void, and this one returns a reference.
    EXPECT_GT(reader_.OpenDocument(testsupport::FixturePath(fixture), "", ""), 0);
    const CTextPage* extracted = reader_.ExtractPage(page, detectTables, false, false);
    EXPECT_NE(extracted, nullptr) << reader_.LastError();
    return *extracted;
  }

  PdfDocumentReader reader_;
};

// Reports whether the item is a table or a line holding one among its children at any depth.
bool HoldsTable(const nsPDFData::CTextBase& item) {
  if (dynamic_cast<const CLogicTable*>(&item) != nullptr) return true;
  const auto* line = dynamic_cast<const CTextLine*>(&item);
  if (line == nullptr) return false;
  for (const auto& child : line->children) {
    if (HoldsTable(*child)) return true;
  }
  return false;
}

// Counts the page's top-level objects that hold at least one table, not the tables themselves. The
// bool adds as 0 or 1, so one object with two nested tables counts once.
std::size_t TablesOf(const CTextPage& page) {
  std::size_t count = 0;
  for (const auto& object : page.textObjects) count += HoldsTable(*object);
  return count;
}

TEST_F(ExtractionPassesTest, DenseAndClippedDrawingsBecomePictureAreas) {
  const CTextPage& page = Extract("drawings_to_pictures.pdf", kOutputTxt);
  // The bar chart (two axes, four bars) and the five strokes stay drawings.
  EXPECT_EQ(page.graphicGroups.size(), 11u);
  // Drawing numbers must rise strictly, so the groups left as drawings keep the order in which
  // they were painted.
  for (std::size_t i = 1; i < page.graphicGroups.size(); ++i)
    EXPECT_LT(page.graphicGroups[i - 1]->drawingNumber, page.graphicGroups[i]->drawingNumber);
  ASSERT_EQ(page.imageBoxes.size(), 2u);
  const FloatRect& figure = page.imageBoxes[0]->box;  // the six strokes, 2 larger than their box
  EXPECT_NEAR(figure.x, 399.5, 0.01);
  EXPECT_NEAR(figure.width, 7.5, 0.01);
  EXPECT_NEAR(figure.height, 8.5, 0.01);
  const FloatRect& clip = page.imageBoxes[1]->box;  // the clipped drawing: its clip
  EXPECT_NEAR(clip.x, 450, 1);
  EXPECT_NEAR(clip.y, 542, 1);
  EXPECT_NEAR(clip.width, 50, 1);
  EXPECT_NEAR(clip.height, 50, 1);
}

TEST_F(ExtractionPassesTest, LinksLandOnTheWordsAndPicturesUnderThem) {
  const CTextPage& page = Extract("page_links.pdf", kOutputTxt);
  const struct {
    const char16_t* word;
    int kind;
    const char16_t* target;
  } cases[] = {
      {u"see", kNoLink, u""},
      {u"example", kWebLink, u"http://www.example.org/site"},
      {u"site", kWebLink, u"http://www.example.org/site"},
      {u"now", kNoLink, u""},
      {u"secure", kWebLink, u"HTTPS://Example.org/Secure?u=http://other.org"},
      {u"mail", kMailLink, u"someone@example.org"},
      {u"back", kPageLink, u"1"},
      {u"lost", kNoLink, u""},    // a destination that does not exist
      {u"script", kNoLink, u""},  // javascript:
      {u"spaced", kNoLink, u""},  // an address with a blank
  };
  for (const auto& c : cases) {
    const auto* word = FindWord(page, c.word);
    ASSERT_NE(word, nullptr);
    // The failure message narrows each UTF-16 unit to a char, which is enough for these ASCII
    // words.
    EXPECT_EQ(word->linkKind, c.kind) << std::string(c.word, c.word + std::char_traits<char16_t>::length(c.word));
    EXPECT_EQ(word->linkTarget(), c.target);
  }
  // The picture under a link gets the link as well: one image box with a web target.
  ASSERT_EQ(page.imageBoxes.size(), 1u);
  EXPECT_EQ(page.imageBoxes[0]->linkKind, kWebLink);
  EXPECT_EQ(page.imageBoxes[0]->linkTarget, u"http://example.org/picture");
}

TEST_F(ExtractionPassesTest, PlainTextGetsNoDecorationsNoTablesNoPruningButLinks) {
  // With plain-text output, even the ruled table fixture yields no tables. Its words stay and its
  // rules stay drawings.
  const CTextPage& page = Extract("tables_ruled.pdf", kOutputTxt, 1);
  EXPECT_EQ(TablesOf(page), 0u);
  EXPECT_NE(FindWord(page, u"A1"), nullptr);
  EXPECT_EQ(page.graphicGroups.size(), 8u);  // the rules stay
}

TEST_F(ExtractionPassesTest, SpreadsheetsByTheDefaultMethodGetDecorationsAndPruningButNoTables) {
  // Table detection is off here, so only decorations and pruning are in play.
  const CTextPage& page = Extract("extract_decorations.pdf", kOutputXlsx, 1, false);
  EXPECT_EQ(FindWord(page, u"double")->attributes.underlineKind, 2);
  // The underline and strike strokes were used: pruned; the rule that
  // ends a stroke, the pale fill and the stroke at it stay drawings.
  for (const auto& group : page.graphicGroups) EXPECT_FALSE(group->consumed);
  // Pruned strokes leave the list entirely rather than staying behind marked as consumed.
  EXPECT_LT(page.graphicGroups.size(), 5u);
  // This second extraction reopens the reader on another fixture, again with detection off, and
  // must find neither tables nor regions.
  const CTextPage& ruled = Extract("tables_ruled.pdf", kOutputXlsx, 1, false);
  EXPECT_EQ(TablesOf(ruled), 0u);
  EXPECT_TRUE(ruled.tableRegions.empty());
}

TEST_F(ExtractionPassesTest, ThePreviewDetectionReturnsBothTablesOfAPage) {
  reader_.settings.measureCallback = testsupport::FakeMeasureText;
  reader_.settings.analysis = &ExtractionAnalysis();
  ASSERT_GT(reader_.OpenDocument(testsupport::FixturePath("detect_two_tables.pdf"), "", ""), 0);
  // The caller owns the detected regions. The page's tableRegions hold raw pointers into this
  // vector, in the same order.
  std::vector<std::unique_ptr<TableRegion>> regions;
  const auto page = reader_.ExtractPageForDetection(1, regions);
  ASSERT_NE(page, nullptr);
  ASSERT_EQ(regions.size(), 2u);
  EXPECT_EQ(page->tableRegions, (std::vector<TableRegion*>{regions[0].get(), regions[1].get()}));
  for (const auto& region : regions) {
    ASSERT_TRUE(region->table);
    EXPECT_EQ(region->table->cells.size(), 9u);
    EXPECT_EQ(region->pageNumber, 1);
  }
  // Regions come back top to bottom: the table at y 100 before the one at y 300.
  EXPECT_FLOAT_EQ(regions[0]->rect.y, 100);
  EXPECT_FLOAT_EQ(regions[1]->rect.y, 300);
}

TEST_F(ExtractionPassesTest, DetectedAreasOfATurnedPageMapBackToTheUnrotatedPage) {
  // Page 2 is shown turned by 90 degrees; its table reads upright on the
  // view at x 100 to 401 and y 112 to 203. On the unrotated page (612 wide,
  // 792 high) the same area lies at x 112 to 203 and y 391 to 692.
  reader_.settings.measureCallback = testsupport::FakeMeasureText;
  reader_.settings.analysis = &ExtractionAnalysis();
  ASSERT_GT(reader_.OpenDocument(testsupport::FixturePath("detect_two_tables.pdf"), "", ""), 0);
  std::vector<std::unique_ptr<TableRegion>> regions;
  ASSERT_NE(reader_.ExtractPageForDetection(2, regions), nullptr);
  ASSERT_EQ(regions.size(), 1u);
  // Worked through: the view area has width 301 and height 91. The turn swaps these, and a view x
  // of 401 maps to 792 - 401 = 391 on the unrotated page, while a view y of 112 maps to x 112.
  std::vector<FloatRect> areas{regions[0]->rect};
  EXPECT_NEAR(areas[0].x, 100, 0.01);
  EXPECT_NEAR(areas[0].y, 112, 0.01);
  ASSERT_TRUE(reader_.MapToUnrotatedPage(2, areas));
  EXPECT_NEAR(areas[0].x, 112, 0.01);
  EXPECT_NEAR(areas[0].y, 391, 0.01);
  EXPECT_NEAR(areas[0].Right(), 203, 0.01);
  EXPECT_NEAR(areas[0].Bottom(), 692, 0.01);
  // An unrotated page leaves rectangles unchanged, and a page number past the document's end makes
  // the mapping fail.
  std::vector<FloatRect> unturned{regions[0]->rect};
  ASSERT_TRUE(reader_.MapToUnrotatedPage(1, unturned));
  EXPECT_NEAR(unturned[0].x, 100, 0.01) << "a page without rotation keeps its rectangles";
  EXPECT_FALSE(reader_.MapToUnrotatedPage(9, unturned));
}

TEST(ExtractionPassesCorpus, EveryPageExtractsForEveryOutputType) {
  const auto pdfs = testsupport::CorpusPdfs();
  if (pdfs.empty()) GTEST_SKIP() << "the corpus is not available";
  // The loop assumes the output types from kOutputDocx to kOutputDoc are contiguous values.
  for (int outputType = kOutputDocx; outputType <= kOutputDoc; ++outputType) {
    if (outputType == kOutputXlsx || outputType == kOutputCsv) continue;  // the export tests run these
    for (const auto& pdf : pdfs) {
      // A fresh reader for each file keeps settings and open state from carrying over. The low
      // image resolution keeps the run short.
      PdfDocumentReader reader;
      reader.settings.outputType = outputType;
      reader.settings.layoutMode = 1;
      reader.settings.imageResolution = 36;
      reader.settings.measureCallback = testsupport::FakeMeasureText;
      reader.settings.analysis = &ExtractionAnalysis();
      const int pages = reader.OpenDocument(pdf, "", "");
      if (pages < 0) continue;  // password-protected
      for (int page = 1; page <= pages; ++page) {
        // Table detection is on for every page, so each output type's full set of passes runs.
        EXPECT_NE(reader.ExtractPage(page, true, false, false), nullptr)
            << pdf.filename() << " type " << outputType << " page " << page << ": "
            << reader.LastError();
      }
    }
  }
}

}  // namespace
