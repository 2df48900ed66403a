// The word-level merge of overlapping lines, box recomputation and the
// first-line text comparison.
#include "analysis/layout/line_merge.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "support/model/page_model_builder.h"
#include "support/model/page_model_summary.h"

namespace {

using nsPDFData::CTextLine;
using nsPDFData::CTextLineCopy;
using nsPDFData::CTextWord;
using testsupport::BlockAt;
using testsupport::BuiltPage;
using testsupport::LineText;
using testsupport::PageModelBuilder;

// The first line of the block at index `block`; a null is reported as a test failure.
CTextLine& FirstLine(BuiltPage& built, std::size_t block) {
  auto* line = analysis::FirstLineOfBlock(BlockAt(built, block));
  EXPECT_NE(line, nullptr);
  return *line;
}

// q holds the same two words at the same places as p. After the merge p keeps one copy of each, q
// is empty, and p's width is 130 + 25 - 100 = 55.
TEST(MergeOverlappingLines, DropsDuplicatedWords) {
  PageModelBuilder builder;
  builder.Block().Word("Hello", {100, 100, 25, 12}).Word("world", {130, 100, 25, 12});
  builder.Block().Word("Hello", {100, 100, 25, 12}).Word("world", {130, 100, 25, 12});
  BuiltPage built = builder.Finish();
  CTextLine& p = FirstLine(built, 0);
  CTextLine& q = FirstLine(built, 1);
  // The dropped copies are deleted (AddressSanitizer reports a leak otherwise).
  ASSERT_TRUE(MergeOverlappingLines(p, q, 0));
  EXPECT_EQ(LineText(p), "Hello world");
  EXPECT_TRUE(q.words.empty());
  EXPECT_FLOAT_EQ(p.box.width, 55);
}

// "Stat" spans 100 to 120 and "tion" spans 118 to 138, so they overlap by 2. The repeated "t" is
// cut from the left word, which then ends at 118: it is 18 wide with three character boxes. The
// two stay separate words.
TEST(MergeOverlappingLines, TrimsTheCharacterRepeatedAtTheJunction) {
  PageModelBuilder builder;
  builder.Block().Word("Stat", {100, 100, 20, 12});
  builder.Block().Word("tion", {118, 100, 20, 12});
  BuiltPage built = builder.Finish();
  CTextLine& p = FirstLine(built, 0);
  ASSERT_TRUE(MergeOverlappingLines(p, FirstLine(built, 1), 0));
  EXPECT_EQ(LineText(p), "Sta tion");
  const CTextWord& left = *p.words.front();
  EXPECT_FLOAT_EQ(left.box.width, 18);  // ends where "tion" starts
  EXPECT_EQ(left.characterBoxes().size(), 3u);
}

// U+1D11E takes two UTF-16 units. The trim removes both units and one character box, leaving "a",
// while the right word keeps the whole character.
TEST(MergeOverlappingLines, TrimsAWholeCharacterBeyondTheBasicPlane) {
  PageModelBuilder builder;
  builder.Block().Word("a\xF0\x9D\x84\x9E", {100, 100, 20, 12});  // a + U+1D11E
  builder.Block().Word("\xF0\x9D\x84\x9E" "b", {118, 100, 20, 12});
  BuiltPage built = builder.Finish();
  CTextLine& p = FirstLine(built, 0);
  ASSERT_TRUE(MergeOverlappingLines(p, FirstLine(built, 1), 0));
  const CTextWord& left = *p.words.front();
  EXPECT_EQ(left.text, u"a");
  EXPECT_EQ(left.characterBoxes().size(), 1u);
  EXPECT_EQ(p.words.back()->text, u"\U0001D11Eb");
}

// "cde" spans 110 to 125, across both "abc" and "def", but its text matches neither. So the merge
// fails and neither line changes.
TEST(MergeOverlappingLines, AbandonsWhenOverlappingWordsDiffer) {
  PageModelBuilder builder;
  builder.Block().Word("abc", {100, 100, 15, 12}).Word("def", {120, 100, 15, 12});
  builder.Block().Word("cde", {110, 100, 15, 12});
  BuiltPage built = builder.Finish();
  CTextLine& p = FirstLine(built, 0);
  CTextLine& q = FirstLine(built, 1);
  EXPECT_FALSE(MergeOverlappingLines(p, q, 0));
  EXPECT_EQ(LineText(p), "abc def");
  EXPECT_EQ(LineText(q), "cde");
}

// The spans 100 to 120 and 200 to 220 do not overlap. A table as the first line is refused even
// though its box covers the other line.
TEST(MergeOverlappingLines, RejectsTablesAndLinesApart) {
  PageModelBuilder builder;
  builder.Block().Word("left", {100, 100, 20, 12});
  builder.Block().Word("right", {200, 100, 20, 12});
  BuiltPage built = builder.Finish();
  EXPECT_FALSE(MergeOverlappingLines(FirstLine(built, 0), FirstLine(built, 1), 0));
  nsPDFData::CLogicTable table;
  table.box = FloatRect{100, 100, 200, 12};
  EXPECT_FALSE(MergeOverlappingLines(table, FirstLine(built, 0), 0));
}

// Cell contents share their words with the page's lines: a word dropped with
// a negative mark keeps living, marked, for the page's own line to remove.
TEST(MergeOverlappingLines, MarksSharedDuplicatesOnlyWhenTheMergeSucceeds) {
  // Both lines start with "12" at 100. The second ends with "x" at 121, which overlaps "34" at 120
  // but has different text.
  PageModelBuilder builder;
  builder.Block().Word("12", {100, 100, 10, 12}).Word("34", {120, 100, 10, 12});
  builder.Block().Word("12", {100, 100, 10, 12}).Word("x", {121, 100, 10, 12});
  BuiltPage built = builder.Finish();
  // Copies of the page's lines that point at the same word objects.
  CTextLineCopy p(FirstLine(built, 0));
  CTextLineCopy q(FirstLine(built, 1));
  CTextWord* secondCopy = q.words.front();
  EXPECT_FALSE(MergeOverlappingLines(p, q, -2));  // "34" and "x" differ
  // The failed merge leaves the shared word's order as it was built.
  EXPECT_EQ(secondCopy->order, 2);

  CTextLineCopy r(FirstLine(built, 0));
  CTextLineCopy s(FirstLine(built, 1));
  s.words.pop_back();  // without "x"
  // Without "x", only the duplicate "12" overlaps. The merge succeeds, that shared word now
  // carries -2 as its order, and r keeps its own two words.
  ASSERT_TRUE(MergeOverlappingLines(r, s, -2));
  EXPECT_EQ(secondCopy->order, -2);
  EXPECT_EQ(r.words.size(), 2u);
}

// "b" spans 50 to 60 across and 40 to 50 down, and "a" spans 30 to 40 and 60 to 70. Their union is
// 30, 40, 30 by 30; the line with no words adds nothing.
TEST(RecomputeBox, StartsAtTheFirstChildThatHasABox) {
  PageModelBuilder builder;
  builder.Block().Line().Line().Word("b", {50, 40, 10, 10}).Line().Word("a", {30, 60, 10, 10});
  BuiltPage built = builder.Finish();
  CTextLine& paragraph = *analysis::FirstChildLine(BlockAt(built, 0));
  const FloatRect box = RecomputeBox(paragraph);
  EXPECT_FLOAT_EQ(box.x, 30);
  EXPECT_FLOAT_EQ(box.y, 40);
  EXPECT_FLOAT_EQ(box.width, 30);
  EXPECT_FLOAT_EQ(box.height, 30);
}

// "right" comes before "left" in the line and is sorted after it. The box takes the table's left
// of 90 and bottom of 30 + 50 = 80, and the words' top of 10. A paragraph with no children gets an
// unset box.
TEST(RecomputeBox, SortsWordsAndKeepsTableBoxes) {
  PageModelBuilder builder;
  builder.Block().Word("right", {200, 10, 20, 10}).Word("left", {100, 12, 20, 10});
  builder.TableLine({90, 30, 200, 50});
  BuiltPage built = builder.Finish();
  CTextLine& block = BlockAt(built, 0);
  const FloatRect box = RecomputeBox(block);
  EXPECT_EQ(LineText(*analysis::FirstLineOfBlock(block)), "left right");
  EXPECT_FLOAT_EQ(box.x, 90);
  EXPECT_FLOAT_EQ(box.y, 10);
  EXPECT_FLOAT_EQ(box.Bottom(), 80);
  nsPDFData::CTextLine empty(nsPDFData::kKindParagraph);
  EXPECT_TRUE(analysis::IsUnsetBox(RecomputeBox(empty)));
}

TEST(RecomputeBox, EveryLevelTakesTheBoxesOfWhatItHolds) {
  // A block of three paragraphs: one whose only line lost its words (its old
  // box must not count), one of two lines, and one holding a table.
  auto block = std::make_unique<CTextLine>(nsPDFData::kKindBlock);
  auto emptied = std::make_unique<CTextLine>(nsPDFData::kKindParagraph);
  auto emptiedLine = std::make_unique<CTextLine>(nsPDFData::kKindLine);
  // Stale 500 by 500 boxes that a recompute must replace, not take in.
  emptiedLine->box = {0, 0, 500, 500};
  emptied->box = {0, 0, 500, 500};
  emptied->children.push_back(std::move(emptiedLine));
  auto paragraph = std::make_unique<CTextLine>(nsPDFData::kKindParagraph);
  for (const FloatRect& wordBox : {FloatRect{40, 20, 10, 10}, FloatRect{60, 35, 30, 10}}) {
    auto line = std::make_unique<CTextLine>(nsPDFData::kKindLine);
    auto* word = new CTextWord();
    word->box = wordBox;
    line->words.push_back(word);
    paragraph->children.push_back(std::move(line));
  }
  // Kept before the unique pointers move into the block, so the boxes can be read afterwards.
  CTextLine* paragraphLine = paragraph.get();
  CTextLine* emptiedParagraph = emptied.get();
  block->children.push_back(std::move(emptied));
  block->children.push_back(std::move(paragraph));
  PageModelBuilder builder;
  builder.TableLine({30, 70, 20, 5});
  BuiltPage built = builder.Finish();
  CTextLine& tableBlock = BlockAt(built, 0);
  // The table line is moved out of the builder's block; clearing that block's children then
  // removes the empty pointer left behind.
  block->children.push_back(std::move(tableBlock.children.front()));
  tableBlock.children.clear();

  // The emptied paragraph ends with an unset box. The two-line paragraph spans 40 to 60 + 30 = 90
  // across and reaches down to 35 + 10 = 45. The table adds a left of 30 and a bottom of 70 + 5 =
  // 75. The block's own box is set to the result as well.
  const FloatRect box = RecomputeBox(*block);
  EXPECT_TRUE(analysis::IsUnsetBox(emptiedParagraph->box));
  EXPECT_FLOAT_EQ(paragraphLine->box.x, 40);
  EXPECT_FLOAT_EQ(paragraphLine->box.Right(), 90);
  EXPECT_FLOAT_EQ(paragraphLine->box.Bottom(), 45);
  EXPECT_FLOAT_EQ(box.x, 30);
  EXPECT_FLOAT_EQ(box.y, 20);
  EXPECT_FLOAT_EQ(box.Right(), 90);
  EXPECT_FLOAT_EQ(box.Bottom(), 75);
  EXPECT_FLOAT_EQ(block->box.x, box.x);
  EXPECT_FLOAT_EQ(block->box.Bottom(), box.Bottom());
}

// A line of words named "w0", "w1", ... at the lefts, in that order.
void AddLineAt(PageModelBuilder& builder, const std::vector<float>& lefts, float top) {
  // The words are 0.75 wide and 10.3 high at fractional places, so the box sums are not whole
  // numbers.
  builder.Line();
  for (std::size_t i = 0; i < lefts.size(); ++i) {
    builder.Word("w" + std::to_string(i), {lefts[i], top, 0.75f, 10.3f});
  }
}

// Each case calls RecomputeBoxSettled twice. Sorted lefts settle at once. {30, 10.5, 20.25} is
// sorted by the first call and settled by the second. {2, NaN, 2, 1, 1} moves again on every
// stable sort. A single NaN has nothing to move.
TEST(RecomputeBoxSettled, TellsWhetherAnotherRecomputeCouldMoveAWord) {
  const float nan = std::nanf("");
  struct Case {
    std::vector<float> lefts;
    bool first;
    bool second;
  };
  const Case cases[] = {
      {{10.5f, 20.25f, 30}, true, true},
      {{30, 10.5f, 20.25f}, false, true},   // sorted once, then in order
      {{2, nan, 2, 1, 1}, false, false},     // a second stable sort moves words again
      {{nan}, true, true},
  };
  for (const Case& c : cases) {
    PageModelBuilder builder;
    AddLineAt(builder, c.lefts, 50);
    BuiltPage built = builder.Finish();
    CTextLine& line = FirstLine(built, 0);
    EXPECT_EQ(RecomputeBoxSettled(line), c.first);
    EXPECT_EQ(RecomputeBoxSettled(line), c.second);
  }
}

TEST(ExtendBoxOverChildren, GivesTheBoxesOfAWholeRecompute) {
  PageModelBuilder builder;
  builder.Block().Paragraph();
  AddLineAt(builder, {100.1f, 110.3f}, 100.7f);
  AddLineAt(builder, {99.9f}, 113.1f);
  builder.Paragraph();
  AddLineAt(builder, {120.3f, 101.7f, 111.1f}, 126.9f);  // out of order
  AddLineAt(builder, {140.2f}, 0);                       // emptied below
  AddLineAt(builder, {97.3f, 133.3f}, 139.9f);
  BuiltPage built = builder.Finish();
  CTextLine& block = BlockAt(built, 0);
  CTextLine& paragraph = *analysis::ChildLine(block, 0);
  RecomputeBox(paragraph);
  CTextLine& source = *analysis::ChildLine(block, 1);
  for (auto& word : analysis::ChildLine(source, 1)->words) delete word;
  analysis::ChildLine(source, 1)->words.clear();
  analysis::MoveChildren(source, paragraph);

  // Extending from child 2 sorts that line to "w1 w2 w0" and returns false. The box reaches left
  // 97.3 and bottom 139.9 + 10.3 = 150.2. A recompute afterwards reports settled and leaves every
  // box exactly as the extension set it.
  EXPECT_FALSE(ExtendBoxOverChildren(paragraph, 2, true));
  EXPECT_EQ(LineText(*analysis::ChildLine(paragraph, 2)), "w1 w2 w0");
  EXPECT_FLOAT_EQ(paragraph.box.x, 97.3f);
  EXPECT_FLOAT_EQ(paragraph.box.Bottom(), 150.2f);
  const std::string extended = testsupport::DescribeBoxesExactly(paragraph);
  EXPECT_TRUE(RecomputeBoxSettled(paragraph));
  EXPECT_EQ(testsupport::DescribeBoxesExactly(paragraph), extended);
}

// "abc def" holds "cde", so the order of the two arguments decides which holder is named. "xyz" is
// found in neither text.
TEST(FirstLineTextContains, TellsWhichTextHoldsTheOther) {
  PageModelBuilder builder;
  builder.Block().Word("abc", {0, 0, 10, 10}).Word("def", {12, 0, 10, 10});
  builder.Block().Word("cde", {5, 0, 10, 10});
  builder.Block().Word("xyz", {5, 0, 10, 10});
  BuiltPage built = builder.Finish();
  EXPECT_EQ(FirstLineTextContains(BlockAt(built, 0), BlockAt(built, 1)),
            TextContainment::kFirstHoldsSecond);
  EXPECT_EQ(FirstLineTextContains(BlockAt(built, 1), BlockAt(built, 0)),
            TextContainment::kSecondHoldsFirst);
  EXPECT_EQ(FirstLineTextContains(BlockAt(built, 0), BlockAt(built, 2)), TextContainment::kNeither);
}

// An empty block reports smallest INT_MAX and largest -1, so any real order replaces both. An
// order of 70000, past what 16 bits hold, comes back unchanged.
TEST(WordOrderRange, StartsBeyondAnyOrderAPageCanHave) {
  nsPDFData::CTextLine empty(nsPDFData::kKindBlock);
  const analysis::OrderRange none = BlockWordOrderRange(empty);
  EXPECT_EQ(none.smallest, INT_MAX);
  EXPECT_EQ(none.largest, -1);

  PageModelBuilder builder;
  testsupport::WordSpec late;
  late.text = "late";
  late.box = {0, 0, 10, 10};
  late.order = 70000;
  builder.Block().Word(late);
  BuiltPage built = builder.Finish();
  const analysis::OrderRange range = BlockWordOrderRange(BlockAt(built, 0));
  EXPECT_EQ(range.smallest, 70000);
  EXPECT_EQ(range.largest, 70000);
}

}  // namespace
