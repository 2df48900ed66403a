/*
 * Checks the rich-text run functions of the first spreadsheet exporter. They decide how many
 * blanks a gap between words becomes, what a run carries with and without keep formatting, and
 * when white text falls back to the automatic colour. They also append one word's run with its
 * leading blanks and line break, and wrap a shared-string item. Each test passes values straight
 * to these functions and compares the XML text they return or append, so no workbook is written.
 */
#include "export/spreadsheet/export_a/runs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "export/spreadsheet/table_rebuild/gap_units.h"
#include "export_spreadsheet/workbook/package_checks.h"
#include "model/text_routines.h"
#include "support/fake_measure.h"

using nsPDFData::CTextWord;

namespace {

// The gap is left minus previousRight, counted in whole units. For example 129 - 100 = 29 over a
// unit of 10 is 2.9, which gives 2 blanks. Gaps under one unit, overlaps, a zero unit and a NaN
// gap each still give one blank so the words never run together. A 1e9 gap over a unit of 1 stops
// at kMaxSpacingRepeat.
TEST(ExportARunsTest, BlanksFollowTheGapInWholeUnits) {
  struct Case {
    const char* what;
    float left;
    float previousRight;
    float unit;
    int blanks;
  };
  const Case cases[] = {
      {"a gap of 0.4 unit", 104, 100, 10, 1},
      {"overlapping words", 95, 100, 10, 1},
      {"a gap of 2.9 units", 129, 100, 10, 2},
      {"exactly one unit", 110, 100, 10, 1},
      {"an unmeasured unit keeps the words apart", 150, 100, 0, 1},
      {"a gap that is not a number", NAN, 100, 10, 1},
      {"a huge gap is capped", 1e9f, 0, 1, kMaxSpacingRepeat},
  };
  for (const Case& c : cases) {
    const GapBlanks blanks = BlanksForGap(c.left, c.previousRight, c.unit);
    EXPECT_EQ(blanks.count, c.blanks) << c.what;
  }
  // The returned gap keeps the raw distance, 29 here, rather than the whole units counted from it.
  EXPECT_FLOAT_EQ(BlanksForGap(129, 100, 10).gap, 29);
}

TEST(ExportARunsTest, KeepFormattingDecidesWhatARunCarries) {
  TextAttributes font;
  font.fontFamily = u"Arial";
  font.size = 11.5f;
  font.bold = true;
  font.underline = true;
  font.underlineKind = 2;
  const RgbaColour red{1, 0, 0, 255};
  // With keep formatting off, the run drops bold and underline and writes size 10 and black,
  // whatever font and colour were asked for.
  EXPECT_EQ(MakeRichTextRun(font, red, u"Sum", false, false),
            "<r><rPr><sz val=\"10\"/><color rgb=\"FF000000\"/><rFont val=\"Arial\"/></rPr>"
            "<t xml:space=\"preserve\">Sum</t></r>");
  // With both flags on, bold, a double underline for kind 2, the size 11.5 written as 11 and the
  // red colour all appear, and the text gains a trailing CRLF.
  EXPECT_EQ(MakeRichTextRun(font, red, u"Sum", true, true),
            "<r><rPr><b/><u val=\"double\"/><sz val=\"11\"/><color rgb=\"FFFF0000\"/>"
            "<rFont val=\"Arial\"/></rPr><t xml:space=\"preserve\">Sum\r\n</t></r>");
  font.underlineKind = 3;
  font.bold = false;
  font.italic = true;
  font.strikeThrough = true;
  font.size = 0.5f;
  // Underline kind 3 writes a plain <u/> and size 0.5 is raised to 1. Colour channels run 0..1 and
  // are scaled to 255 and truncated: 0.5 * 255 = 127.5 becomes 7F.
  EXPECT_EQ(MakeRichTextRun(font, RgbaColour{0, 0.5, 1, 255}, u"x", true, false),
            "<r><rPr><i/><u/><strike/><sz val=\"1\"/><color rgb=\"FF007FFF\"/>"
            "<rFont val=\"Arial\"/></rPr><t xml:space=\"preserve\">x</t></r>");
}

TEST(ExportARunsTest, WhiteTextOnACellWithoutFillTakesTheAutomaticColour) {
  TextAttributes font;
  font.fontFamily = u"Arial";
  font.size = 10;
  const RgbaColour white{1, 1, 1, 255};
  const RgbaColour paleYellow{1, 1, 0.8, 255};
  const RgbaColour blue{0, 0, 1, 255};
  struct Case {
    RgbaColour colour;
    bool onWhiteCell;
    const char* element;
  };
  // White and pale yellow both count as light enough to become the automatic colour on a cell
  // without fill. Blue stays explicit, and white off such a cell keeps FFFFFFFF.
  const Case cases[] = {
      {white, true, "<color auto=\"1\"/>"},
      {paleYellow, true, "<color auto=\"1\"/>"},
      {white, false, "<color rgb=\"FFFFFFFF\"/>"},
      {blue, true, "<color rgb=\"FF0000FF\"/>"},
  };
  for (const Case& c : cases) {
    const std::string run =
        MakeRichTextRun(font, c.colour, u"x", true, false, c.onWhiteCell);
    EXPECT_NE(run.find(c.element), std::string::npos) << run;
  }
  // Without keep formatting every run is black.
  EXPECT_NE(MakeRichTextRun(font, white, u"x", false, false).find("FF000000"),
            std::string::npos);
}

// Every word sits at y 100 with a 10-high box in Arial 10, so only text, x and width vary between
// the tests.
CTextWord Word(const std::u16string& text, float x, float width) {
  CTextWord word;
  word.text = text;
  word.box = {x, 100, width, 10};
  word.attributes.fontFamily = u"Arial";
  word.attributes.size = 10;
  return word;
}

TEST(ExportARunsTest, AWordsBlanksComeFromTheWidthOfThePreviousWordAndABlank) {
  const XlsxRunSettings settings{testsupport::FakeMeasureText};
  // "ab " measures 15 points at size 10: a gap of 31 points holds 2 units.
  const CTextWord previous = Word(u"ab", 100, 10);
  const CTextWord word = Word(u"a<b", 141, 15);
  RunStartA start;
  std::string run;
  // A 31-point gap over the 15-point measured unit of "ab " is 2.07 units, giving two blanks. The
  // gap passed in comes back unchanged, and the "<" in the text is escaped.
  EXPECT_FLOAT_EQ(
      AppendWordRun(run, start, settings, word, previous, 31, 0, false, false, false, true), 31);
  EXPECT_NE(run.find(">  a&lt;b</t>"), std::string::npos);

  std::string first;
  // A zero gap adds no blanks, and with the last two flags on the text ends in CRLF. The same call
  // with the last flag off leaves the break out.
  EXPECT_EQ(AppendWordRun(first, start, settings, word, word, 0, 0, false, true, true, true), 0);
  EXPECT_NE(first.find(">a&lt;b\r\n</t>"), std::string::npos);
  std::string notLast;
  AppendWordRun(notLast, start, settings, word, word, 0, 0, false, true, true, false);
  EXPECT_NE(notLast.find(">a&lt;b</t>"), std::string::npos);
}

// A width the caller knows the unit to reach stands in for measuring it
// only where the gap is narrower: "ab " measures 15 points, so the gap of
// 31 points holds 2 units wherever the unit is measured.
TEST(ExportARunsTest, AGapNarrowerThanTheKnownUnitHoldsOneBlankUnmeasured) {
  const XlsxRunSettings settings{testsupport::FakeMeasureText};
  const CTextWord previous = Word(u"ab", 100, 10);
  const CTextWord word = Word(u"c", 141, 5);
  struct Case {
    float gap;
    float unitAtLeast;
    const char* blanksAndText;
  };
  // A known unit wider than the gap (40 > 31) gives one blank without measuring. A known unit of
  // 15 or 31 is not wider, so the unit is measured and the gap holds 2 blanks. A negative gap
  // gives one blank.
  const Case cases[] = {
      {31, 0, ">  c</t>"},   // nothing known: measured
      {31, 15, ">  c</t>"},  // the gap is not narrower: measured
      {31, 31, ">  c</t>"},
      {31, 40, "> c</t>"},   // narrower than the known width: one blank
      {-2, 0, "> c</t>"},    // words that touch or overlap: one blank
  };
  for (const Case& c : cases) {
    RunStartA start;
    std::string run;
    EXPECT_FLOAT_EQ(AppendWordRun(run, start, settings, word, previous, c.gap, c.unitAtLeast,
                                  false, false, false, true),
                    c.gap);
    EXPECT_NE(run.find(c.blanksAndText), std::string::npos) << c.gap << " " << c.unitAtLeast;
  }
}

TEST(ExportARunsTest, AnItemWithoutRunsStillHoldsAText) {
  TextSpool items;
  // Empty run text still produces an item holding an empty <t/>.
  AddSharedStringItem(items, "");
  AddSharedStringItem(items, "<r><t>x</t></r>");
  EXPECT_EQ(sheetmill_test::SpooledText(items), "<si><t/></si><si><r><t>x</t></r></si>");
}

}  // namespace
