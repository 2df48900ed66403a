// The page extraction on generated PDFs: words, sizes, fonts and colours,
// hidden text, vertical text, thick strokes, image cut-outs, the reader's
// page ownership and the failure paths. No analysis is installed here.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "capture/reader/document_reader.h"
#include "model/table_region.h"
#include "model/text_routines.h"
#include "support/fake_measure.h"
#include "support/page_words.h"
#include "support/test_paths.h"

namespace {

using nsPDFData::CTextPage;
using nsPDFData::CTextWord;
using testsupport::CountWords;
using testsupport::FindWord;
using testsupport::FixturePath;

class PageExtractionTest : public ::testing::Test {
 protected:
  // Opens the fixture for an output type, with the fixed measure.
  void Open(const std::string& fixture, int outputType = kOutputXlsx) {
    reader_.settings.outputType = outputType;
    reader_.settings.measureCallback = testsupport::FakeMeasureText;
    ASSERT_GT(reader_.OpenDocument(FixturePath(fixture), "", ""), 0);
  }

  const CTextPage& Extract(int pageNumber = 1) {
    const CTextPage* page = reader_.ExtractPage(pageNumber, false, false, false);
    EXPECT_NE(page, nullptr) << reader_.LastError();
    if (page == nullptr) std::abort();
    return *page;
  }

