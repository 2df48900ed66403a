/*
 * Checks each XML-building helper against exact expected text: elements and attributes, attribute
 * lists cut to what two arrays both hold, insertion before the first occurrence of a marker,
 * hexadecimal texts of integers and colour channels, and decimals appended over the whole int64_t
 * range. Every expectation is a literal string, so any change of spacing, quoting or digit case in
 * the helpers shows here.
 */
#include "export/spreadsheet/workbook/markup.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace {

TEST(MarkupTest, ElementsAndAttributes) {
  EXPECT_EQ(XmlDeclaration(), u"<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>");
  // 55 is the length of the declaration above in UTF-16 units, so any change to its attributes or
  // quotes breaks both expectations.
  EXPECT_EQ(XmlDeclaration().size(), 55u);
  EXPECT_EQ(MakeElement(u"a"), u"<a></a>");
  EXPECT_EQ(MakeEmptyElement(u"a"), u"<a/>");
  EXPECT_EQ(MakeAttribute(u"v", u""), u" v=\"\"");
  // The leading bool chooses a self-closing element (true) or an open and close pair (false), here
  // and in the two- and three-attribute forms below.
  EXPECT_EQ(MakeElementWithAttribute(true, u"u", u"val", u"double"), u"<u val=\"double\"/>");
  EXPECT_EQ(MakeElementWithAttribute(false, u"u", u"val", u"double"), u"<u val=\"double\"></u>");
  EXPECT_EQ(MakeElementWithTwoAttributes(true, u"e", u"a", u"1", u"b", u"2"),
            u"<e a=\"1\" b=\"2\"/>");
  EXPECT_EQ(MakeElementWithThreeAttributes(false, u"e", u"a", u"1", u"b", u"2", u"c", u"3"),
            u"<e a=\"1\" b=\"2\" c=\"3\"></e>");
  EXPECT_EQ(MakeElementWithContent(u"t", u"abc"), u"<t>abc</t>");
}

TEST(MarkupTest, AttributeListTakesOnlyWhatBothArraysHold) {
  const std::vector<std::u16string> values = {u"1", u"2"};
  const std::vector<std::u16string> names = {u"a", u"b", u"c"};
  // The count acts as a limit. Zero and negative counts give no attributes, and a count of 3 over
  // two values stops after the two pairs both arrays hold. Name i goes with value i.
  EXPECT_EQ(MakeElementWithAttributeList(values, names, 0, true, u"e"), u"<e/>");
  EXPECT_EQ(MakeElementWithAttributeList(values, names, -3, true, u"e"), u"<e/>");
  EXPECT_EQ(MakeElementWithAttributeList(values, names, 1, true, u"e"), u"<e a=\"1\"/>");
  EXPECT_EQ(MakeElementWithAttributeList(values, names, 3, false, u"e"),
            u"<e a=\"1\" b=\"2\"></e>");
}

TEST(MarkupTest, InsertBeforeMarkerTakesTheFirstOccurrence) {
  std::u16string element = u"<a><b></b></a>";
  // Only the first "</" gets the text, which is the inner close tag. A marker that never occurs
  // leaves the element as it was.
  InsertBeforeMarker(element, u"x", u"</");
  EXPECT_EQ(element, u"<a><b>x</b></a>");
  InsertBeforeMarker(element, u"y", u"<c");
  EXPECT_EQ(element, u"<a><b>x</b></a>");

  // position starts at 7 so that the -1 after a miss shows the call wrote it. An empty marker is
  // found at 0.
  std::ptrdiff_t position = 7;
  EXPECT_FALSE(FindMarkupPosition(u"<a/>", u"</", position));
  EXPECT_EQ(position, -1);
  EXPECT_TRUE(FindMarkupPosition(u"<a></a>", u"</", position));
  EXPECT_EQ(position, 3);
  EXPECT_TRUE(FindMarkupPosition(u"<a/>", u"", position));
  EXPECT_EQ(position, 0);
}

TEST(MarkupTest, HexTexts) {
  EXPECT_EQ(IntToHexText(0), u"0");
  EXPECT_EQ(IntToHexText(255), u"FF");
  // -1 comes out as its 32-bit two's-complement pattern: eight F digits.
  EXPECT_EQ(IntToHexText(-1), u"FFFFFFFF");
  struct Case {
    float channel;
    const char16_t* hex;
  };
  // Channels are truncated, not rounded: 0.5 gives "00" and 15.9 gives "0F".
  const Case cases[] = {
      {0.0f, u"00"}, {0.5f, u"00"},  {15.9f, u"0F"}, {16.0f, u"10"},
      {255.0f, u"FF"},
      // Out of range or not a number: still two digits, clamped.
      {256.0f, u"FF"}, {1e9f, u"FF"}, {-3.0f, u"00"}, {NAN, u"00"}, {INFINITY, u"FF"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ChannelToHex(c.channel), c.hex) << c.channel;
  }
  // Each channel gives two upper-case digits, in the order red, green, blue.
  EXPECT_EQ(RgbToHexTriplet(255, 128, 0), u"FF8000");
}

TEST(MarkupTest, DecimalsAreAppendedAsWritten) {
  struct Case {
    int64_t value;
    std::string_view text;
  };
  const Case cases[] = {
      {0, "0"},       {5, "5"},         {-7, "-7"},          {10, "10"},
      {99, "99"},     {100, "100"},     {-305, "-305"},      {4096, "4096"},
      {12345, "12345"}, {INT64_MAX, "9223372036854775807"},
      {INT64_MIN, "-9223372036854775808"},
  };
  for (const Case& c : cases) {
    // The prefix shows that AppendDecimal appends to what out already holds. INT64_MIN gets its
    // own case because its magnitude does not fit in int64_t.
    std::string out = "sz=\"";
    AppendDecimal(out, c.value);
    EXPECT_EQ(out, "sz=\"" + std::string(c.text)) << c.value;
  }
}

}  // namespace
