// The word-processing flow layout and the word spacing fit on page models
// built by hand, measured by the fake measure (a character 0.5 x size wide,
// a line 1.2 x size high): spacers, blanks and tab stops, line rules, and
// the values the writers read staying in whole twentieths and in range.
#include "analysis/layout/flow_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "analysis/layout/layout_model.h"
#include "analysis/layout/line_blanks.h"
#include "analysis/layout/page_layout.h"
#include "left_measure_answers.h"
#include "platform/unicode.h"
#include "support/fake_measure.h"
#include "support/model/page_model_builder.h"

namespace {

using nsPDFData::CTextLine;
using nsPDFData::CTextWord;
using testsupport::PageModelBuilder;
using testsupport::WordSpec;

bool InTwentieths(float value) { return std::fabs(value * 20 - std::round(value * 20)) < 1e-3f; }

TEST(FlowLayout, AGapOf47GetsSpacersOfTenThenTheRest) {
  const struct {
    float gap;
    std::vector<float> spacers;
    float rest;
  } cases[] = {{47, {10, 10, 10, 17}, 0}, {20.03f, {10, 10}, 0.03f}, {5, {5}, 0}};
  for (const auto& c : cases) {
    ChildList list;
    list.push_back(std::make_unique<CTextLine>(nsPDFData::kKindBlock));
    list.back()->box = FloatRect{50, 200, 100, 20};
    std::size_t position = 0;
    const float rest = InsertSpacers(list, position, c.gap);
    EXPECT_NEAR(rest, c.rest, 1e-4) << c.gap;
    ASSERT_EQ(position, c.spacers.size()) << c.gap;
    for (std::size_t i = 0; i < c.spacers.size(); ++i) {
      const auto& spacer = dynamic_cast<const CTextLine&>(*list[i]);
      EXPECT_TRUE(spacer.spacer);
      EXPECT_EQ(spacer.lineRule, kLineRuleExact);
      EXPECT_NEAR(spacer.lineValue, c.spacers[i], 1e-4) << c.gap;
    }
  }
}

TEST(FlowLayout, WordGapsBecomeBlanksTabStopsOrTouchingWords) {
  // Two words of two characters at size 10: each measures 10 wide, as wide
  // as its box, so a blank (5) counts one to one.
  const struct {
    float blanks;  // the gap in blank widths
    int blanksAfter;
    bool tab;
  } cases[] = {{3.5f, 3, false}, {3.75f, -1, true}, {0.4f, 1, false}, {0.2f, 0, false}};
  for (const auto& c : cases) {
    PageModelBuilder builder;
    const float gap = c.blanks * 5;
    builder.Block().Word({"ab", {100, 100, 10, 12}}).Word({"cd", {110 + gap, 100, 10, 12}});
    auto built = builder.Finish();
    CTextLine& line = *analysis::FirstLineOfBlock(testsupport::BlockAt(built, 0));
    FontList fonts;
    bool hasTab = false;
    ComputeLineBlanks(testsupport::FakeMeasureText, line, hasTab, 40, fonts);
    EXPECT_EQ(line.words[0]->blanksAfter, c.blanksAfter) << c.blanks;
    EXPECT_EQ(hasTab, c.tab) << c.blanks;
    if (c.tab) {
      EXPECT_FLOAT_EQ(line.words[0]->tabPosition, 110 + gap - 40);
    }
    if (c.blanksAfter == 0) {
      EXPECT_FLOAT_EQ(line.words[0]->box.Right(), line.words[1]->box.x);  // the words touch
    }
  }
}

TEST(FlowLayout, AGapCountsItsWholeBlanksAndOneMoreOverSevenTenthsUpToAMillion) {
  const struct {
    float units;
    int blanks;
  } cases[] = {{0.2f, 0},         {0.31f, 1},          {1.5f, 1},
               {1.9f, 2},         {-2.5f, -2},         {3e7f, 1000000},
               {-3e7f, -1000000}, {INFINITY, 0},       {NAN, 0}};
  for (const auto& c : cases) EXPECT_EQ(BlankCount(c.units), c.blanks) << c.units;
}

TEST(FlowLayout, ThreeLinesSpreadWiderThanTheirTextGetAMultipleRule) {
  // Three lines measuring 10 high each (size 25/3), their tops 12 apart:
  // they take 36 points for 30 of text, a multiple of 1.2.
  auto flow = std::make_unique<CTextLine>(nsPDFData::kKindFlowParagraph);
  std::vector<std::unique_ptr<CTextWord>> owned;
  for (int i = 0; i < 3; ++i) {
    auto line = std::make_unique<CTextLine>(nsPDFData::kKindLine);
    auto* word = new CTextWord;
    word->text = u"text";
    word->attributes.size = 25.0f / 3;
    word->attributes.fontFamily = u"Arial";
    word->box = FloatRect{100, 100 + 12.0f * static_cast<float>(i), 20, 10};
    line->words.push_back(word);
    line->box = word->box;
    flow->children.push_back(std::move(line));
  }
  flow->box = FloatRect{100, 100, 20, 34};
  ChildList list;
  list.push_back(std::move(flow));
  std::size_t position = 0;
  FlowColumn column;
  column.left = 50;
  column.topReference = 100;
  column.right = 500;
  column.nextTop = 1000;
  column.pageHeight = 792;
  float largestRight = 0;
  FontList fonts;
  const float bottom =
      SetFlowParagraphSpacing(list, position, column, largestRight, fonts, testsupport::FakeMeasureText);
  const auto& laid = dynamic_cast<const CTextLine&>(*list[0]);
  EXPECT_EQ(laid.lineRule, kLineRuleMultiple);
  EXPECT_NEAR(laid.lineValue, 14.4, 12.0 / 240);
  EXPECT_NEAR(bottom, 136, 0.5);
  EXPECT_FLOAT_EQ(laid.leftIndent, 50);
  EXPECT_FLOAT_EQ(laid.spaceBefore, 0);
}

// A page of two paragraphs of several lines, gaps of various sizes, a tab
// stop and a vertical floating line.
testsupport::BuiltPage ProsePage() {
  PageModelBuilder builder;
  const char* words[] = {"The", "quick", "brown", "fox", "jumps", "over", "the", "lazy", "dog"};
  float y = 100;
  for (int line = 0; line < 4; ++line, y += 14) {
    builder.Block();
    float x = 72;
    for (int i = 0; i < 5; ++i) {
      const char* text = words[(line * 5 + i) % 9];
      const float width = 0.52f * 10 * static_cast<float>(std::char_traits<char>::length(text));
      builder.Word(WordSpec{text, {x, y, width, 12}});
      x += width + (i == 2 && line == 1 ? 60 : 4.3f);
    }
  }
  builder.Block().Word(WordSpec{"Apart", {72, 300, 26, 12}}).Word(WordSpec{"words", {110, 300, 26, 12}});
  return builder.Finish();
}

void ExpectWrittenValuesInRange(const CTextLine& line) {
  for (const CTextWord* word : line.words) {
    EXPECT_TRUE(InTwentieths(word->characterSpacing)) << word->characterSpacing;
    EXPECT_TRUE(InTwentieths(word->blankSpacing)) << word->blankSpacing;
    EXPECT_GE(word->scalePercents[0], 1);
    EXPECT_LE(word->scalePercents[0], 600);
    EXPECT_EQ(word->scalePercents[0], word->scalePercents[1]);
  }
  for (const auto& child : line.children) ExpectWrittenValuesInRange(dynamic_cast<const CTextLine&>(*child));
}

TEST(FlowLayout, EveryWrittenSpacingIsInTwentiethsAndEveryScaleInRange) {
  auto built = ProsePage();
  LayoutPageForText(*built.page);
  LayoutFlowParagraphs(*built.page);
  int flows = 0;
  int spacers = 0;
  for (const auto& object : built.page->textObjects) {
    const auto& block = dynamic_cast<const CTextLine&>(*object);
    spacers += block.spacer;
    for (const auto& paragraph : block.children) {
      for (const auto& child : dynamic_cast<const CTextLine&>(*paragraph).children)
        flows += child->kind == nsPDFData::kKindFlowParagraph;
    }
    ExpectWrittenValuesInRange(block);
  }
  EXPECT_GT(flows, 1);
  EXPECT_GT(spacers, 1);  // above the first block, and over the 130-point gap
}

TEST(FlowLayout, AMeasureThatGivesNothingLeavesTheDefaults) {
  auto built = ProsePage();
  built.page->measureCallback = testsupport::FailingMeasureText;
  LayoutPageForText(*built.page);
  LayoutFlowParagraphs(*built.page);
  for (const auto& object : built.page->textObjects) ExpectWrittenValuesInRange(dynamic_cast<const CTextLine&>(*object));
}

// Every text asked of the measure, with the font it was asked in.
std::vector<std::u16string> recordedAsks;
bool RecordingMeasure(const std::u16string& text, const std::u16string& family, float size, bool bold,
                      bool italic, float& width, float& height) {
  recordedAsks.push_back(text + u"|" + family + u"|" + platform::Utf8ToUtf16Lenient(std::to_string(size)) +
                         (bold ? u"|b" : u"|") + (italic ? u"i" : u""));
  return testsupport::FakeMeasureText(text, family, size, bold, italic, width, height);
}

TEST(FlowLayout, APageAsksTheMeasureOnceForEachTextInAFont) {
  // Nine words over 22 places, in one font, and their blank.
  auto built = ProsePage();
  built.page->measureCallback = RecordingMeasure;
  LayoutPageForText(*built.page);
  testsupport::ForgetLeftMeasureAnswers();
  recordedAsks.clear();
  LayoutFlowParagraphs(*built.page);
  std::vector<std::u16string> asks = recordedAsks;
  std::sort(asks.begin(), asks.end());
  EXPECT_EQ(std::adjacent_find(asks.begin(), asks.end()), asks.end());
  EXPECT_EQ(asks.size(), 12u);  // The, quick, ... dog, Apart, words and the blank
  for (const auto& object : built.page->textObjects) ExpectWrittenValuesInRange(dynamic_cast<const CTextLine&>(*object));
}

TEST(SpacingFit, AFloatingLineTakesATabOnlyWhenItIsNotTurned) {
  for (int angle : {0, 90}) {
    CTextLine line(nsPDFData::kKindLine);
    for (float offset : {0.0f, 60.0f}) {
      auto* word = new CTextWord;
      word->text = u"ab";
      word->attributes.size = 10;
      word->box = angle == 0 ? FloatRect{100 + offset, 100, 10, 12} : FloatRect{100, 100 + offset, 12, 10};
      line.words.push_back(word);
    }
    line.box = FloatRect{100, 100, 70, 70};
    FitRotatedLine(angle, line, testsupport::FakeMeasureText);
    EXPECT_EQ(line.words[0]->blanksAfter == -1, angle == 0) << angle;
    EXPECT_EQ(line.words[1]->blanksAfter, 0);
    EXPECT_GE(line.words[0]->scalePercents[0], 1);
    EXPECT_LE(line.words[0]->scalePercents[0], 600);
  }
}

// The words of `line` and of every line under it, in reading order.
void CollectWords(const CTextLine& line, std::vector<const CTextWord*>& words) {
  words.insert(words.end(), line.words.begin(), line.words.end());
  for (const auto& child : line.children) {
    if (const CTextLine* inner = nsPDFData::AsTextLine(child.get())) CollectWords(*inner, words);
  }
}

TEST(SpacingFit, ACellLineEndsWithoutABlankOnlyWhereBothSidesAreWrittenWithoutBlanks) {
  // A cell of two lines of one paragraph, the first filling the cell's
  // width: the first line's last word gets the line-end blank unless the
  // break falls between two Chinese or Japanese characters.
  const struct {
    const char* end;
    const char* start;
    int blanksAfter;
  } cases[] = {
      {"株主資本以外の項目", "の当期変動額", 0},  // Japanese on both sides
      {"其他综合", "收益", 0},                      // Chinese
      {"Medical", "Health", 1},                     // Latin
      {"資本", "Total", 1},                         // the script changes at the break
      {"Total", "資本", 1},
      {"기타포괄", "손익", 1},                      // Korean parts words with blanks
  };
  for (const auto& c : cases) {
    PageModelBuilder builder;
    builder.Table({100, 140}, {72, 122})
        .Cell({.rowStart = 1, .colStart = 1})
        .Word(c.end, {73, 104, 47, 10})
        .Line()
        .Word(c.start, {73, 117, 30, 10});
    auto built = builder.Finish();
    auto& block = dynamic_cast<CTextLine&>(*built.page->textObjects.at(0));
    auto& paragraph = dynamic_cast<CTextLine&>(*block.children.at(0));
    auto& table = dynamic_cast<nsPDFData::CLogicTable&>(*paragraph.children.at(0));
    FontList fonts;
    LayoutTableFlow(table, fonts, testsupport::FakeMeasureText);
    std::vector<const CTextWord*> words;
    CollectWords(*table.cells.at(0)->content, words);
    ASSERT_EQ(words.size(), 2u) << c.end;
    EXPECT_EQ(words[0]->text, platform::Utf8ToUtf16Lenient(c.end));
    EXPECT_EQ(words[0]->blanksAfter, c.blanksAfter) << c.end << " | " << c.start;
    EXPECT_EQ(words[1]->blanksAfter, 0) << c.start;  // the paragraph's last line
  }
}

}  // namespace
