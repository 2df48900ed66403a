#include "platform/unicode.h"

#include <gtest/gtest.h>

namespace {

TEST(Unicode, RoundTripsAcrossPlanes) {
  const std::u16string text = u"A\u00e9\u4e2d\U0001F600z";
  const auto utf8 = platform::EncodeUtf8(text);
  ASSERT_TRUE(utf8);
  EXPECT_EQ(*utf8, "A\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80z");
  EXPECT_EQ(platform::DecodeUtf8(*utf8), text);
}

TEST(Unicode, RejectsMalformedInput) {
  struct Case { const char* name; std::string bytes; };
  const Case cases[] = {
      {"overlong slash", "\xC0\xAF"},
      {"encoded surrogate", "\xED\xA0\x80"},
      {"truncated", "\xE4\xB8"},
      {"stray continuation", "\x80"},
      {"above U+10FFFF", "\xF4\x90\x80\x80"},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(platform::DecodeUtf8(c.bytes)) << c.name;
    EXPECT_EQ(platform::Utf8ToUtf16Lenient(c.bytes).find(u'\uFFFD'), 0u) << c.name;
  }
  EXPECT_FALSE(platform::EncodeUtf8(std::u16string(1, char16_t(0xD800))));
  EXPECT_EQ(platform::Utf16ToUtf8Lenient(std::u16string(1, char16_t(0xDC00))), "\xEF\xBF\xBD");
}

}  // namespace