  PdfDocumentReader reader_;
};

TEST_F(PageExtractionTest, WordsLieWhereThePdfDrewThem) {
  Open("extract_words.pdf");
  const CTextPage& page = Extract();
  EXPECT_FLOAT_EQ(page.box.width, 612);
  EXPECT_FLOAT_EQ(page.box.height, 792);
  const CTextWord* hello = FindWord(page, u"Hello");
  ASSERT_NE(hello, nullptr);
  // Helvetica advances: H 722, e 556, l 222, l 222, o 556 thousandths.
  EXPECT_NEAR(hello->box.x, 100, 0.05);
  EXPECT_NEAR(hello->box.width, 27.336, 0.05);
  // From the face's ascender 1.075 and descender -0.299 em above and below
  // the baseline.
  const float baseline = 792 - 700;
  EXPECT_NEAR(hello->box.y, baseline - 1.075 * 12, 0.05);
  EXPECT_NEAR(hello->box.Bottom(), baseline + 0.299 * 12, 0.05);
  ASSERT_EQ(hello->characterBoxes().size(), 5u);
  EXPECT_NEAR(hello->characterBoxes()[0].width, 8.664, 0.05);
  EXPECT_NEAR(hello->characterBoxes()[1].x, 108.664, 0.05);
  EXPECT_EQ(hello->colour.alpha, 255);
  EXPECT_EQ(hello->attributes.size, 12);
}

TEST_F(PageExtractionTest, SizesAreRoundedToHalfPoints) {
  Open("extract_words.pdf");
  const CTextPage& page = Extract();
  const struct {
    const char16_t* text;
    float size;
  } cases[] = {{u"tiny", 4.5f}, {u"down", 12}, {u"half", 12.5f}, {u"up", 13}};
  for (const auto& c : cases) {
    const CTextWord* word = FindWord(page, c.text);
    ASSERT_NE(word, nullptr);
    EXPECT_EQ(word->attributes.size, c.size);
  }
}

TEST_F(PageExtractionTest, FontsColoursBoldAndItalic) {
  Open("extract_words.pdf");
  const CTextPage& page = Extract();
  const CTextWord* strong = FindWord(page, u"Strong");
  const CTextWord* slanted = FindWord(page, u"Slanted");
  const CTextWord* hello = FindWord(page, u"Hello");
  const CTextWord* red = FindWord(page, u"Red");
  ASSERT_TRUE(strong && slanted && hello && red);
  EXPECT_TRUE(strong->attributes.bold);
  EXPECT_FALSE(strong->attributes.italic);
  EXPECT_TRUE(slanted->attributes.italic);
  EXPECT_FALSE(hello->attributes.bold || hello->attributes.italic);
  // Base-14 Helvetica is written as the sans-serif family it stands for.
  EXPECT_EQ(hello->attributes.fontFamily, u"Arial");
  EXPECT_EQ(hello->attributes.secondFontName, u"Arial");
  EXPECT_GT(red->colour.red, 0.99);
  EXPECT_EQ(red->colour.green, 0);
}

// A line in base-14 Courier is set in Courier New, so its blanks are
// measured as the page drew them; the line in Helvetica above it in Arial.
TEST_F(PageExtractionTest, BaseFourteenCourierIsSetInCourierNew) {
  Open("monospace_words.pdf");
  const CTextPage& page = Extract();
  const CTextWord* code = FindWord(page, u"scan(f)");
  const CTextWord* prose = FindWord(page, u"Type");
  ASSERT_TRUE(code && prose);
  EXPECT_EQ(code->attributes.fontFamily, u"Courier New");
  EXPECT_EQ(code->attributes.secondFontName, u"Courier New");
  EXPECT_EQ(prose->attributes.fontFamily, u"Arial");
}

TEST_F(PageExtractionTest, WordsOfOneFontShareTheirFamilyName) {
  Open("extract_words.pdf");
  const CTextPage& page = Extract();
  const CTextWord* hello = FindWord(page, u"Hello");
  const CTextWord* mark = FindWord(page, u"X");
  ASSERT_TRUE(hello && mark);
  EXPECT_EQ(mark->attributes.fontFamily, u"Arial");
  // One text for both names of both words, not a copy each.
  const std::u16string* text = &hello->attributes.fontFamily.str();
  EXPECT_EQ(&hello->attributes.secondFontName.str(), text);
  EXPECT_EQ(&mark->attributes.fontFamily.str(), text);
  EXPECT_EQ(&mark->attributes.secondFontName.str(), text);
}

TEST_F(PageExtractionTest, AFontOverrideReplacesFamilyAndStyle) {
  reader_.settings.fontOverride = u"Arial";
  Open("extract_words.pdf");
  const CTextWord* strong = FindWord(Extract(), u"Strong");
  ASSERT_NE(strong, nullptr);
  EXPECT_EQ(strong->attributes.fontFamily, u"Arial");
  EXPECT_EQ(strong->attributes.secondFontName, u"Arial");
  EXPECT_FALSE(strong->attributes.bold);
}

TEST_F(PageExtractionTest, AMarkDrawnTwiceComesOutOnce) {
  Open("extract_words.pdf");
  EXPECT_EQ(CountWords(Extract(), u"X"), 1);
}

TEST_F(PageExtractionTest, RightToLeftWordsComeInReadingOrder) {
  Open("extract_right_to_left.pdf");
  const CTextPage& page = Extract();
  const CTextWord* shalom = FindWord(page, u"\u05E9\u05DC\u05D5\u05DD");
  ASSERT_NE(shalom, nullptr);
  // The first character read is the one drawn rightmost.
  ASSERT_EQ(shalom->characterBoxes().size(), 4u);
  EXPECT_GT(shalom->characterBoxes()[0].x, shalom->characterBoxes()[3].x);
  EXPECT_NEAR(shalom->box.x, 100, 0.05);
  // Arabic presentation forms come as their letters: an isolated sad, and
  // a lam-alef ligature that reads after the meem drawn right of it.
  EXPECT_NE(FindWord(page, u"(\u063512)"), nullptr);
  EXPECT_NE(FindWord(page, u"\u0645\u0644\u0627"), nullptr);
}

// A full stop whose text reads " ." (a blank, then the stop) sits in a
// number without a gap: the number is one word. Blanks that stand alone or
// end a glyph's text still break words.
TEST_F(PageExtractionTest, ABlankThatAGlyphsTextStartsWithBreaksNoWord) {
  Open("words_blank_in_glyph.pdf");
  const CTextPage& page = Extract();
  EXPECT_NE(FindWord(page, u"11,062.6"), nullptr);
  EXPECT_EQ(FindWord(page, u"11,062"), nullptr);
  for (const char16_t* word : {u"two", u"lines", u"four", u"five"})
    EXPECT_NE(FindWord(page, word), nullptr) << WideToUtf8(word);
}

TEST_F(PageExtractionTest, AWordOfWhiteSpaceOnlyIsDropped) {
  Open("extract_right_to_left.pdf");
  const CTextPage& page = Extract();
  EXPECT_NE(FindWord(page, u"Plain"), nullptr);
  for (const CTextWord* word : testsupport::PageWords(page))
    EXPECT_EQ(word->text.find(u'\u3000'), std::u16string::npos);
}

TEST_F(PageExtractionTest, TurnedTextBecomesAFloatingBlockAtItsAngle) {
  Open("extract_words.pdf");
  const CTextPage& page = Extract();
  ASSERT_EQ(page.floatingBlocks.size(), 2u);
  const struct {
    const char16_t* text;
    int angle;
  } cases[] = {{u"Upward", 90}, {u"Downward", 270}};
  for (std::size_t i = 0; i < 2; ++i) {
    const FloatingBlock& floating = *page.floatingBlocks[i];
    ASSERT_EQ(floating.block->words.size(), 1u);
    EXPECT_EQ(floating.block->words.front()->text, cases[i].text);
    EXPECT_EQ(floating.angle, cases[i].angle) << i;
    EXPECT_GT(floating.box.height, floating.box.width);
  }
  // The turned words are not among the page's blocks.
  int inBlocks = 0;
  for (const auto& item : page.textObjects) {
    std::vector<const CTextWord*> words;
    testsupport::CollectWords(*item, words);
    for (const CTextWord* word : words) inBlocks += word->text.ends_with(u"ward");
  }
  EXPECT_EQ(inBlocks, 0);
}

TEST_F(PageExtractionTest, TextUnderALaterImageIsDroppedUnlessTheImageIsClipped) {
  Open("extract_hidden.pdf");
  const CTextPage& page = Extract();
  EXPECT_EQ(FindWord(page, u"Pictured"), nullptr);
  EXPECT_NE(FindWord(page, u"Clipped"), nullptr);
  EXPECT_NE(FindWord(page, u"Visible"), nullptr);
  ASSERT_EQ(page.imageBoxes.size(), 2u);
  EXPECT_EQ(page.imageBoxes[0]->masked, 0);
  EXPECT_EQ(page.imageBoxes[1]->masked, 1);
}

TEST_F(PageExtractionTest, GlyphsTheClipCutsOffAreLeftOut) {
  Open("extract_clipped.pdf");
  const CTextPage& page = Extract();
  const CTextWord* trimmed = FindWord(page, u"rimmed");
  ASSERT_NE(trimmed, nullptr);
  EXPECT_EQ(trimmed->characterBoxes().size(), 6u);
  EXPECT_GT(trimmed->box.x, 107);
  EXPECT_EQ(FindWord(page, u"Trimmed"), nullptr);
  EXPECT_EQ(FindWord(page, u"Gone"), nullptr);
  EXPECT_NE(FindWord(page, u"Whole"), nullptr);
}

TEST_F(PageExtractionTest, AnEightPointStrokeBecomesAFilledOutline) {
  Open("extract_hidden.pdf");
  const CTextPage& page = Extract();
  const GraphicGroup* outline = nullptr;
  const GraphicGroup* stroke = nullptr;
  for (const auto& group : page.graphicGroups) {
    if (group->elements.size() == 4 && group->fillColour.blue > 250) outline = group.get();
    if (group->elements.size() == 1) stroke = group.get();
  }
  ASSERT_NE(outline, nullptr);
  EXPECT_TRUE(outline->filled);
  EXPECT_EQ(outline->fillAlpha, 255);
  // The top edge runs along y = 792 - 300 - 4 across the stroke's length.
  const GraphicElement& top = *outline->elements[0];
  EXPECT_FLOAT_EQ(top.start.y, 488);
  EXPECT_FLOAT_EQ(top.start.x, 100);
  EXPECT_FLOAT_EQ(top.end.x, 300);
  EXPECT_FALSE(top.stroked);
  EXPECT_FLOAT_EQ(outline->elements[2]->start.y, 496);
  ASSERT_NE(stroke, nullptr);
  EXPECT_FALSE(stroke->filled);
  EXPECT_FLOAT_EQ(stroke->elements.front()->strokeWidth, 6);
}

TEST_F(PageExtractionTest, ImageBoxesGetJpegPixelsOnlyForOutputsThatTakeThem) {
  Open("extract_hidden.pdf", kOutputXlsx);
  for (const auto& image : Extract().imageBoxes) EXPECT_TRUE(image->bytes.empty());

  PdfDocumentReader docx;
  docx.settings.outputType = kOutputDocx;
  docx.settings.measureCallback = testsupport::FakeMeasureText;
  ASSERT_GT(docx.OpenDocument(FixturePath("extract_hidden.pdf"), "", ""), 0);
  const CTextPage* page = docx.ExtractPage(1, false, false, false);
  ASSERT_NE(page, nullptr);
  for (const auto& image : page->imageBoxes) {
    ASSERT_GT(image->bytes.size(), 2u);
    EXPECT_EQ(image->bytes[0], 0xFF);
    EXPECT_EQ(image->bytes[1], 0xD8);
    // Snapped to whole pixels of the 192-dpi render.
    EXPECT_FLOAT_EQ(image->box.width * 192 / 72, image->pixelWidth);
  }
}

// Records the steps a page's extraction tells.
class PhaseRecorder : public PagePhaseObserver {
 public:
  void PhaseEnded(PagePhase phase) override { told.push_back(phase); }
  std::vector<PagePhase> told;
};

TEST(PagePhases, EachStepThatRunsIsToldOnceInOrder) {
  struct Case {
    int outputType;
    std::vector<PagePhase> steps;
  };
  using P = PagePhase;
  const Case cases[] = {
      {kOutputXlsx, {P::kRetirePrevious, P::kCapture, P::kBuildPage, P::kRelease}},
      {kOutputDocx, {P::kRetirePrevious, P::kCapture, P::kBuildPage, P::kCutImages, P::kRelease}},
  };
  for (const Case& c : cases) {
    PhaseRecorder recorder;
    PdfDocumentReader reader;
    reader.settings.outputType = c.outputType;
    reader.settings.measureCallback = testsupport::FakeMeasureText;
    reader.settings.phaseObserver = &recorder;
    ASSERT_GT(reader.OpenDocument(FixturePath("extract_hidden.pdf"), "", ""), 0);
    ASSERT_NE(reader.ExtractPage(1, false, false, false), nullptr) << reader.LastError();
    EXPECT_EQ(recorder.told, c.steps) << c.outputType;
    recorder.told.clear();
    ASSERT_NE(reader.ExtractPage(1, false, false, false), nullptr) << reader.LastError();
    EXPECT_EQ(recorder.told, c.steps) << c.outputType << ", a second page";
  }
}

TEST_F(PageExtractionTest, AUserImageAreaTakesItsTextAndIsCutFromACompleteRender) {
  TableRegion area;
  area.type = kImageArea;
  area.rect = FloatRect{95, 75, 50, 25};  // around "Hello"
  reader_.settings.userImageAreas = {&area};
  Open("extract_words.pdf", kOutputDocx);
  const CTextPage& page = Extract();
  EXPECT_EQ(FindWord(page, u"Hello"), nullptr);
  EXPECT_NE(FindWord(page, u"Strong"), nullptr);
  ASSERT_EQ(page.userImageAreas.size(), 1u);
  ASSERT_EQ(page.imageBoxes.size(), 1u);
  const ImageBox& cut = *page.imageBoxes.front();
  // Snapped to the whole pixels of the 192-dpi render: 253 to 387.
  EXPECT_NEAR(cut.box.x, 95, 72.0 / 192);
  EXPECT_EQ(cut.pixelWidth, 134);
  ASSERT_GT(cut.bytes.size(), 2u);
  EXPECT_EQ(cut.bytes[0], 0xFF);
}

TEST_F(PageExtractionTest, APageOfTurnedTextIsExtractedTurnedWithItsUserImageAreas) {
  // A ruled table printed on its side, its text running up the page. The
  // user's image area covers the cell of "Name" on the page as it is.
  TableRegion area;
  area.type = kImageArea;
  area.rect = FloatRect{100, 442, 30, 150};
  reader_.settings.userImageAreas = {&area};
  Open("turned_tables.pdf", kOutputXlsx);
  const CTextPage& page = Extract();
  EXPECT_FLOAT_EQ(page.box.width, 792);
  EXPECT_FLOAT_EQ(page.box.height, 612);
  EXPECT_TRUE(page.floatingBlocks.empty());
  EXPECT_EQ(FindWord(page, u"Name"), nullptr);
  const CTextWord* quantity = FindWord(page, u"Quantity");
  const CTextWord* apples = FindWord(page, u"Apples");
  ASSERT_TRUE(quantity && apples);
  EXPECT_GT(quantity->box.width, quantity->box.height);
  EXPECT_LT(quantity->box.y, apples->box.y);
  EXPECT_FLOAT_EQ(area.rect.x, 100) << "the user's own area stays as drawn";

  // The outputs that place text where the page has it keep the page as it is.
  Open("turned_tables.pdf", kOutputDocx);
  EXPECT_FLOAT_EQ(Extract().box.width, 612);
}

TEST_F(PageExtractionTest, SpreadsheetOutputsKeepEveryPageUntilClose) {
  reader_.settings.deletePreviousPage = false;
  Open("two_sizes.pdf");
  const CTextPage* first = reader_.ExtractPage(1, false, false, false);
  const CTextPage* second = reader_.ExtractPage(2, false, false, false);
  ASSERT_TRUE(first && second);
  ASSERT_EQ(reader_.KeptPages().size(), 1u);
  EXPECT_EQ(reader_.KeptPages().front().get(), first);
  EXPECT_EQ(reader_.CurrentPage(), second);
  EXPECT_FLOAT_EQ(second->box.width, 595);
  // A page beyond the document gives no page; the previous one is kept.
  EXPECT_EQ(reader_.ExtractPage(3, false, false, false), nullptr);
  EXPECT_EQ(reader_.CurrentPage(), nullptr);
  EXPECT_EQ(reader_.KeptPages().size(), 2u);
  EXPECT_FALSE(reader_.LastError().empty());
}

// The reader as the word builder's measure finds it: the measure is called
// while a page's words are built.
struct ReaderSeenWhileBuilding {
  static inline const PdfDocumentReader* reader = nullptr;
  static inline int calls = 0;
  static inline const CTextPage* currentPage = nullptr;
  static inline std::size_t keptPages = 0;

