#include "export/wordprocessing/written_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "docx_model.h"

namespace {

using docx::WrittenWord;
using docxtest::Line;

bool TabAfterNegativeBlanks(const nsPDFData::CTextWord& left, const nsPDFData::CTextWord&) {
  return left.blanksAfter < 0;
}

// The written words as "text" for each, with "<" before a word that opens
// a right-to-left embedding and ">" after one that closes it, and "|gap"
// for the page word whose gap follows.
std::vector<std::u16string> Described(const std::vector<WrittenWord>& words) {
  std::vector<std::u16string> described;
  for (const WrittenWord& written : words) {
    std::u16string item = written.opensRightToLeft ? u"<" : u"";
    item += written.word->text;
    if (written.closesRightToLeft) item += u">";
    item += u"|" + written.gap->text;
    item += u"|" + (written.gapEnd ? written.gapEnd->text : std::u16string(u"end"));
    described.push_back(item);
  }
  return described;
}

TEST(WrittenLineTest, AListKeptFromAnotherLineGivesWhatAFreshListGives) {
  // A writer keeps one list from line to line: whatever the last line left
  // in it, a line comes out as it does on its own.
  const auto plain = Line({u"one", u"two", u"three"});
  const auto rightToLeft = Line({u"\u05D0\u05D1", u"PDF", u"\u05D2\u05D3"});
  const nsPDFData::CTextLine* lines[] = {plain.get(), rightToLeft.get()};
  for (const nsPDFData::CTextLine* before : lines) {
    for (const nsPDFData::CTextLine* line : lines) {
      std::vector<WrittenWord> kept;
      docx::WrittenWords(*before, TabAfterNegativeBlanks, kept);
      ASSERT_FALSE(kept.empty());
      docx::WrittenWords(*line, TabAfterNegativeBlanks, kept);
      EXPECT_EQ(Described(kept), Described(docx::WrittenWords(*line, TabAfterNegativeBlanks)));
    }
  }
  // The right-to-left line is the one written in reading order.
  const std::vector<std::u16string> expected = {u"<\u05D2\u05D3|PDF|\u05D2\u05D3",
                                                u"PDF|\u05D0\u05D1|PDF",
                                                u"\u05D0\u05D1>|\u05D2\u05D3|end"};
  EXPECT_EQ(Described(docx::WrittenWords(*rightToLeft, TabAfterNegativeBlanks)), expected);
}

}  // namespace
