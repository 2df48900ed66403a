#include "export/spreadsheet/table_rebuild/cell_lines.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A line's words of the given texts, in page order.
struct LineWords {
  explicit LineWords(const std::vector<std::u16string>& texts) {
    for (const std::u16string& text : texts) {
      owned.push_back(std::make_unique<nsPDFData::CTextWord>());
      owned.back()->text = text;
      words.push_back(owned.back().get());
    }
  }
  std::vector<std::unique_ptr<nsPDFData::CTextWord>> owned;
  nsPDFData::WordList words;
};

TEST(CellLinesTest, ALineReadsRightToLeftWhenMostOfItsLettersDo) {
  struct Case {
    const char* what;
    std::vector<std::u16string> words;
    bool rightToLeft;
  };
  const Case cases[] = {
      {"no words", {}, false},
      {"Latin words", {u"Total", u"1,234.50"}, false},
      {"Latin with accents and signs below Hebrew", {u"Caf\u00e9", u"\u00a7", u"\u0416"}, false},
      {"neutral signs above Hebrew", {u"\u2022", u"\u20ac12", u"\u3000"}, false},
      {"Hebrew words", {u"\u05e9\u05dc\u05d5\u05dd", u"\u05e2\u05d5\u05dc\u05dd"}, true},
      {"Arabic words and a number", {u"\u0645\u0631\u062d\u0628\u0627", u"42"}, true},
      {"one Hebrew word among longer Latin ones", {u"Name", u"\u05d0", u"here"}, false},
      {"Arabic presentation forms", {u"\ufe8e\ufe91"}, true},
      // A character beyond the first plane takes two units, both above
      // Hebrew's block.
      {"Phoenician letters", {u"\U00010900\U00010901"}, true},
      {"a Latin letter beyond the first plane", {u"\U0001d400\U0001d401"}, false},
  };
  for (const Case& c : cases) {
    const LineWords line(c.words);
    EXPECT_EQ(WordsReadRightToLeft(line.words), c.rightToLeft) << c.what;
  }
}

}  // namespace
