// Decorations and hidden text through the page extraction with the
// analysis installed, as a conversion runs it.
#include <gtest/gtest.h>

#include "analysis/passes/extraction_analysis.h"
#include "capture/reader/document_reader.h"
#include "support/fake_measure.h"
#include "support/page_words.h"
#include "support/test_paths.h"

namespace {

using nsPDFData::CTextPage;
using nsPDFData::CTextWord;
using testsupport::FindWord;

// Each test builds a reader with the extraction analysis installed and the fake text measure, then
// opens one fixture through Open before asking for a page.
class ExtractionAnalysisTest : public ::testing::Test {
 protected:
  // Settings are written before OpenDocument so the opened document already sees the output type
  // and analysis. A failed ASSERT here leaves only this helper, not the test, so each test checks
  // the page it extracts afterwards.
  void Open(const std::string& fixture, int outputType) {
    reader_.settings.outputType = outputType;
    reader_.settings.measureCallback = testsupport::FakeMeasureText;
    reader_.settings.analysis = &ExtractionAnalysis();
    ASSERT_GT(reader_.OpenDocument(testsupport::FixturePath(fixture), "", ""), 0);
  }

  PdfDocumentReader reader_;
};

TEST_F(ExtractionAnalysisTest, UnderlinesStrikeThroughsAndHighlights) {
  Open("extract_decorations.pdf", kOutputXlsx);
  const CTextPage* page = reader_.ExtractPage(1, false, false, false);
  ASSERT_NE(page, nullptr) << reader_.LastError();
  // A zero in a case means the word must carry no such mark. Kinds and counts greater than zero
  // must match exactly, so "double" expects underline kind 2 and "dashed" kind 3.
  const struct {
    const char16_t* text;
    int underlineKind;  // 0: none
    int strikeCount;    // 0: none
    bool highlighted;
  } cases[] = {
      {u"under", 1, 0, false}, {u"strike", 0, 1, false}, {u"double", 2, 0, false},
      {u"dashed", 3, 0, false}, {u"marked", 0, 0, true},  {u"pale", 0, 0, false},
      {u"cell", 0, 0, false},
  };
  for (const auto& c : cases) {
    const CTextWord* word = FindWord(*page, c.text);
    ASSERT_NE(word, nullptr);
    const TextAttributes& a = word->attributes;
    // The kind and count are read only when their flag is set, so a word with no underline
    // compares as 0 whatever kind it still holds.
    EXPECT_EQ(a.underline ? a.underlineKind : 0, c.underlineKind);
    EXPECT_EQ(a.strikeThrough ? a.strikeCount : 0, c.strikeCount);
    EXPECT_EQ(word->highlighted, c.highlighted);
  }
  // The highlight colour must be near full red with no blue, not merely present.
  const CTextWord* marked = FindWord(*page, u"marked");
  EXPECT_GT(marked->highlightColour.red, 250);
  EXPECT_EQ(marked->highlightColour.blue, 0);
}

// The same page extracted for plain text keeps its words but gets neither underlines nor
// highlights.
TEST_F(ExtractionAnalysisTest, PlainTextOutputGetsNoDecorations) {
  Open("extract_decorations.pdf", kOutputTxt);
  const CTextPage* page = reader_.ExtractPage(1, false, false, false);
  ASSERT_NE(page, nullptr);
  EXPECT_FALSE(FindWord(*page, u"under")->attributes.underline);
  EXPECT_FALSE(FindWord(*page, u"marked")->highlighted);
}

TEST_F(ExtractionAnalysisTest, ThePreviewExtractionMarksStrokesButNoHighlights) {
  Open("extract_decorations.pdf", kOutputXlsx);
  // The region preview returns a page the caller owns. It carries underline kinds and strike marks
  // but leaves highlight flags unset.
  const std::unique_ptr<CTextPage> page = reader_.ExtractPageForRegion(1);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(FindWord(*page, u"double")->attributes.underlineKind, 2);
  EXPECT_TRUE(FindWord(*page, u"strike")->attributes.strikeThrough);
  EXPECT_FALSE(FindWord(*page, u"marked")->highlighted);
}

// Words hidden by paint drawn after them are removed, while "Visible" on the same page survives.
TEST_F(ExtractionAnalysisTest, TextUnderALaterOpaqueFillIsDropped) {
  Open("extract_hidden.pdf", kOutputXlsx);
  const CTextPage* page = reader_.ExtractPage(1, false, false, false);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(FindWord(*page, u"Covered"), nullptr);
  EXPECT_EQ(FindWord(*page, u"Pictured"), nullptr);
  EXPECT_NE(FindWord(*page, u"Visible"), nullptr);
}

// Only the opaque cover removes its word; the translucent, multiplied and watermarked paint each
// leave theirs in place.
TEST_F(ExtractionAnalysisTest, OnlyOpaquePaintHidesText) {
  Open("extract_translucent.pdf", kOutputXlsx);
  const CTextPage* page = reader_.ExtractPage(1, false, false, false);
  ASSERT_NE(page, nullptr);
  EXPECT_NE(FindWord(*page, u"Translucent"), nullptr);
  EXPECT_NE(FindWord(*page, u"Multiplied"), nullptr);
  EXPECT_NE(FindWord(*page, u"Watermarked"), nullptr);
  EXPECT_EQ(FindWord(*page, u"Blacked"), nullptr);
}

// The word builder drops a copy that lands on the same output line; a
// whole word drawn again starts a captured line of its own, and the
// spreadsheet layout pass at the end of the extraction merges the copies.
TEST_F(ExtractionAnalysisTest, FakeBoldComesOutOnce) {
  Open("extract_fake_bold.pdf", kOutputXlsx);
  CTextPage* page = reader_.ExtractPage(1, false, false, false);
  ASSERT_NE(page, nullptr);
  // The message streams the first character code, since a char16_t string cannot be printed
  // directly.
  for (const char16_t* text : {u"X", u"Total", u"Amount", u"due"})
    EXPECT_EQ(testsupport::CountWords(*page, text), 1) << static_cast<int>(text[0]);
}

// A shading over text does not count as opaque cover, so the word under it stays.
TEST_F(ExtractionAnalysisTest, TextUnderAShadingIsKept) {
  Open("extract_damaged.pdf", kOutputXlsx);
  const CTextPage* page = reader_.ExtractPage(1, false, false, false);
  ASSERT_NE(page, nullptr);
  EXPECT_NE(FindWord(*page, u"Shaded"), nullptr);
}

}  // namespace
