// Characters of right-to-left words put into reading order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/reading_order.h"

namespace {

// The characters placed one point apart, left to right as drawn, or right
// to left.
std::vector<PlacedChar> Placed(const std::u32string& text, bool drawnLeftToRight = true) {
  std::vector<PlacedChar> chars;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const float x = drawnLeftToRight ? static_cast<float>(i) : static_cast<float>(text.size() - i);
    chars.push_back(PlacedChar{static_cast<int>(text[i]), FloatRect{x, 0, 1, 1}});
  }
  return chars;
}

std::u32string Text(const std::vector<PlacedChar>& chars) {
  std::u32string text;
  for (const PlacedChar& c : chars) text.push_back(static_cast<char32_t>(c.unicode));
  return text;
}

TEST(ReadingOrder, RightToLeftCharactersStartAtHebrew) {
  const struct {
    int code;
    bool rightToLeft;
  } cases[] = {
      {'A', false},    {0x00E9, false}, {0x058F, false}, {0x0590, true},  {0x05D0, true},
      {0x0627, true},  {0x0660, false},  // an Arabic-Indic digit reads left to right
      {0x060C, false}, {0x08FF, true},  {0x0900, false}, {0xFB1D, true},  {0xFEFE, true},
      {0xFEFF, false}, {0x10800, true}, {0x1E900, true}, {-1, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsRightToLeftCharacter(c.code), c.rightToLeft) << std::hex << c.code;
  }
}

TEST(ReadingOrder, RightToLeftWordsDrawnLeftToRightAreTurned) {
  const struct {
    std::u32string drawn;
    std::u32string read;
  } cases[] = {
      // Hebrew "shalom", final mem drawn first.
      {U"\u05DD\u05D5\u05DC\u05E9", U"\u05E9\u05DC\u05D5\u05DD"},
      // Arabic presentation forms with the question mark drawn at the left.
      {U"\u061F\uFEE5\uFE8E", U"\uFE8E\uFEE5\u061F"},
      // A number keeps its digits and separators in order.
      {U"1,234\uFEB9", U"\uFEB91,234"},
      // Brackets swap: the one drawn on the left closes.
      {U"(12\uFEB9)", U"(\uFEB912)"},
      // A Latin run inside keeps its order.
      {U"\u05D0ab\u05D1", U"\u05D1ab\u05D0"},
  };
  for (const auto& c : cases) {
    std::vector<PlacedChar> chars = Placed(c.drawn);
    PutInReadingOrder(chars);
    EXPECT_EQ(Text(chars), c.read);
  }
}

TEST(ReadingOrder, BoxesTravelWithTheirCharacters) {
  std::vector<PlacedChar> chars = Placed(U"\u05D1\u05D0");
  PutInReadingOrder(chars);
  ASSERT_EQ(Text(chars), U"\u05D0\u05D1");
  EXPECT_EQ(chars[0].box.x, 1);
  EXPECT_EQ(chars[1].box.x, 0);
}

TEST(ReadingOrder, OtherWordsStayAsDrawn) {
  const std::vector<PlacedChar> cases[] = {
      Placed(U"Hello (1,2)"),                     // no right-to-left character
      Placed(U"\u05E9\u05DC\u05D5\u05DD", false),  // drawn right to left already
      Placed(U"\u0661\u0662"),                     // Arabic-Indic digits read left to right
      Placed(U"\u05D0"),
  };
  for (const auto& drawn : cases) {
    EXPECT_FALSE(NeedsReadingOrder(drawn));
    std::vector<PlacedChar> chars = drawn;
    PutInReadingOrder(chars);
    EXPECT_EQ(Text(chars), Text(drawn));
  }
}

TEST(ReadingOrder, WordsDrawnLeftToRightWithARightToLeftCharacterNeedIt) {
  EXPECT_TRUE(NeedsReadingOrder(Placed(U"\u05DD\u05D5")));
  EXPECT_TRUE(NeedsReadingOrder(Placed(U"12\uFEB9")));
  EXPECT_TRUE(NeedsReadingOrder(Placed(U"ab\u05D0cd")));
  EXPECT_FALSE(NeedsReadingOrder(Placed(U"ab\u05D0cd", false)));
}

TEST(ReadingOrder, ALineReadsRightToLeftWhenItsRightToLeftLettersOutnumberTheOthers) {
  const struct {
    std::u16string text;
    bool rightToLeft;
  } cases[] = {
      {u"\u05E1\u05DA \u05D4\u05DB\u05DC", true},  // Hebrew words
      {u"\u0645\u0631\u062D\u0628\u0627 2024", true},  // Arabic with digits
      {u"Total \u05E1\u05DA", false},                  // more Latin letters
      {u"12,345.67", false},                              // digits only
      {u"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(ReadsRightToLeft(c.text), c.rightToLeft);
}

TEST(ReadingOrder, ARightToLeftLineIsReadFromTheRightKeepingLatinRunsInDrawnOrder) {
  const std::u16string alef = u"\u05D0";
  const std::u16string bet = u"\u05D1";
  const std::u16string gimel = u"\u05D2";
  const struct {
    std::vector<std::u16string> drawn;  // left to right, as on the page
    std::vector<std::size_t> read;
  } cases[] = {
      {{alef, bet, gimel}, {2, 1, 0}},
      // Latin words and the number drawn right of them read left to right.
      {{alef, u"PDF", u"to", u"12", bet}, {4, 1, 2, 3, 0}},
      {{alef, u"PDF", u"12", u"34", bet, u"x"}, {5, 4, 1, 2, 3, 0}},
      // Numbers alone are met one by one from the right, as shown.
      {{u"12", u"34", alef}, {2, 1, 0}},
      // A neutral word ending the Latin run stays outside it.
      {{alef, u"-", u"Word", bet}, {3, 2, 1, 0}},
      {{}, {}},
  };
  for (const auto& c : cases) {
    const std::vector<std::u16string_view> words(c.drawn.begin(), c.drawn.end());
    EXPECT_EQ(RightToLeftWordOrder(words), c.read);
  }
}

}  // namespace
