// The walking and sorting helpers the layout passes share.
#include "analysis/layout_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using analysis::AsLine;
using analysis::IsTableLine;
using nsPDFData::CLogicTable;
using nsPDFData::CTextBase;
using nsPDFData::CTextLine;
using nsPDFData::CTextLineCopy;
using nsPDFData::CTextPage;
using nsPDFData::CTextWord;

TEST(LayoutModelCasts, TellLinesAndTablesFromWordsPagesAndTableCopies) {
  CTextLine line(nsPDFData::kKindLine);
  CTextLine block(nsPDFData::kKindBlock);
  CLogicTable table;
  CTextLineCopy tableCopy(table);
  CTextWord word;
  CTextPage page;

  EXPECT_EQ(AsLine(static_cast<CTextBase*>(&line)), &line);
  EXPECT_EQ(AsLine(static_cast<CTextBase*>(&block)), &block);
  EXPECT_EQ(AsLine(static_cast<CTextBase*>(&table)), &table);
  EXPECT_EQ(AsLine(static_cast<const CTextBase*>(&tableCopy)), &tableCopy);
  EXPECT_EQ(AsLine(static_cast<CTextBase*>(&word)), nullptr);
  EXPECT_EQ(AsLine(static_cast<CTextBase*>(&page)), nullptr);
  EXPECT_EQ(AsLine(static_cast<CTextBase*>(nullptr)), nullptr);

  EXPECT_TRUE(IsTableLine(&table));
  // The copy has the table's kind but holds no cells: not a table line.
  EXPECT_EQ(tableCopy.kind, nsPDFData::kKindTable);
  EXPECT_FALSE(IsTableLine(&tableCopy));
  EXPECT_FALSE(IsTableLine(&line));
  EXPECT_FALSE(IsTableLine(&word));
  EXPECT_FALSE(IsTableLine(nullptr));
}

TEST(LayoutModelCasts, ALineMadeWithAWordsKindIsStillALine) {
  CTextLine odd(nsPDFData::kKindWord);
  EXPECT_EQ(AsLine(static_cast<CTextBase*>(&odd)), &odd);
}

// A line of words at the given lefts; each word's text names its place in
// the list, so that the order after a sort shows which word went where.
std::unique_ptr<CTextLine> LineOfWordsAt(const std::vector<float>& lefts) {
  auto line = std::make_unique<CTextLine>(nsPDFData::kKindLine);
  for (std::size_t i = 0; i < lefts.size(); ++i) {
    auto* word = new CTextWord();
    word->box = FloatRect{lefts[i], 0, 5, 10};
    word->text = std::u16string(1, static_cast<char16_t>(u'a' + i));
    line->words.push_back(word);
  }
  return line;
}

std::u16string WordOrder(const CTextLine& line) {
  std::u16string order;
  for (const CTextWord* word : line.words) order += word->text;
  return order;
}

TEST(LayoutModelSorts, WordsByLeftKeepTiesInTheirOrder) {
  struct Case {
    std::vector<float> lefts;
    std::u16string expected;
  };
  const Case cases[] = {
      {{10, 20, 30}, u"abc"},
      {{30, 20, 10}, u"cba"},
      {{20, 10, 20, 10}, u"bdac"},
      {{5, 5, 5}, u"abc"},
      {{10, 40, 20, 40, 30}, u"acebd"},
  };
  for (const Case& c : cases) {
    auto line = LineOfWordsAt(c.lefts);
    analysis::SortWordsByLeft(*line);
    EXPECT_EQ(WordOrder(*line), c.expected);
  }
}

TEST(LayoutModelSorts, AListWithANaNKeyIsSortedAsTheStableSortSortsIt) {
  // No neighbour is less than the one before it, yet the list is not in
  // order: a check by "not less" alone would leave it as it is.
  const std::vector<float> lefts{5, std::nanf(""), 3};
  auto sorted = LineOfWordsAt(lefts);
  analysis::SortWordsByLeft(*sorted);

  auto expected = LineOfWordsAt(lefts);
  std::stable_sort(expected->words.begin(), expected->words.end(),
                   [](const CTextWord* a, const CTextWord* b) { return a->box.x < b->box.x; });
  EXPECT_EQ(WordOrder(*sorted), WordOrder(*expected));
  EXPECT_NE(WordOrder(*sorted), u"abc");
}

TEST(LayoutModelSorts, ChildrenByTopAndByLeft) {
  CTextLine block(nsPDFData::kKindBlock);
  const FloatRect boxes[] = {{50, 30, 10, 10}, {10, 10, 10, 10}, {30, 30, 10, 10}};
  for (const FloatRect& box : boxes) block.children.push_back(analysis::NewContainer(nsPDFData::kKindParagraph, box));
  const CTextBase* first = block.children[0].get();
  const CTextBase* second = block.children[1].get();
  const CTextBase* third = block.children[2].get();

  analysis::SortChildrenByTop(block);
  EXPECT_EQ(block.children[0].get(), second);
  EXPECT_EQ(block.children[1].get(), first);  // a tie keeps its order
  EXPECT_EQ(block.children[2].get(), third);

  analysis::SortChildrenByLeft(block);
  EXPECT_EQ(block.children[0].get(), second);
  EXPECT_EQ(block.children[1].get(), third);
  EXPECT_EQ(block.children[2].get(), first);
}

}  // namespace
