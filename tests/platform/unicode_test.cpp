#include "platform/unicode.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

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

// The UTF-8 PutUtf8Lenient writes of `text` into rooms of `room` bytes, one
// after the other, each checked to hold only whole characters.
std::string PutInRooms(std::u16string_view text, std::size_t room) {
  std::string out;
  std::vector<char> buffer(room);
  while (!text.empty()) {
    const std::u16string_view before = text;
    const std::size_t written = platform::PutUtf8Lenient(text, buffer.data(), room);
    EXPECT_GT(written, 0u) << "a room of " << room << " bytes takes any character";
    if (written == 0) break;
    // What was dropped from the text converts to exactly what was written.
    EXPECT_EQ(platform::Utf16ToUtf8Lenient(before.substr(0, before.size() - text.size())),
              std::string(buffer.data(), written));
    out.append(buffer.data(), written);
  }
  return out;
}

TEST(Unicode, LongAsciiRunsAroundOtherCharactersConvertExactly) {
  // One character that is not ASCII (or an unpaired surrogate, which becomes
  // U+FFFD) at every place of ASCII runs long enough to be taken in steps
  // of several units, so that it falls at each place of such a step and
  // before and after it; appended, and written into rooms of a few bytes
  // (never splitting a character) or of many.
  struct Case {
    const char* name;
    std::u16string inserted;
    std::string expected;
  };
  const Case cases[] = {
      {"Latin-1", u"\u00e9", "\xC3\xA9"},
      {"a unit with the low byte ASCII", u"\u0141", "\xC5\x81"},
      {"DEL then U+0080", u"\u007F\u0080", "\x7F\xC2\x80"},
      {"CJK", u"\u4e2d", "\xE4\xB8\xAD"},
      {"surrogate pair", u"\U0001F600", "\xF0\x9F\x98\x80"},
      {"unpaired low surrogate", std::u16string(1, char16_t(0xDC00)), "\xEF\xBF\xBD"},
  };
  for (const Case& c : cases) {
    for (std::size_t length : {0u, 1u, 15u, 16u, 17u, 31u, 32u, 33u, 63u, 64u, 65u, 70u, 100u}) {
      for (std::size_t at = 0; at <= length; ++at) {
        std::u16string text;
        std::string expected;
        for (std::size_t i = 0; i < length; ++i) {
          if (i == at) {
            text += c.inserted;
            expected += c.expected;
          }
          const char letter = static_cast<char>('!' + (i * 7) % 94);
          text += static_cast<char16_t>(letter);
          expected += letter;
        }
        if (at == length) {
          text += c.inserted;
          expected += c.expected;
        }
        std::string out = "kept";
        platform::AppendUtf8Lenient(out, text);
        ASSERT_EQ(out, "kept" + expected) << c.name << ", " << length << " units, at " << at;
        for (const std::size_t room : {4u, 5u, 7u, 1000u}) {
          ASSERT_EQ(PutInRooms(text, room), expected)
              << c.name << ", " << length << " units, at " << at << ", rooms of " << room;
        }
      }
    }
  }
}

TEST(Unicode, ACharacterThatDoesNotFitItsRoomIsLeftWhole) {
  struct Case {
    const char* name;
    std::u16string text;
    std::size_t room;
    std::string written;  // what goes into the room
    std::size_t left;     // units left in the text
  };
  const Case cases[] = {
      {"CJK after ASCII", u"ab\u4e2dc", 4, "ab", 2},
      {"CJK first", u"\u4e2dc", 2, "", 2},
      {"surrogate pair", u"a\U0001F600", 4, "a", 2},
      {"unpaired high surrogate, as U+FFFD", std::u16string(1, char16_t(0xD800)) + u"b", 2, "", 2},
      {"empty room", u"a", 0, "", 1},
      {"all of it", u"a\u00e9", 3, "a\xC3\xA9", 0},
  };
  for (const Case& c : cases) {
    std::u16string_view text = c.text;
    char buffer[8] = {};
    const std::size_t written = platform::PutUtf8Lenient(text, buffer, c.room);
    EXPECT_EQ(std::string(buffer, written), c.written) << c.name;
    EXPECT_EQ(text.size(), c.left) << c.name;
  }
}

}  // namespace
