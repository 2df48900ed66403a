/*
 * Checks the style-sheet record of the first exporter. It covers the predefined fonts, fills,
 * borders and cell formats, how each Add call reuses a matching entry or appends a new one and
 * returns its index, how border style names follow dash class and width, and how a number format
 * is chosen from the digits a value shows. Each test makes Add calls on a fresh XlsxStylesA,
 * compares the indices returned, then searches the XML from StylesBodyA.
 */
#include "export/spreadsheet/export_a/styles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "export_spreadsheet/export_a/checks.h"
#include "model/text_routines.h"

using sheetmill_test::AllSides;

namespace {

// Converts the style-sheet body to UTF-8 so tests can search it with narrow string literals.
std::string Body(const XlsxStylesA& styles) { return WideToUtf8(styles.StylesBodyA()); }

TEST(StylesATest, AFreshRecordHoldsThePredefinedEntries) {
  const XlsxStylesA styles;
  const std::string body = Body(styles);
  // A fresh record holds one Verdana 10 font, the two fills none and gray125, two borders and one
  // cell format.
  EXPECT_NE(body.find("<fonts count=\"1\"><font><sz val=\"10\"/><name val=\"Verdana\"/></font>"
                      "</fonts>"),
            std::string::npos);
  EXPECT_NE(body.find("<fills count=\"2\"><fill><patternFill patternType=\"none\"/></fill>"
                      "<fill><patternFill patternType=\"gray125\"/></fill></fills>"),
            std::string::npos);
  EXPECT_NE(body.find("<borders count=\"2\"><border><left/><right/><top/><bottom/></border>"
                      "<border><left style=\"thin\"><color rgb=\"FF000000\"/></left>"),
            std::string::npos);
  EXPECT_NE(body.find("<cellXfs count=\"1\"><xf fontId=\"0\" fillId=\"0\" borderId=\"0\" "
                      "xfId=\"0\" applyAlignment=\"1\"><alignment horizontal=\"left\" "
                      "vertical=\"center\"/></xf></cellXfs>"),
            std::string::npos);
  // The order the style sheet's schema asks for.
  EXPECT_LT(body.find("<fonts"), body.find("<fills"));
  // The element order is checked pairwise, since a workbook reader expects fonts, fills, borders,
  // cell style formats and cell formats in that order.
  EXPECT_LT(body.find("<borders"), body.find("<cellStyleXfs count=\"2\""));
  EXPECT_LT(body.find("<cellStyleXfs"), body.find("<cellXfs"));
}

TEST(StylesATest, FontsAreTheSameOnlyWithTheSameNameAndSize) {
  XlsxStylesA styles;
  // Names compare case-sensitively. "Verdana" 10 matches the predefined font 0, while "verdana"
  // becomes a new entry 1 and a size of 11 another.
  EXPECT_EQ(styles.AddFontA(u"Verdana", 10), 0);
  EXPECT_EQ(styles.AddFontA(u"verdana", 10), 1);
  EXPECT_EQ(styles.AddFontA(u"Verdana", 11), 2);
  EXPECT_EQ(styles.AddFontA(u"verdana", 10), 1);
  EXPECT_EQ(styles.fontCount(), 3u);
}

// Asking again, right after or after others, finds the entry made first;
// an ask that differs in one field alone is an entry of its own.
TEST(StylesATest, AskingAgainFindsTheEntryMadeFirst) {
  XlsxStylesA styles;
  const size_t fonts = styles.fontCount();
  const int font = styles.AddFontA(u"Georgia", 10);
  const int boldFont = styles.AddFontA(u"Georgia", 10, true);
  for (const bool bold : {true, true, false, false, true, false}) {
    // Alternating requests must not defeat the lookup: each returns the index first made for that
    // bold setting.
    EXPECT_EQ(styles.AddFontA(u"Georgia", 10, bold), bold ? boldFont : font);
  }
  EXPECT_EQ(styles.fontCount(), fonts + 2);

  const size_t cellStyles = styles.cellStyleCount();
  const int left = styles.AddCellStyleA(1, 0, 1, u"center", u"left", false, 2);
  const int right = styles.AddCellStyleA(1, 0, 1, u"center", u"right", false, 2);
  for (const bool toLeft : {false, false, true, true, false, true}) {
    // Cell styles are matched on every field, so only the horizontal alignment separates these two
    // entries.
    EXPECT_EQ(styles.AddCellStyleA(1, 0, 1, u"center", toLeft ? u"left" : u"right", false, 2),
              toLeft ? left : right);
  }
  EXPECT_EQ(styles.cellStyleCount(), cellStyles + 2);
}

TEST(StylesATest, FontsAreWrittenAsAWorkbookAcceptsThem) {
  XlsxStylesA styles;
  // Font size 0 is written as 1 and 1000 as 409. An empty name becomes Verdana, and quotes and
  // ampersands are escaped.
  styles.AddFontA(u"A&B \"Sans\"", 0);
  styles.AddFontA(u"", 1000);
  const std::string body = Body(styles);
  EXPECT_NE(body.find("<sz val=\"1\"/><name val=\"A&amp;B &quot;Sans&quot;\"/>"),
            std::string::npos);
  EXPECT_NE(body.find("<sz val=\"409\"/><name val=\"Verdana\"/>"), std::string::npos);
}

TEST(StylesATest, FillsAreSolidOpaqueColoursOncePerColour) {
  XlsxStylesA styles;
  // Alpha 0 returns fill 0, the empty one. Alpha 255 and 128 share entry 2 because fills are
  // written opaque. Black is new entry 3, and the count of 4 includes the two predefined fills.
  EXPECT_EQ(styles.AddFillA(255, 0, 0, 0), 0);
  EXPECT_EQ(styles.AddFillA(255, 0, 0, 255), 2);
  EXPECT_EQ(styles.AddFillA(255, 0, 0, 128), 2);
  EXPECT_EQ(styles.AddFillA(0, 0, 0, 255), 3);
  EXPECT_EQ(styles.fillCount(), 4u);
  EXPECT_NE(Body(styles).find("<fill><patternFill patternType=\"solid\"><fgColor rgb=\"FFFF0000\"/>"
                              "<bgColor indexed=\"64\"/></patternFill></fill>"),
            std::string::npos);
}

// Border colours are whole channels: the same sides find their entry, and a
// channel one step apart makes a new one.
TEST(StylesATest, BordersAreFoundByTheirExactSides) {
  XlsxStylesA styles;
  // CellBorders{} maps to the empty border 0, and AllSides(0, 0, 0, 0) matches the predefined
  // second border.
  EXPECT_EQ(styles.AddBorderA(CellBorders{}), 0);
  EXPECT_EQ(styles.AddBorderA(AllSides(0, 0, 0, 0)), 1);
  CellBorders red = AllSides(255, 0, 0, 1);
  EXPECT_EQ(styles.AddBorderA(red), 2);
  EXPECT_EQ(styles.AddBorderA(AllSides(255, 0, 0, 1)), 2);
  CellBorders nearlyRed = red;
  nearlyRed.topColour.green = 1;
  // A green channel of 1 instead of 0 makes a new entry 3, and asking again finds it.
  EXPECT_EQ(styles.AddBorderA(nearlyRed), 3);
  EXPECT_EQ(styles.AddBorderA(nearlyRed), 3);
  CellBorders wider = red;
  wider.leftWidth = 2;
  // A change in one side's width alone also makes a new entry.
  EXPECT_EQ(styles.AddBorderA(wider), 4);
  EXPECT_EQ(styles.borderCount(), 5u);
}

TEST(StylesATest, ASideWithoutColourIsAnEmptyElement) {
  XlsxStylesA styles;
  CellBorders topOnly;
  topOnly.topColour = {0, 0, 255, 255};
  topOnly.topWidth = 0.5f;
  // A blue top side with the other sides left uncoloured takes index 2, after the two predefined
  // borders.
  EXPECT_EQ(styles.AddBorderA(topOnly), 2);
  EXPECT_NE(Body(styles).find("<border><left/><right/><top style=\"thin\"><color rgb=\"FF0000FF\"/>"
                              "</top><bottom/></border>"),
            std::string::npos);
}

TEST(StylesATest, BorderStylesFollowDashClassAndWidth) {
  struct Case {
    int dash;
    float width;
    const char* style;
  };
  // Solid lines are thin up to width 1.0, medium at 1.5 and thick at 2.25, and NaN counts as thin.
  // Dash-dot classes gain a medium variant at wider widths, dashed stays dashed at width 3, and an
  // unknown dash class 7 falls back to thin.
  const Case cases[] = {
      {kDashSolid, 0, "thin"},
      {kDashSolid, 0.5f, "thin"},
      {kDashSolid, 1.0f, "thin"},
      {kDashSolid, 1.5f, "medium"},
      {kDashSolid, 2.25f, "thick"},
      {kDashSolid, NAN, "thin"},
      {kDashDashed, 3, "dashed"},
      {kDashDotted, 0.2f, "dotted"},
      {kDashDashDot, 0.5f, "dashDot"},
      {kDashDashDot, 1.5f, "mediumDashDot"},
      {kDashDashDotDot, 1, "dashDotDot"},
      {kDashDashDotDot, 3, "mediumDashDotDot"},
      {7, 3, "thin"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WideToUtf8(BorderStyleNameA(c.dash, c.width)), c.style)
        << "dash " << c.dash << ", width " << c.width;
  }
}

TEST(StylesATest, CellStylesApplyOnlyWhatTheyChange) {
  XlsxStylesA styles;
  // The first request matches the predefined format 0. A request differing only in the wrap flag
  // gives its own entry, so indices 2 and 3 differ.
  EXPECT_EQ(styles.AddCellStyleA(0, 0, 0, u"center", u"left", false), 0);
  EXPECT_EQ(styles.AddCellStyleA(0, 1, 0, u"", u"", false), 1);
  EXPECT_EQ(styles.AddCellStyleA(0, 2, 3, u"center", u"left", true), 2);
  EXPECT_EQ(styles.AddCellStyleA(0, 2, 3, u"center", u"left", false), 3);
  EXPECT_EQ(styles.AddCellStyleA(0, 1, 0, u"", u"", false), 1);
  const std::string body = Body(styles);
  // With fill 1 and no border, the format carries no applyFill and an empty alignment element.
  EXPECT_NE(body.find("<xf fontId=\"0\" fillId=\"1\" borderId=\"0\" xfId=\"0\" "
                      "applyAlignment=\"1\"><alignment/></xf>"),
            std::string::npos);
  // Fill 2 and border 3 add applyBorder and applyFill, and the wrap flag adds wrapText before the
  // alignment attributes.
  EXPECT_NE(body.find("<xf fontId=\"0\" fillId=\"2\" borderId=\"3\" xfId=\"0\" applyBorder=\"1\" "
                      "applyFill=\"1\" applyAlignment=\"1\"><alignment wrapText=\"1\" "
                      "horizontal=\"left\" vertical=\"center\"/></xf>"),
            std::string::npos);
  EXPECT_NE(body.find("<cellXfs count=\"4\">"), std::string::npos);
}

TEST(StylesATest, NumbersKeepTheDigitsThePageShows) {
  XlsxStylesA styles;
  struct Case {
    const char16_t* number;
    int format;
  };
  // Plain integers use format 0, and the 12-digit integer uses 1. Two decimals use built-in 2. One
  // decimal, as in 12.5, 54.0 or 0.5, gets custom id 164, and three decimals get 165, with custom
  // ids numbered from 164 in order of first use.
  const Case cases[] = {
      {u"12", 0},       {u"12.5", 164},       {u"3.50", 2},         {u"54.0", 164},
      {u"-0.125", 165}, {u"123456789012", 1}, {u"-12345678901", 0}, {u"0.5", 164},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(styles.AddNumberFormatA(c.number), c.format) << WideToUtf8(c.number);
  }
  // The new cell format is index 1, after the predefined one, and it refers to number format 164.
  EXPECT_EQ(styles.AddCellStyleA(0, 0, 0, u"center", u"left", false, 164), 1);
  const std::string body = Body(styles);
  // Custom number formats must open the body, before the fonts, in the order they were made.
  EXPECT_EQ(body.find("<numFmts count=\"2\"><numFmt numFmtId=\"164\" formatCode=\"0.0\"/>"
                      "<numFmt numFmtId=\"165\" formatCode=\"0.000\"/></numFmts><fonts"),
            0u);
  EXPECT_NE(body.find("<xf numFmtId=\"164\" fontId=\"0\" fillId=\"0\" borderId=\"0\" "
                      "xfId=\"0\" applyNumberFormat=\"1\" applyAlignment=\"1\">"),
            std::string::npos);
  // Without formats of its own the style sheet starts with its fonts.
  EXPECT_EQ(Body(XlsxStylesA()).find("<fonts"), 0u);
}

}  // namespace
