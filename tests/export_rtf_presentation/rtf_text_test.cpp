// Text and numbers as the RTF writers write them: every byte ASCII, braces
// and backslashes escaped, characters beyond ASCII as \u escapes per UTF-16
// unit, link targets quoted so that they cannot leave their field.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>

#include "export/rtf_presentation/rtf_text.h"

namespace {

using rtf::EscapeRtfText;

TEST(EscapeRtfText, WritesEveryCharacterAsAscii) {
  const struct {
    std::u16string text;
    std::string escaped;
  } cases[] = {
      {u"plain text", "plain text"},
      {u"a\\b{c}d", "a\\\\b\\{c\\}d"},
      {u"no\u00A0break", "no break"},
      {u"\uFF08x\uFF09", "\\uc1\\u65288?x\\uc1\\u65289?"},
      {u"\u2022 item", "\\u183? item"},
      {u"\u4E2D", "\\u20013?"},
      {u"caf\u00E9", "caf\\u233?"},
      // U+1F600, beyond the BMP: one escape per unit of its surrogate pair.
      {u"\U0001F600!", "\\u55357?\\u56832?!"},
      {u"tab\there", "tab\there"},
      // Plain text longer than the stretches it is appended in.
      {std::u16string(150, u'x') + u"}" + std::u16string(3, u'y'),
       std::string(150, 'x') + "\\}" + std::string(3, 'y')},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(EscapeRtfText(c.text), c.escaped);
    for (char byte : EscapeRtfText(c.text)) EXPECT_LT(static_cast<unsigned char>(byte), 0x80);
  }
}

TEST(RtfFontName, EscapesAndDropsWhatWouldEndTheEntry) {
  EXPECT_EQ(rtf::RtfFontName(u"Times New Roman"), "Times New Roman");
  EXPECT_EQ(rtf::RtfFontName(u"\u5B8B\u4F53"), "\\u23435?\\u20307?");
  EXPECT_EQ(rtf::RtfFontName(u"Evil;}{\\fonttbl"), "Evil\\}\\{\\\\fonttbl");
  EXPECT_EQ(rtf::RtfFontName(u"Line\nBreak"), "LineBreak");
}

TEST(RtfFieldArgument, QuotesTheTargetSoThatItCannotLeaveTheField) {
  const struct {
    std::u16string target;
    std::string argument;
  } cases[] = {
      {u"http://example.com/a?b=1&c=2", "\"http://example.com/a?b=1&c=2\""},
      {u"http://x/}{\\fldrslt evil}", "\"http://x/\\}\\{\\\\\\\\fldrslt evil\\}\""},
      {u"http://x/\"quoted\"", "\"http://x/\\\\\"quoted\\\\\"\""},
      {u"http://x/caf\u00E9", "\"http://x/caf%C3%A9\""},
      {u"http://x/\u4E2D", "\"http://x/%E4%B8%AD\""},
  };
  for (const auto& c : cases) EXPECT_EQ(rtf::RtfFieldArgument(c.target), c.argument);
}

TEST(Twips, RoundedAndTruncatedUnitsDifferWhereSinglePrecisionFallsShort) {
  EXPECT_EQ(rtf::Twips(0.35f, rtf::RtfUnits::kRounded), 7);
  EXPECT_EQ(rtf::Twips(0.35f, rtf::RtfUnits::kTruncated), 6);
  EXPECT_EQ(rtf::Twips(612, rtf::RtfUnits::kTruncated), 12240);
  EXPECT_EQ(rtf::Twips(-1.5f, rtf::RtfUnits::kRounded), -30);
  EXPECT_EQ(rtf::TruncatedTwips(std::nan("")), 0);
  EXPECT_EQ(rtf::TruncatedTwips(1e30), INT_MAX);
  EXPECT_NEAR(rtf::TwipRemainder(1.03f), 0.03f, 1e-6);
  EXPECT_EQ(rtf::TwipRemainder(100), 0);
}

}  // namespace
