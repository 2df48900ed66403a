// The print font of recognised words: the size search against the word's
// box width, and every word of a page set in the print font.
#include "capture/ocr/fitted_font_size.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "support/fake_measure.h"
#include "support/page_words.h"

namespace {

using nsPDFData::CTextWord;

// The fake measure makes a text of n units 0.5 x size x n points wide.
CTextWord WordOf(int units, float size, float width) {
  CTextWord word;
  word.text = std::u16string(static_cast<std::size_t>(units), u'x');
  word.attributes.size = size;
  word.box.width = width;
  return word;
}

// The fake measure for sizes of 11 points and more; fails below.
bool MeasureDownTo11(const std::u16string& text, const std::u16string& family, float size,
                     bool bold, bool italic, float& width, float& height) {
  // The && keeps the fake measure from being called below 11. 20 units at 11 measure 110, still
  // wider than 100. Size 10 then fails to measure, so the fit stops at 11.
  return size >= 11 && testsupport::FakeMeasureText(text, family, size, bold, italic, width, height);
}

// The fake measure makes the worked numbers. 20 units at 12 points measure 120, too wide for 100,
// so the search steps down to 10, which measures exactly 100. Against 95, size 10 still measures
// 100, so it goes on to 9, which measures 90. A box of 40 would need size 4, below 6 points, so
// the size stays 12. Four units at 10 measure 20, so that word grows. At 15 they measure 30; for a
// width of 31, size 16 would measure 32, so 15 is kept.
TEST(FitFontSizeToWidth, StepsOnePointAtATimeTowardsTheBoxWidth) {
  struct Case {
    const char* name;
    int units;
    float size;
    float width;
    // A measure that fails, or none at all, makes the fit return -1.
    TextMeasureCallback measure;
    float fitted;
  } cases[] = {
      {"shrinks to an exact fit", 20, 12, 100, testsupport::FakeMeasureText, 10},
      {"shrinks to the first size that fits", 20, 12, 95, testsupport::FakeMeasureText, 9},
      {"keeps its size below 6 points", 20, 12, 40, testsupport::FakeMeasureText, 12},
      {"grows to an exact fit", 4, 10, 30, testsupport::FakeMeasureText, 15},
      {"grows to the last size that fits", 4, 10, 31, testsupport::FakeMeasureText, 15},
      {"keeps its size beyond 72 points", 1, 10, 1000, testsupport::FakeMeasureText, 10},
      {"fits at once", 4, 10, 20, testsupport::FakeMeasureText, 10},
      {"stops where the measure fails", 20, 12, 100, MeasureDownTo11, 11},
      {"cannot measure at all", 4, 10, 30, testsupport::FailingMeasureText, -1},
      {"has no measure", 4, 10, 30, nullptr, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FitFontSizeToWidth(WordOf(c.units, c.size, c.width), c.measure), c.fitted);
  }
}

// At 1e9 a float's spacing is 64, so adding one point leaves the size unchanged. Infinity and NaN
// cannot be stepped either, so each of the three gives -1.
TEST(FitFontSizeToWidth, GivesUpOnSizesWithoutWholePointSteps) {
  for (const float size : {1e9f, std::numeric_limits<float>::infinity(),
                           std::numeric_limits<float>::quiet_NaN()}) {
    EXPECT_EQ(FitFontSizeToWidth(WordOf(4, size, 30), testsupport::FakeMeasureText), -1);
  }
}

TEST(SetWordsInPrintFont, SetsEveryWordInThePrintFamilyAtItsFittedSize) {
  nsPDFData::CTextPage page;
  auto block = std::make_unique<nsPDFData::CTextLine>(nsPDFData::kKindBlock);
  auto paragraph = std::make_unique<nsPDFData::CTextLine>(nsPDFData::kKindParagraph);
  auto line = std::make_unique<nsPDFData::CTextLine>(nsPDFData::kKindLine);
  line->words.push_back(new CTextWord(WordOf(20, 12, 100)));
  line->words.push_back(new CTextWord(WordOf(4, 10, 30)));
  // Only the first word has a family set beforehand, yet both words end up in the print family, so
  // any earlier family is replaced.
  line->words.front()->attributes.fontFamily = u"Arial";
  paragraph->children.push_back(std::move(line));
  block->children.push_back(std::move(paragraph));
  page.textObjects.push_back(std::move(block));

  SetWordsInPrintFont(page, testsupport::FakeMeasureText);
  const auto words = testsupport::PageWords(page);
  ASSERT_EQ(words.size(), 2u);
  EXPECT_EQ(words[0]->attributes.fontFamily, u"Times New Roman");
  // Sizes 10 and 15 are the same fits as the exact-fit cases above: shrinking from 12 and growing
  // from 10.
  EXPECT_EQ(words[0]->attributes.size, 10);
  EXPECT_EQ(words[1]->attributes.fontFamily, u"Times New Roman");
  EXPECT_EQ(words[1]->attributes.size, 15);

  // A measure that fails leaves the sizes alone.
  SetWordsInPrintFont(page, testsupport::FailingMeasureText);
  // Size 10 here is the first pass's result, kept rather than reset, because the second pass
  // cannot measure.
  EXPECT_EQ(words[0]->attributes.size, 10);
}

}  // namespace
