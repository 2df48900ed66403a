/*
 * Checks the helpers that read the lines of a cell. WordsReadRightToLeft decides a line's
 * direction from its letters. WordsInReadingOrder turns words into spaced entries, either as a new
 * list or into a list the caller keeps. CellTextLines and HasSeveralTextLines count the text lines
 * of a content tree. LineWords owns the words and hands out the WordList of plain pointers the
 * helpers take, and ContentOf builds content trees from a letter pattern. The kept-list forms must
 * give the same result as the fresh ones, whatever the list held before.
 */
#include "export/spreadsheet/table_rebuild/cell_lines.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// A line's words of the given texts, in page order.
struct LineWords {
  // words points into owned, so the words are only valid while this LineWords lives.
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
  // "Name" and "here" give eight Latin letters against one Hebrew letter, so that line stays left
  // to right. The bullet, euro sign, ideographic space and Cyrillic letter do not make a line
  // right to left.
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

// The list a caller keeps holds the same words as a new one, whatever it
// held before.
TEST(CellLinesTest, WordsInReadingOrderIntoAKeptListReplaceWhatItHeld) {
  // The boxes are 4 wide and placed every 10 points, at x = 0, 10, 20 and 30.
  const LineWords line({u"Total", u"12", u"\u2022", u"x"});
  const LineWords other({u"a", u"b", u"c", u"d", u"e"});
  for (size_t k = 0; k < line.words.size(); ++k) line.owned[k]->box = {10.0f * k, 0, 4, 10};
  std::vector<SpacedWord> kept;
  // Filling the kept list first with five other words checks that the next call drops them instead
  // of appending.
  WordsInReadingOrder(other.words, 0, false, kept);
  WordsInReadingOrder(line.words, 2, false, kept);
  const std::vector<SpacedWord> fresh = WordsInReadingOrder(line.words, 2, false);
  ASSERT_EQ(kept.size(), fresh.size());
  for (size_t k = 0; k < fresh.size(); ++k) {
    EXPECT_EQ(kept[k].word, fresh[k].word) << k;
    EXPECT_EQ(kept[k].gap, fresh[k].gap) << k;
    EXPECT_EQ(kept[k].followsText, fresh[k].followsText) << k;
    EXPECT_EQ(kept[k].afterBullet, fresh[k].afterBullet) << k;
  }
  // "x" follows the bullet at index 2, so it is marked afterBullet.
  EXPECT_TRUE(fresh[3].afterBullet);
  // The gap runs from the first word's right edge at 4 to the second word's left edge at 10, which
  // is 6.
  EXPECT_FLOAT_EQ(fresh[1].gap, 6);
}

// A content whose children are made from `shape`: 'l' a line, 't' a
// table, 'p' a paragraph of two lines, 'e' an empty-handed paragraph
// holding one table.
std::unique_ptr<nsPDFData::CTextLine> ContentOf(const std::string& shape) {
  using nsPDFData::CTextLine;
  // The root is of paragraph kind. Any letter other than 'l', 't' or 'p' makes the paragraph that
  // holds one table.
  auto content = std::make_unique<CTextLine>(nsPDFData::kKindParagraph);
  for (const char part : shape) {
    if (part == 'l') {
      content->children.push_back(std::make_unique<CTextLine>(nsPDFData::kKindLine));
    } else if (part == 't') {
      content->children.push_back(std::make_unique<nsPDFData::CLogicTable>());
    } else {
      auto paragraph = std::make_unique<CTextLine>(nsPDFData::kKindParagraph);
      if (part == 'p') {
        for (int i = 0; i < 2; ++i)
          paragraph->children.push_back(std::make_unique<CTextLine>(nsPDFData::kKindLine));
      } else {
        paragraph->children.push_back(std::make_unique<nsPDFData::CLogicTable>());
      }
      content->children.push_back(std::move(paragraph));
    }
  }
  return content;
}

TEST(CellLinesTest, SeveralTextLinesAreTwoOrMoreOfTheLinesACellLists) {
  // Tables count no lines, whether they are direct children or inside a paragraph. The lines of a
  // nested paragraph do count, so "p" gives 2 and "eel" gives 1.
  const std::pair<const char*, size_t> cases[] = {
      {"", 0}, {"l", 1}, {"ll", 2}, {"lll", 3}, {"t", 0}, {"tl", 1},
      {"ltl", 2}, {"p", 2}, {"e", 0}, {"el", 1}, {"eel", 1}, {"le", 1},
  };
  // One kept list is reused across every shape, so each call must replace what the previous shape
  // left.
  std::vector<const nsPDFData::CTextLine*> kept;
  for (const auto& [shape, lines] : cases) {
    const auto content = ContentOf(shape);
    EXPECT_EQ(CellTextLines(*content).size(), lines) << shape;
    // HasSeveralTextLines agrees with the count for every shape and is true from two lines on.
    EXPECT_EQ(HasSeveralTextLines(*content), lines >= 2) << shape;
    CellTextLines(*content, kept);  // a kept list holds the same, whatever it held
    EXPECT_EQ(kept, CellTextLines(*content)) << shape;
  }
}

}  // namespace
