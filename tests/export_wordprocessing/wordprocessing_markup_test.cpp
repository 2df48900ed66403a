/*
 * Tests of the small string builders used for WordprocessingML markup. They cover empty elements
 * and attributes and splicing text in before a marker. They also cover appending decimals over the
 * whole long long range, and mapping dash classes and RGB colours to Word's style and highlight
 * names.
 */
#include "export/wordprocessing/wordprocessing_markup.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>

namespace {

using namespace docx;

TEST(WordprocessingMarkupTest, EmptyElementsTakeAttributesBeforeTheSlash) {
  // The empty element keeps a blank before "/>". Attributes carry their own leading blank, and a
  // name without one is written as given.
  EXPECT_EQ(XmlEmptyElement(u"w:vMerge"), u"<w:vMerge />");
  EXPECT_EQ(XmlAttribute(u" w:val", u"clear"), u" w:val=\"clear\"");
  EXPECT_EQ(XmlIntAttribute(u" w:w", -15), u" w:w=\"-15\"");
  EXPECT_EQ(XmlIntAttribute(u"w:w", 0), u"w:w=\"0\"");
  // Two blanks after the name, none before "/>".
  EXPECT_EQ(XmlAddAttributes(XmlEmptyElement(u"w:shd"),
                             XmlAttribute(u" w:val", u"clear") + XmlAttribute(u" w:color", u"auto") +
                                 XmlAttribute(u" w:fill", u"FF0000"),
                             u"/"),
            u"<w:shd  w:val=\"clear\" w:color=\"auto\" w:fill=\"FF0000\"/>");
}

TEST(WordprocessingMarkupTest, InsertionGoesBeforeTheFirstMarkerOrGivesNothing) {
  // Only the first occurrence of the marker is used; here that is "</b>", not "</a>".
  EXPECT_EQ(XmlAddAttributes(u"<a><b></b></a>", u"x", u"</"), u"<a><b>x</b></a>");
  EXPECT_EQ(XmlAddAttributes(u"<a>", u" k=\"1\"", u">"), u"<a k=\"1\">");
  // A missing marker gives an empty string, not the markup unchanged.
  EXPECT_EQ(XmlAddAttributes(u"<a/>", u"x", u"</"), u"");
  // Empty markup has no marker, so it also gives an empty string.
  EXPECT_EQ(XmlAddAttributes(u"", u"x", u"</"), u"");
}

TEST(WordprocessingMarkupTest, DecimalsAreAppendedAsWritten) {
  struct Case {
    long long value;
    std::u16string_view text;
  };
  // The cases include every change of digit count and both ends of long long. LLONG_MIN is
  // included because its magnitude has no positive long long.
  const Case cases[] = {
      {0, u"0"},
      {7, u"7"},
      {-9, u"-9"},
      {10, u"10"},
      {-15, u"-15"},
      {99, u"99"},
      {100, u"100"},
      {-100, u"-100"},
      {1050, u"1050"},
      {31680, u"31680"},
      {900000001, u"900000001"},
      {LLONG_MAX, u"9223372036854775807"},
      {LLONG_MIN, u"-9223372036854775808"},
  };
  for (const Case& entry : cases) {
    std::u16string out = u"w=\"";
    // AppendDecimal adds to the end of the string and leaves the text already there alone.
    docx::AppendDecimal(out, entry.value);
    EXPECT_EQ(out, u"w=\"" + std::u16string(entry.text)) << entry.value;
  }
}

TEST(WordprocessingMarkupTest, StyleNamesByDashClass) {
  struct Case {
    int dashClass;
    std::u16string_view border;
    std::u16string_view dash;
  };
  // Classes 1 to 4 each have a border name and a drawing dash name. Any other value, such as 7 or
  // -1, falls back to single and solid.
  const Case cases[] = {
      {0, u"single", u"solid"},          {1, u"dashSmallGap", u"sysDash"},
      {2, u"dotted", u"dot"},            {3, u"dotDash", u"sysDashDot"},
      {4, u"dotDotDash", u"sysDashDotDot"}, {7, u"single", u"solid"},
      {-1, u"single", u"solid"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WordBorderStyleName(c.dashClass), c.border) << c.dashClass;
    EXPECT_EQ(DrawingDashName(c.dashClass), c.dash) << c.dashClass;
  }
}

TEST(WordprocessingMarkupTest, HighlightColourNames) {
  struct Case {
    double red, green, blue;
    std::u16string_view name;
  };
  // Channels are cut to integers, clamped to 0..255, and a NaN counts as 0. The colour then takes
  // the first named box it falls into, so 150.9, 150.2, 150.7 is read as grey 150 and lands in
  // darkGray. White and near white land in yellow.
  const Case cases[] = {
      {255, 0, 0, u"red"},
      {0, 255, 0, u"green"},
      {0, 0, 255, u"blue"},
      {255, 255, 0, u"yellow"},
      {0, 255, 255, u"cyan"},
      {255, 0, 255, u"magenta"},
      {128, 0, 0, u"darkRed"},
      {0, 128, 0, u"darkGreen"},
      {0, 0, 128, u"darkBlue"},
      {128, 128, 0, u"darkYellow"},
      {0, 128, 128, u"darkCyan"},
      {128, 0, 128, u"darkMagenta"},
      {100, 100, 100, u"darkGray"},
      {192, 192, 192, u"lightGray"},
      {10, 20, 30, u"black"},
      // White and near white have no name of their own.
      {255, 255, 255, u"yellow"},
      {250, 250, 250, u"yellow"},
      {245, 245, 245, u"yellow"},
      // Fractions are cut off: an exact grey of 150 is tried as dark first.
      {150.9, 150.2, 150.7, u"darkGray"},
      {40.9, 40.9, 40.9, u"black"},
      // Near greys: neighbours within 20, ends up to 40 apart.
      {60, 80, 100, u"darkGray"},
      {200, 215, 230, u"lightGray"},
      // The second dark-yellow box.
      {160, 160, 100, u"darkYellow"},
      // Outside 0..255 counts as the bound, not a number as 0.
      {300, -20, -20, u"red"},
      {NAN, NAN, NAN, u"black"},
  };
  // The failure message prints all three channels, so a wrong case can be found among the
  // near-duplicate inputs.
  for (const Case& c : cases) {
    EXPECT_EQ(NearestHighlightColor(c.red, c.green, c.blue), c.name)
        << c.red << ", " << c.green << ", " << c.blue;
  }
}

}  // namespace