  static bool Measure(const std::u16string& text, const std::u16string& fontFamily, float size,
                      bool bold, bool italic, float& width, float& height) {
    if (reader != nullptr && calls++ == 0) {
      currentPage = reader->CurrentPage();
      keptPages = reader->KeptPages().size();
    }
    return testsupport::FakeMeasureText(text, fontFamily, size, bold, italic, width, height);
  }
};

TEST_F(PageExtractionTest, ThePreviousPageRetiresBeforeTheNextPagesWordsAreBuilt) {
  // Its blocks are then taken again by the new page's words; the pages a
  // caller keeps are kept all the same.
  for (const bool deletePrevious : {true, false}) {
    SCOPED_TRACE(deletePrevious ? "deleting" : "keeping");
    PdfDocumentReader reader;
    reader.settings.outputType = kOutputXlsx;
    reader.settings.deletePreviousPage = deletePrevious;
    reader.settings.measureCallback = ReaderSeenWhileBuilding::Measure;
    ASSERT_GT(reader.OpenDocument(FixturePath("plain_text.pdf"), "", ""), 0);
    const CTextPage* first = reader.ExtractPage(1, false, false, false);
    ASSERT_NE(first, nullptr) << reader.LastError();

    ReaderSeenWhileBuilding::reader = &reader;
    ReaderSeenWhileBuilding::calls = 0;
    const CTextPage* second = reader.ExtractPage(1, false, false, false);
    ReaderSeenWhileBuilding::reader = nullptr;
    ASSERT_NE(second, nullptr) << reader.LastError();
    ASSERT_GT(ReaderSeenWhileBuilding::calls, 0) << "the words were built without a measure";
    EXPECT_EQ(ReaderSeenWhileBuilding::currentPage, nullptr);
    EXPECT_EQ(ReaderSeenWhileBuilding::keptPages, deletePrevious ? 0u : 1u);
    EXPECT_EQ(reader.CurrentPage(), second);
    ASSERT_EQ(reader.KeptPages().size(), deletePrevious ? 0u : 1u);
    if (!deletePrevious) {
      EXPECT_EQ(reader.KeptPages().front().get(), first);
    }
    EXPECT_NE(FindWord(*second, u"Report"), nullptr);
  }
}

TEST_F(PageExtractionTest, PageOneOfAWorkbookKeepsAPageImageRecordWithoutAFile) {
  Open("plain_text.pdf", kOutputXlsx);
  EXPECT_EQ(reader_.PageImage(), nullptr);
  Extract(1);
  ASSERT_NE(reader_.PageImage(), nullptr);
  EXPECT_TRUE(reader_.CurrentPage()->imagePath.empty());
}

TEST_F(PageExtractionTest, AMissingMeasureIsAnErrorNotACrash) {
  Open("plain_text.pdf");
  Extract(1);
  reader_.settings.measureCallback = nullptr;
  EXPECT_EQ(reader_.ExtractPage(1, false, false, false), nullptr);
  EXPECT_EQ(reader_.CurrentPage(), nullptr);
  EXPECT_NE(reader_.LastError().find("measure"), std::string::npos);
  EXPECT_EQ(reader_.ExtractPageForRegion(1), nullptr);
}

TEST_F(PageExtractionTest, ThePreviewExtractionBelongsToTheCaller) {
  Open("extract_words.pdf");
  const CTextPage& current = Extract(1);
  std::unique_ptr<CTextPage> preview = reader_.ExtractPageForRegion(1);
  ASSERT_NE(preview, nullptr);
  EXPECT_EQ(preview->pageNumber, 1);
  EXPECT_EQ(reader_.CurrentPage(), &current);
  const CTextWord* hello = FindWord(*preview, u"Hello");
  ASSERT_NE(hello, nullptr);
  EXPECT_NEAR(hello->box.x, 100, 0.05);
  EXPECT_EQ(reader_.ExtractPageForRegion(9), nullptr);
}

TEST_F(PageExtractionTest, AHugePageIsCapturedAtALowerResolution) {
  Open("huge_page.pdf");
  const CTextPage& page = Extract();
  EXPECT_FLOAT_EQ(page.box.width, 100000);
  ASSERT_EQ(page.graphicGroups.size(), 1u);
  EXPECT_NEAR(page.graphicGroups.front()->box.width, 200, 2);
}

TEST_F(PageExtractionTest, DamagedPagesGiveWhatTheyCan) {
  const struct {
    const char* fixture;
    const char16_t* word;  // a word expected on the page, or null
  } cases[] = {
      {"truncated_content.pdf", nullptr},
      {"broken_font.pdf", nullptr},
      {"extract_damaged.pdf", u"Beside"},
  };
  for (const auto& c : cases) {
    PdfDocumentReader reader;
    reader.settings.outputType = kOutputDocx;
    reader.settings.measureCallback = testsupport::FakeMeasureText;
    ASSERT_GT(reader.OpenDocument(FixturePath(c.fixture), "", ""), 0) << c.fixture;
    const CTextPage* page = reader.ExtractPage(1, false, false, false);
    ASSERT_NE(page, nullptr) << c.fixture << ": " << reader.LastError();
    if (c.word != nullptr) {
      EXPECT_NE(FindWord(*page, c.word), nullptr) << c.fixture;
    }
  }
}

TEST_F(PageExtractionTest, TextUnderAShadingIsKept) {
  Open("extract_damaged.pdf");
  EXPECT_NE(FindWord(Extract(), u"Shaded"), nullptr);
}

// The words of the page, sorted, in UTF-8.
std::vector<std::string> SortedWords(const CTextPage& page) {
  std::vector<std::string> words;
  for (const CTextWord* word : testsupport::PageWords(page)) words.push_back(WideToUtf8(word->text));
  std::sort(words.begin(), words.end());
  return words;
}

TEST_F(PageExtractionTest, WordsComeOutAsThePageShowsThem) {
  const struct {
    const char* fixture;
    int page;
    std::vector<std::string> words;  // sorted
  } cases[] = {
      // Glyphs placed by the widths the document declares for a font it
      // does not embed, not by the substitute's narrower widths.
      {"words_declared_widths.pdf", 1, {"1234", "Total", "amount", "minimum"}},
      // Pieces that start where the pen stopped make one word, in either
      // direction, also after a copy dropped as a fake bold, and an ordinal
      // suffix joins its number; a blank between them, a clip that cuts the
      // first short, a cell's clip that cuts its last letter, or a raised,
      // smaller mark (an exponent, a footnote mark) keeps two.
      {"words_in_pieces.pdf", 1,
       {"1", "2", "2165", "23rd", "24.91", "Bold", "Cu", "Elizab", "Next", "Reddish", "Rotated",
        "Summed", "Total", "Word", "period", "two", "words"}},
      // Ligatures named by their letters keep them, written across or up.
      {"words_ligature_names.pdf", 1, {"Confirmed", "Confirmed", "baffle", "cases", "cases"}},
      // Invisible text over a page image is the page's text, drawn before
      // the image or after it; on a bare page it shows nothing.
      {"words_scanned.pdf", 1, {"42", "Scanned", "Total", "invoice"}},
      {"words_scanned.pdf", 2, {"Underlaid", "receipt"}},
      {"words_scanned.pdf", 3, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.fixture) + " page " + std::to_string(c.page));
    PdfDocumentReader reader;
    reader.settings.outputType = kOutputXlsx;
    reader.settings.measureCallback = testsupport::FakeMeasureText;
    ASSERT_GT(reader.OpenDocument(FixturePath(c.fixture), "", ""), 0);
    const CTextPage* page = reader.ExtractPage(c.page, false, false, false);
    ASSERT_NE(page, nullptr) << reader.LastError();
    EXPECT_EQ(SortedWords(*page), c.words);
  }
}

