/*
 * Checks conversion between UTF-16 text and named code pages, using CP936 and ISO-8859-1. It
 * covers a round trip, characters the target cannot hold (which fail or are dropped, as the last
 * argument chooses), and unknown encoding names, which give nothing.
 */
#include "platform/codepage.h"

#include <gtest/gtest.h>

namespace {

TEST(CodePage, EncodesAndDecodesGbk) {
  const auto gbk = platform::EncodeCodePage(u"a\u4e2d\u6587", "CP936", false);
  ASSERT_TRUE(gbk);
  EXPECT_EQ(*gbk, "a\xD6\xD0\xCE\xC4");
  EXPECT_EQ(platform::DecodeCodePage(*gbk, "CP936"), u"a\u4e2d\u6587");
}

TEST(CodePage, UnmappableCharactersFailOrAreDropped) {
  const std::u16string text = u"x\u0e01y";  // Thai letter: not in GBK
  EXPECT_FALSE(platform::EncodeCodePage(text, "CP936", false));
  // With dropping allowed, only the Thai letter is lost and the characters around it keep their
  // order.
  EXPECT_EQ(platform::EncodeCodePage(text, "CP936", true), "xy");
  EXPECT_EQ(platform::EncodeCodePage(u"caf\u00e9", "ISO-8859-1", false), "caf\xE9");
}

TEST(CodePage, UnknownEncodingGivesNothing) {
  // An unknown name fails even when dropping is allowed, rather than giving an empty string.
  EXPECT_FALSE(platform::EncodeCodePage(u"x", "NO-SUCH-ENCODING", true));
  EXPECT_FALSE(platform::DecodeCodePage("x", "NO-SUCH-ENCODING"));
}

}  // namespace
