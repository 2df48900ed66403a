// The measure memo: while it is open, a text in a font is asked of the
// measure once and every later ask gets that first answer; anything the
// measure reads being different asks again; outside the memo, or for
// another measure, every ask goes to the measure. A memo that closes
// leaves its answers to the next memo of its measure.
#include "analysis/layout/measure_memo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/layout/measured_sizes.h"
#include "left_measure_answers.h"

namespace {

// A measure whose every answer is new (its width counts the calls), so
// that an answer given twice shows it came from the memo. It fails for the
// text "?".
int numberedCalls = 0;
bool NumberedMeasure(const std::u16string& text, const std::u16string&, float size, bool, bool,
                     float& width, float& height) {
  ++numberedCalls;
  if (text == u"?") return false;
  width = static_cast<float>(numberedCalls);
  height = 1.2f * size;
  return true;
}

int otherCalls = 0;
bool OtherMeasure(const std::u16string&, const std::u16string&, float, bool, bool, float& width,
                  float& height) {
  ++otherCalls;
  width = 1;
  height = 1;
  return true;
}

TextAttributes Arial10() {
  TextAttributes font;
  font.fontFamily = u"Arial";
  font.size = 10;
  return font;
}

float WidthOf(const std::u16string& text, const TextAttributes& font, TextMeasureCallback measure) {
  float width = 0;
  float height = 0;
  EXPECT_TRUE(MeasureMemo::Measure(measure, text, font, width, height));
  return width;
}

TEST(MeasureMemo, AnswersATextInTheSameFontOnceAndAsksAgainForAnythingTheMeasureReads) {
  testsupport::ForgetLeftMeasureAnswers();
  const struct {
    const char* name;
    const char16_t* text;
    void (*change)(TextAttributes& font);
    bool kept;
  } cases[] = {
      {"same text and font", u"1,250", [](TextAttributes&) {}, true},
      {"same family by another string", u"1,250",
       [](TextAttributes& f) { f.fontFamily = FontName(std::u16string(u"Arial")); }, true},
      {"another text", u"1,251", [](TextAttributes&) {}, false},
      {"another family", u"1,250", [](TextAttributes& f) { f.fontFamily = u"Arial Narrow"; }, false},
      {"another size", u"1,250", [](TextAttributes& f) { f.size = 10.5f; }, false},
      {"bold", u"1,250", [](TextAttributes& f) { f.bold = true; }, false},
      {"italic", u"1,250", [](TextAttributes& f) { f.italic = true; }, false},
  };
  for (const auto& c : cases) {
    const MeasureMemo memo(NumberedMeasure);
    const float first = WidthOf(u"1,250", Arial10(), NumberedMeasure);
    TextAttributes font = Arial10();
    c.change(font);
    const int callsBefore = numberedCalls;
    const float again = WidthOf(c.text, font, NumberedMeasure);
    EXPECT_EQ(numberedCalls - callsBefore, c.kept ? 0 : 1) << c.name;
    EXPECT_EQ(again == first, c.kept) << c.name;
    // The new answer is kept in turn; the first one stays.
    EXPECT_EQ(WidthOf(c.text, font, NumberedMeasure), again) << c.name;
    EXPECT_EQ(WidthOf(u"1,250", Arial10(), NumberedMeasure), first) << c.name;
    EXPECT_EQ(numberedCalls - callsBefore, c.kept ? 0 : 1) << c.name;
  }
}

// A text of its own for each number: figures, a letter, a tail of x.
std::u16string NumberedText(int i) {
  return std::u16string(static_cast<std::size_t>(1 + i % 7), static_cast<char16_t>(u'0' + i % 10)) +
         static_cast<char16_t>(u'a' + i / 10 % 26) +
         std::u16string(static_cast<std::size_t>(i / 260 + 1), u'x');
}

TEST(MeasureMemo, KeepsEveryAnswerOfAPageFullOfTexts) {
  testsupport::ForgetLeftMeasureAnswers();
  // More texts than the table first has room for, each asked twice.
  const MeasureMemo memo(NumberedMeasure);
  numberedCalls = 0;
  std::vector<float> widths;
  for (int i = 0; i < 5000; ++i) widths.push_back(WidthOf(NumberedText(i), Arial10(), NumberedMeasure));
  EXPECT_EQ(numberedCalls, 5000);
  for (int i = 0; i < 5000; ++i)
    EXPECT_EQ(WidthOf(NumberedText(i), Arial10(), NumberedMeasure), widths[static_cast<std::size_t>(i)]) << i;
  EXPECT_EQ(numberedCalls, 5000);
}

TEST(MeasureMemo, AFailedMeasureIsAskedAgain) {
  testsupport::ForgetLeftMeasureAnswers();
  const MeasureMemo memo(NumberedMeasure);
  numberedCalls = 0;
  float width = 0;
  float height = 0;
  EXPECT_FALSE(MeasureMemo::Measure(NumberedMeasure, u"?", Arial10(), width, height));
  EXPECT_FALSE(MeasureMemo::Measure(NumberedMeasure, u"?", Arial10(), width, height));
  EXPECT_EQ(numberedCalls, 2);
  EXPECT_FALSE(MeasureMemo::Measure(nullptr, u"1", Arial10(), width, height));
}

TEST(MeasureMemo, AsksTheMeasureEveryTimeWhenNoMemoOfItIsInnermost) {
  testsupport::ForgetLeftMeasureAnswers();
  numberedCalls = 0;
  const float before = WidthOf(u"total", Arial10(), NumberedMeasure);
  EXPECT_NE(WidthOf(u"total", Arial10(), NumberedMeasure), before);  // no memo open
  {
    const MeasureMemo outer(NumberedMeasure);
    const float kept = WidthOf(u"total", Arial10(), NumberedMeasure);
    {
      const MeasureMemo inner(OtherMeasure);
      otherCalls = 0;
      WidthOf(u"total", Arial10(), OtherMeasure);
      WidthOf(u"total", Arial10(), OtherMeasure);
      EXPECT_EQ(otherCalls, 1);
      EXPECT_NE(WidthOf(u"total", Arial10(), NumberedMeasure), kept);  // not the innermost
    }
    EXPECT_EQ(WidthOf(u"total", Arial10(), NumberedMeasure), kept);  // innermost again
  }
  numberedCalls = 0;
  WidthOf(u"total", Arial10(), NumberedMeasure);
  EXPECT_EQ(numberedCalls, 1);  // the memo went with its answers
}

// A measure of its own for the tests of what a closing memo leaves, which
// counts its calls; every answer is new, as with NumberedMeasure.
int leftCalls = 0;
bool CountedMeasure(const std::u16string&, const std::u16string&, float, bool, bool, float& width,
                    float& height) {
  ++leftCalls;
  width = static_cast<float>(leftCalls);
  height = 1;
  return true;
}

// The measure's calls while a memo opened after `answers` texts were kept
// by one that closed asks the first of them again.
int CallsForAKeptTextAfter(std::size_t answers) {
  testsupport::ForgetLeftMeasureAnswers();
  {
    const MeasureMemo page(CountedMeasure);
    for (std::size_t i = 0; i < answers; ++i)
      WidthOf(NumberedText(static_cast<int>(i)), Arial10(), CountedMeasure);
  }
  leftCalls = 0;
  const MeasureMemo next(CountedMeasure);
  WidthOf(NumberedText(0), Arial10(), CountedMeasure);
  return leftCalls;
}

TEST(MeasureMemo, AClosingMemoLeavesItsAnswersToTheNextOfTheSameMeasureUnlessThereAreTooMany) {
  EXPECT_EQ(CallsForAKeptTextAfter(1), 0);
  EXPECT_EQ(CallsForAKeptTextAfter(MeasureMemo::kMostLeftAnswers), 0);
  EXPECT_EQ(CallsForAKeptTextAfter(MeasureMemo::kMostLeftAnswers + 1), 1);
}

TEST(MeasureMemo, TheNextMemoOfTheSameMeasureGivesTheAnswersOfTheOneBefore) {
  testsupport::ForgetLeftMeasureAnswers();
  float before = 0;
  {
    const MeasureMemo page(CountedMeasure);
    before = WidthOf(u"Subtotal", Arial10(), CountedMeasure);
  }
  const MeasureMemo next(CountedMeasure);
  EXPECT_EQ(WidthOf(u"Subtotal", Arial10(), CountedMeasure), before);
  TextAttributes bold = Arial10();
  bold.bold = true;
  EXPECT_NE(WidthOf(u"Subtotal", bold, CountedMeasure), before);  // still asks for anything new
}

TEST(MeasureMemo, WordsOfTheSameTextAndFontShareOneMeasure) {
  testsupport::ForgetLeftMeasureAnswers();
  nsPDFData::CTextWord first;
  nsPDFData::CTextWord second;
  for (nsPDFData::CTextWord* word : {&first, &second}) {
    word->text = u"2024";
    word->attributes = Arial10();
  }
  const MeasureMemo memo(NumberedMeasure);
  numberedCalls = 0;
  const MeasuredSize a = MeasuredWordSize(first, NumberedMeasure);
  const MeasuredSize b = MeasuredWordSize(second, NumberedMeasure);
  MeasuredBlankWidth(first, NumberedMeasure);
  MeasuredBlankWidth(second, NumberedMeasure);
  EXPECT_EQ(numberedCalls, 2);  // the text once, the blank once
  EXPECT_EQ(a.width, b.width);
  EXPECT_EQ(a.height, b.height);
  EXPECT_EQ(second.measuredWidth, a.width);  // cached in the word as before
  EXPECT_EQ(first.blankWidth, second.blankWidth);
}

}  // namespace