TEST_F(PageExtractionTest, CharacterBoxesFollowTheDeclaredWidths) {
  Open("words_declared_widths.pdf");
  const CTextWord* word = FindWord(Extract(), u"minimum");
  ASSERT_NE(word, nullptr);
  // Verdana's declared widths of m, i, n, i, m, u, m at 12 points.
  const float widths[] = {12.696f, 3.288f, 7.596f, 3.288f, 12.696f, 7.596f, 12.696f};
  ASSERT_EQ(word->characterBoxes().size(), std::size(widths));
  float x = 72;
  for (size_t i = 0; i < std::size(widths); ++i) {
    EXPECT_NEAR(word->characterBoxes()[i].x, x, 0.01) << i;
    EXPECT_NEAR(word->characterBoxes()[i].width, widths[i], 0.01) << i;
    x += widths[i];
  }
}

TEST_F(PageExtractionTest, AWordJoinedFromPiecesKeepsItsFirstPiecesLook) {
  Open("words_in_pieces.pdf");
  const CTextWord* word = FindWord(Extract(), u"Reddish");
  ASSERT_NE(word, nullptr);
  EXPECT_NEAR(word->colour.red, 1, 0.01);
  EXPECT_NEAR(word->colour.green, 0, 0.01);
  ASSERT_EQ(word->characterBoxes().size(), 7u);
  EXPECT_NEAR(word->box.x, 100, 0.05);
  EXPECT_NEAR(word->box.Right(), word->characterBoxes().back().x + word->characterBoxes().back().width,
              0.01);
}

