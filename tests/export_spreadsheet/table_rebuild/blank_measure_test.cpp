/*
 * Checks BlankMeasure, which asks a text-measure callback for a width and keeps the answer for the
 * font it was asked about. The same callback, family, size, bold and italic are answered from what
 * was kept. Changing the style or the callback asks again. The stub callbacks count their calls in
 * measuresTaken and fold every argument into the width, so a width kept for the wrong font shows
 * in the number.
 */
#include <gtest/gtest.h>

#include <string>

#include "export/spreadsheet/table_rebuild/cell_text.h"

namespace {

int measuresTaken = 0;

// A blank whose width tells every argument apart: the family's length, the
// size, bold and italic.
bool WidthFromEveryArgument(const std::u16string& text, const std::u16string& family, float size,
                            bool bold, bool italic, float& width, float& height) {
  ++measuresTaken;
  // For the one-unit text the measure is given, Arial at 10 gives 1*1000 + 5*100 + 10 = 1510. Bold
  // adds 0.5 and italic 0.25, so "Tahoma" at 12, bold and italic gives 1612.75.
  width = static_cast<float>(text.size() * 1000 + family.size() * 100) + size + (bold ? 0.5f : 0) +
          (italic ? 0.25f : 0);
  height = size;
  return true;
}

// Another measure of the same font: twice as wide.
bool TwiceAsWide(const std::u16string& text, const std::u16string& family, float size, bool bold,
                 bool italic, float& width, float& height) {
  WidthFromEveryArgument(text, family, size, bold, italic, width, height);
  // Doubling 1612.75 gives 3225.5, which tells this callback's answer apart from one kept for
  // WidthFromEveryArgument on the same font.
  width *= 2;
  return true;
}

bool CannotMeasure(const std::u16string&, const std::u16string&, float, bool, bool, float&,
                   float&) {
  // This stub counts its call too, so a kept failure can be told apart from one that is asked
  // again.
  ++measuresTaken;
  return false;
}

TEST(BlankMeasureTest, GivesWhatTheMeasureGivesForEachFontSizeStyleAndMeasure) {
  struct Case {
    TextMeasureCallback measure;
    std::u16string family;
    float size;
    bool bold;
    bool italic;
    bool measured;
    float width;
  };
  // The cases run in order on one BlankMeasure, so each case meets whatever the earlier ones left
  // kept. The repeated Arial 10 cases expect the same 1510 each time.
  const Case cases[] = {
      {WidthFromEveryArgument, u"Arial", 10, false, false, true, 1510},
      {WidthFromEveryArgument, u"Arial", 10, false, false, true, 1510},
      {WidthFromEveryArgument, u"Tahoma", 10, false, false, true, 1610},
      {WidthFromEveryArgument, u"Tahoma", 12, false, false, true, 1612},
      {WidthFromEveryArgument, u"Tahoma", 12, true, false, true, 1612.5f},
      {WidthFromEveryArgument, u"Tahoma", 12, true, true, true, 1612.75f},
      {TwiceAsWide, u"Tahoma", 12, true, true, true, 3225.5f},
      {CannotMeasure, u"Tahoma", 12, true, true, false, 0},
      {WidthFromEveryArgument, u"Arial", 10, false, false, true, 1510},
  };
  BlankMeasure blank;
  for (const Case& c : cases) {
    float width = 0;
    // The width is compared only when the measure succeeds.
    EXPECT_EQ(blank.Measure(c.measure, c.family, c.size, c.bold, c.italic, width), c.measured);
    if (c.measured) {
      EXPECT_EQ(width, c.width);
    }
  }
}

TEST(BlankMeasureTest, MeasuresOnceWhileTheFontStaysTheSame) {
  BlankMeasure blank;
  // measuresTaken is a global that the other test also bumps, so it is reset before counting.
  measuresTaken = 0;
  float width = 0;
  for (int i = 0; i < 5; ++i) blank.Measure(WidthFromEveryArgument, u"Arial", 9, false, true, width);
  EXPECT_EQ(measuresTaken, 1);
  // Turning bold on makes a different font, so this is the second call.
  blank.Measure(WidthFromEveryArgument, u"Arial", 9, true, true, width);
  EXPECT_EQ(measuresTaken, 2);
  // A measure that fails is not asked again for the same font either.
  blank.Measure(CannotMeasure, u"Arial", 9, true, true, width);
  // The first failing call is the third measure. This second call returns false without a fourth.
  EXPECT_FALSE(blank.Measure(CannotMeasure, u"Arial", 9, true, true, width));
  EXPECT_EQ(measuresTaken, 3);
}

}  // namespace
