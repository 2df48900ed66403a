// The walking and sorting helpers the layout passes share.
#include "analysis/layout/layout_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "analysis/layout/keyed_sort.h"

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

// The order std::stable_sort gives the words of LineOfWordsAt(lefts).
std::u16string StableSortOrder(const std::vector<float>& lefts) {
  auto line = LineOfWordsAt(lefts);
  std::stable_sort(line->words.begin(), line->words.end(),
                   [](const CTextWord* a, const CTextWord* b) { return a->box.x < b->box.x; });
  return WordOrder(*line);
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
      {{0, -0.0f, -1, 0, -1}, u"ceabd"},
  };
  for (const Case& c : cases) {
    auto line = LineOfWordsAt(c.lefts);
    analysis::SortWordsByLeft(*line);
    EXPECT_EQ(WordOrder(*line), c.expected);
  }
}

TEST(LayoutModelSorts, AListWithANaNKeyIsSortedAsTheStableSortSortsIt) {
  // No neighbour is less than the one before it, yet the stable sort moves
  // them: a check by "not less" alone would leave the list as it is.
  const float nan = std::nanf("");
  const std::vector<float> lefts{5, nan, 3, nan, 1};
  auto sorted = LineOfWordsAt(lefts);
  analysis::SortWordsByLeft(*sorted);
  EXPECT_EQ(WordOrder(*sorted), StableSortOrder(lefts));
  EXPECT_NE(WordOrder(*sorted), u"abcde");
}

TEST(LayoutModelSorts, ALongListIsSortedAsTheStableSortSortsIt) {
  // Long enough to be sorted through its keys; ties, both zeros and both
  // endless values must keep the stable sort's order, and a NaN anywhere
  // sends the list to the stable sort itself.
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::nanf("");
  const std::vector<float> pattern{3, -0.0f, 7, 0.0f, -2, inf, 3, -inf, 1e-30f, -1e-30f, 7, 0.0f};
  std::vector<float> plain;
  for (int round = 0; round < 3; ++round) plain.insert(plain.end(), pattern.begin(), pattern.end());
  std::vector<float> withNaN = plain;
  withNaN[20] = nan;
  for (const std::vector<float>& lefts : {plain, withNaN}) {
    auto sorted = LineOfWordsAt(lefts);
    analysis::SortWordsByLeft(*sorted);
    EXPECT_EQ(WordOrder(*sorted), StableSortOrder(lefts));
  }
}

TEST(LayoutModelSorts, ALongListByWholeNumbersIsSortedAsTheStableSortSortsIt) {
  // Ties and both ends of the integer range; each item's place names it.
  const std::vector<int> pattern{5, -3, INT_MAX, 0, -3, INT_MIN, 5, 1, -1, 0};
  std::vector<std::pair<int, std::size_t>> items;
  for (int round = 0; round < 3; ++round) {
    for (int key : pattern) items.emplace_back(key, items.size());
  }
  auto expected = items;
  std::stable_sort(expected.begin(), expected.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  analysis::SortStablyByKey(items, [](const std::pair<int, std::size_t>& item) { return item.first; });
  EXPECT_EQ(items, expected);
}

TEST(LayoutModelSorts, ChildrenByTopAndByLeft) {
  CTextLine block(nsPDFData::kKindBlock);
  const FloatRect boxes[] = {{50, 30, 10, 10}, {10, 10, 10, 10}, {30, 30, 10, 10}};
  for (const FloatRect& box : boxes) {
    block.children.push_back(analysis::NewContainer(nsPDFData::kKindParagraph, box));
  }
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

// Objects whose box.x names them; the rule of the pass below reads the
// names: a second name that is a multiple of 3 drops the first, an even
// first name drops a second that follows it by less than 3.
nsPDFData::ObjectList NamedObjects(int count) {
  nsPDFData::ObjectList objects;
  for (int name = 1; name <= count; ++name) {
    const FloatRect box{static_cast<float>(name), 0, 1, 1};
    objects.push_back(analysis::NewContainer(nsPDFData::kKindBlock, box));
  }
  return objects;
}

analysis::NeighbourOutcome Rule(int first, int second) {
  if (second % 3 == 0) return analysis::NeighbourOutcome::kDropFirst;
  if (first % 2 == 0 && second - first < 3) return analysis::NeighbourOutcome::kDropSecond;
  return analysis::NeighbourOutcome::kKeepBoth;
}

int NameOf(const std::unique_ptr<CTextBase>& object) { return static_cast<int>(object->box.x); }

TEST(ResolveNeighbours, VisitsAndKeepsWhatErasingAtOnceWould) {
  for (int count : {0, 1, 2, 7, 12}) {
    // The same pass written as a loop that erases at once.
    auto erased = NamedObjects(count);
    std::vector<std::pair<int, int>> erasedPairs;
    std::size_t index = 0;
    while (index + 1 < erased.size()) {
      const int first = NameOf(erased[index]);
      const int second = NameOf(erased[index + 1]);
      erasedPairs.emplace_back(first, second);
      switch (Rule(first, second)) {
        case analysis::NeighbourOutcome::kKeepBoth:
          ++index;
          break;
        case analysis::NeighbourOutcome::kDropFirst:
          erased.erase(erased.begin() + static_cast<std::ptrdiff_t>(index));
          break;
        case analysis::NeighbourOutcome::kDropSecond:
          erased.erase(erased.begin() + static_cast<std::ptrdiff_t>(index) + 1);
          break;
      }
    }

    auto resolved = NamedObjects(count);
    std::vector<std::pair<int, int>> resolvedPairs;
    analysis::ResolveNeighbours(resolved, [&](auto& first, auto& second) {
      resolvedPairs.emplace_back(NameOf(first), NameOf(second));
      return Rule(NameOf(first), NameOf(second));
    });

    EXPECT_EQ(resolvedPairs, erasedPairs) << count << " objects";
    std::vector<int> erasedNames;
    std::vector<int> resolvedNames;
    for (const auto& object : erased) erasedNames.push_back(NameOf(object));
    for (const auto& object : resolved) resolvedNames.push_back(NameOf(object));
    EXPECT_EQ(resolvedNames, erasedNames) << count << " objects";
  }
  // Twelve objects: 3 drops 2, 4 drops 5, 6 drops 4, ..., as traced by hand.
  auto resolved = NamedObjects(12);
  analysis::ResolveNeighbours(resolved, [](auto& first, auto& second) {
    return Rule(NameOf(first), NameOf(second));
  });
  std::vector<int> names;
  for (const auto& object : resolved) names.push_back(NameOf(object));
  EXPECT_EQ(names, (std::vector<int>{1, 3, 9, 12}));
}

}  // namespace