TEST(PageExtractionCorpus, MarksAndClippedCellTextStayApartFromTheirNeighbours) {
  if (testsupport::CorpusPdfs().empty()) GTEST_SKIP() << "the corpus is not available";
  const struct {
    const char* document;
    int page;
    std::vector<std::string> present;
    std::vector<std::string> absent;
  } cases[] = {
      // Exponents and footnote marks drawn raised and smaller at the pen.
      {"camelot-superscript.pdf", 1, {"24.91", "2"}, {"24.912"}},
      {"camelot-edge_tol.pdf", 1, {"period", "1", "unit", "2"}, {"period1", "unit2"}},
      {"camelot-column_span_2.pdf", 1, {"10%", "3"}, {"10%3"}},
      // Names cut at their cells' edges, the next cell drawn at their pen.
      {"tabula-schools.pdf", 1, {"Elizab", "2165", "Preside", "SPPS/SPFT"},
       {"Elizab2165", "PresideSPPS/SPFT"}},
      {"tabula-schools.pdf", 2, {"G", "756"}, {"G756"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.document) + " page " + std::to_string(c.page));
    PdfDocumentReader reader;
    reader.settings.outputType = kOutputXlsx;
    reader.settings.measureCallback = testsupport::FakeMeasureText;
    ASSERT_GT(reader.OpenDocument(testsupport::CorpusFolder() / c.document, "", ""), 0);
    const CTextPage* page = reader.ExtractPage(c.page, false, false, false);
    ASSERT_NE(page, nullptr) << reader.LastError();
    const std::vector<std::string> words = SortedWords(*page);
    for (const std::string& word : c.present)
      EXPECT_TRUE(std::binary_search(words.begin(), words.end(), word)) << word;
    for (const std::string& word : c.absent)
      EXPECT_FALSE(std::binary_search(words.begin(), words.end(), word)) << word;
  }
}

