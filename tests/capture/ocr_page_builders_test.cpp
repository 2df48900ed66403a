// The OCR adapter's page builders, fed with word records as the engine's
// results give them: boxes and sizes scaled to points, word numbering,
// blank words, drop capitals, fonts, and the text-only tree.
#include "capture/ocr/ocr_page_builders.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "support/model/page_model_summary.h"
#include "support/page_words.h"

namespace {

using nsPDFData::CTextLine;
using nsPDFData::CTextPage;
using nsPDFData::CTextWord;
using testsupport::DescribeBlocks;
using testsupport::DescribeFloatingBlocks;
using testsupport::FindWord;

// A recognised word of one symbol per character, 40 pixels wide and 80
// tall at `left`, 72 points by the engine.
RecognisedWord Word(const std::string& text, int left = 0, int top = 0) {
  RecognisedWord word;
  for (char c : text) word.symbols.push_back(std::string(1, c));
  word.left = left;
  word.top = top;
  word.right = left + 40;
  word.bottom = top + 80;
  word.pointSize = 72;
  return word;
}

// Marks the words as lines: each vector one line, every line its own block.
std::vector<RecognisedWord> Lines(std::vector<std::vector<RecognisedWord>> lines) {
  std::vector<RecognisedWord> words;
  for (auto& line : lines) {
    line.front().beginsBlock = line.front().beginsParagraph = line.front().beginsLine = true;
    line.back().endsLine = line.back().endsParagraph = line.back().endsBlock = true;
    words.insert(words.end(), line.begin(), line.end());
  }
  return words;
}

const CTextWord& OnlyWord(const CTextPage& page) {
  const auto words = testsupport::PageWords(page);
  EXPECT_EQ(words.size(), 1u);
  if (words.empty()) std::abort();
  return *words.front();
}

TEST(FillTextPageWithLayout, ScalesBoxesAndSizesToPoints) {
  struct Case {
    int pointSize;
    int resolution;
    float size;
  } cases[] = {
      {18, 288, 5},  // 4 points would be too small
      {40, 288, 10},
      {68, 288, 17},  // an 18-point line as the engine measures it
      {71, 288, 17},  // truncated, never rounded up
      {0, 288, 5},    // no size reported
      {50, 144, 25},  // a page recognised at a lower resolution
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pointSize);
    RecognisedWord word = Word("Total", 400, 40);
    word.right = 600;
    word.bottom = 120;
    word.pointSize = c.pointSize;
    CTextPage page;
    FillTextPageWithLayout(Lines({{word}}), c.resolution, page);
    const CTextWord& built = OnlyWord(page);
    EXPECT_EQ(built.text, u"Total");
    EXPECT_EQ(built.attributes.size, c.size);
    const float scale = 72.0f / static_cast<float>(c.resolution);
    EXPECT_FLOAT_EQ(built.box.x, 400 * scale);
    EXPECT_FLOAT_EQ(built.box.y, 40 * scale);
    EXPECT_FLOAT_EQ(built.box.width, 200 * scale);
    EXPECT_FLOAT_EQ(built.box.height, 80 * scale);
    EXPECT_EQ(built.colour.alpha, 255);
  }
}

TEST(FillTextPageWithLayout, TakesTheEnginesFontWhenItHasOne) {
  struct Case {
    std::optional<std::string> name;
    bool italicFlag;
    std::u16string family;
    bool italic;
  } cases[] = {
      {std::nullopt, false, u"", false},  // the line models know no font
      {std::nullopt, true, u"", true},
      {"Times_New_Roman_Italic", false, u"Times_New_Roman_Italic", true},
      {"Arial_Bold", false, u"Arial_Bold", false},
  };
  for (const Case& c : cases) {
    RecognisedWord word = Word("x");
    word.fontName = c.name;
    word.italic = c.italicFlag;
    CTextPage page;
    FillTextPageWithLayout(Lines({{word}}), kOcrResolution, page);
    const CTextWord& built = OnlyWord(page);
    EXPECT_EQ(built.attributes.fontFamily, c.family);
    EXPECT_EQ(built.attributes.italic, c.italic);
    EXPECT_FALSE(built.attributes.bold);
  }
}

TEST(FillTextPageWithLayout, WrapsEachLineInABlockWithTheLinesBox) {
  CTextPage page;
  FillTextPageWithLayout(Lines({{Word("one", 0, 40), Word("two", 240, 48)}, {Word("three", 0, 400)}}),
                         kOcrResolution, page);
  EXPECT_EQ(DescribeBlocks(page), "[one two]\n[three]");
  const auto& block = dynamic_cast<const CTextLine&>(*page.textObjects.front());
  const auto& paragraph = dynamic_cast<const CTextLine&>(*block.children.front());
  const auto& line = dynamic_cast<const CTextLine&>(*paragraph.children.front());
  EXPECT_EQ(block.kind, nsPDFData::kKindBlock);
  EXPECT_EQ(paragraph.kind, nsPDFData::kKindParagraph);
  EXPECT_EQ(line.kind, nsPDFData::kKindLine);
  for (const CTextLine* container : {&block, &paragraph, &line}) {
    EXPECT_FLOAT_EQ(container->box.x, 0);
    EXPECT_FLOAT_EQ(container->box.y, 10);
    EXPECT_FLOAT_EQ(container->box.width, 70);
    EXPECT_FLOAT_EQ(container->box.height, 22);
    EXPECT_EQ(container->firstOrder, 0);
  }
}