// Upright faces whose embedded font programs declare an italic angle stay
// upright; the bold ones stay bold.
TEST(PageExtractionCorpus, AFaceIsItalicOnlyWhenItsFontSaysSo) {
  const std::filesystem::path pdf = testsupport::CorpusFolder() / "camelot-column_span_2.pdf";
  if (testsupport::CorpusFolder().empty()) GTEST_SKIP() << "the corpus is not available";
  PdfDocumentReader reader;
  reader.settings.outputType = kOutputDocx;
  reader.settings.measureCallback = testsupport::FakeMeasureText;
  ASSERT_GT(reader.OpenDocument(pdf, "", ""), 0);
  const CTextPage* page = reader.ExtractPage(1, false, false, false);
  ASSERT_NE(page, nullptr) << reader.LastError();
  int italic = 0;
  int bold = 0;
  const auto words = testsupport::PageWords(*page);
  for (const nsPDFData::CTextWord* word : words) {
    italic += word->attributes.italic ? 1 : 0;
    bold += word->attributes.bold ? 1 : 0;
  }
  EXPECT_GT(words.size(), 300u);
  EXPECT_EQ(italic, 0);
  EXPECT_GT(bold, 20);
}

// A font that no row of the font-name table names takes the default family
// of its kind: the page's footer in Lucida Sans, whose descriptor declares
// no serifs, comes out in the sans-serif default, the table titles in a
// Lucida whose descriptor declares serifs in the serif one.
TEST(PageExtractionCorpus, AnUnknownFontTakesTheDefaultOfItsKind) {
  if (testsupport::CorpusFolder().empty()) GTEST_SKIP() << "the corpus is not available";
  PdfDocumentReader reader;
  reader.settings.outputType = kOutputDocx;
  reader.settings.measureCallback = testsupport::FakeMeasureText;
  ASSERT_GT(reader.OpenDocument(testsupport::CorpusFolder() / "camelot-12s0324.pdf", "", ""), 0);
  const CTextPage* page = reader.ExtractPage(1, false, false, false);
  ASSERT_NE(page, nullptr) << reader.LastError();
  std::map<std::u16string, std::u16string> familyOf;
  for (const nsPDFData::CTextWord* word : testsupport::PageWords(*page))
    familyOf.emplace(word->text, word->attributes.fontFamily.str());
  EXPECT_EQ(familyOf[u"Enforcement,"], u"Arial");
  EXPECT_EQ(familyOf[u"Census"], u"Arial");
  EXPECT_EQ(familyOf[u"Arrests"], u"Times New Roman");
  EXPECT_EQ(familyOf[u"Runaways"], u"Arial");  // Helvetica, named by a row
}

TEST(PageExtractionCorpus, EveryPageOfTheCorpusExtracts) {
  const auto pdfs = testsupport::CorpusPdfs();
  if (pdfs.empty()) GTEST_SKIP() << "the corpus is not available";
  for (const auto& pdf : pdfs) {
    PdfDocumentReader reader;
    reader.settings.outputType = kOutputDocx;
    reader.settings.measureCallback = testsupport::FakeMeasureText;
    const int pages = reader.OpenDocument(pdf, "", "");
    if (pages < 0) continue;  // password-protected
    for (int page = 1; page <= pages; ++page) {
      EXPECT_NE(reader.ExtractPage(page, false, false, false), nullptr)
          << pdf.filename() << " page " << page << ": " << reader.LastError();
    }
  }
}

}  // namespace