TEST(FillTextPageWithLayout, DropsBlankWordsWithoutNumberingThem) {
  RecognisedWord blank = Word("");
  blank.symbols = {" ", ""};
  // A line that ends in a blank word is still a line of its own.
  CTextPage page;
  FillTextPageWithLayout(Lines({{Word("first"), blank, Word("second")}, {Word("third"), blank}}),
                         kOcrResolution, page);
  EXPECT_EQ(DescribeBlocks(page), "[first second]\n[third]");
  EXPECT_EQ(FindWord(page, u"first")->order, 0);
  EXPECT_EQ(FindWord(page, u"second")->order, 1);
  EXPECT_EQ(FindWord(page, u"third")->order, 2);
}

TEST(FillTextPageWithLayout, FloatsADropCapitalMoreThanFourTimesTaller) {
  struct Case {
    int capitalHeight;
    const char* blocks;
    const char* floating;
  } cases[] = {
      {330, "[hen the]", "[W]"},
      {320, "[W hen the]", ""},  // exactly four times: part of the line
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.capitalHeight);
    RecognisedWord capital = Word("W");
    capital.bottom = c.capitalHeight;
    CTextPage page;
    FillTextPageWithLayout(Lines({{capital, Word("hen", 100), Word("the", 200)}}), kOcrResolution,
                           page);
    EXPECT_EQ(DescribeBlocks(page), c.blocks);
    EXPECT_EQ(DescribeFloatingBlocks(page), c.floating);
    if (!page.floatingBlocks.empty()) {
      const FloatingBlock& floating = *page.floatingBlocks.front();
      EXPECT_FLOAT_EQ(floating.box.height, c.capitalHeight / 4.0f);
      EXPECT_FLOAT_EQ(floating.block->box.height, c.capitalHeight / 4.0f);
      EXPECT_EQ(floating.angle, 0);
    }
  }
}

TEST(FillTextPageWithText, BuildsBlocksOfParagraphsOfLinesWithoutGeometry) {
  std::vector<RecognisedWord> words = {Word("a"), Word("b"), Word("c"), Word("d"), Word("e")};
  RecognisedWord blank = Word("");
  blank.symbols = {" "};
  words.insert(words.begin() + 4, blank);
  // Block 1: paragraph {a b / c}, paragraph {d}; block 2: a line of only a
  // blank word, then e.
  words[0].beginsBlock = words[0].beginsParagraph = words[0].beginsLine = true;
  words[1].endsLine = true;
  words[2].beginsLine = true;
  words[2].endsLine = words[2].endsParagraph = true;
  words[3].beginsParagraph = words[3].beginsLine = true;
  words[3].endsLine = words[3].endsParagraph = words[3].endsBlock = true;
  words[4].beginsBlock = words[4].beginsParagraph = words[4].beginsLine = true;
  words[4].endsLine = true;
  words[5].beginsLine = true;
  words[5].endsLine = words[5].endsParagraph = words[5].endsBlock = true;
  CTextPage page;
  FillTextPageWithText(words, page);
  EXPECT_EQ(DescribeBlocks(page), "[a b / c] [d]\n[e]");
  const CTextWord* a = FindWord(page, u"a");
  EXPECT_EQ(a->box.width, 0);
  EXPECT_EQ(a->attributes.size, 0);
  EXPECT_EQ(a->order, 0);
  EXPECT_EQ(FindWord(page, u"e")->order, 0);
}

TEST(UnionChildBounds, SpansEveryWordOfTheLine) {
  CTextLine line(nsPDFData::kKindLine);
  line.box = FloatRect{1, 2, 3, 4};
  EXPECT_FLOAT_EQ(UnionChildBounds(line).width, 3);  // no words: its own box
  for (const FloatRect& box : {FloatRect{0, 10, 50, 20}, FloatRect{60, 12, 40, 20}}) {
    auto* word = new CTextWord;
    word->box = box;
    line.words.push_back(word);
  }
  const FloatRect bounds = UnionChildBounds(line);
  EXPECT_FLOAT_EQ(bounds.x, 0);
  EXPECT_FLOAT_EQ(bounds.y, 10);
  EXPECT_FLOAT_EQ(bounds.width, 100);
  EXPECT_FLOAT_EQ(bounds.height, 22);
}

}  // namespace
