/*
 * Checks the value helpers of cells. ColumnName and AppendColumnName spell a zero-based column
 * index as spreadsheet letters. IsNumberText accepts only texts that would show back unchanged as
 * a number, and it rewrites accepted texts into that form, such as ".5" into "0.5". IsFigureText
 * accepts digits together with the marks figures are written with. IsAllDigits needs at least one
 * digit and nothing else.
 */
#include "export/spreadsheet/table_rebuild/cell_values.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "model/text_routines.h"

namespace {

TEST(CellValuesTest, ColumnNamesCountInBijectiveBase26) {
  const std::pair<uint32_t, const char*> cases[] = {
      {0, "A"},    {25, "Z"},   {26, "AA"},  {27, "AB"},   {51, "AZ"},    {52, "BA"},
      {675, "YZ"}, {676, "ZA"}, {701, "ZZ"}, {702, "AAA"}, {16383, "XFD"},
      {4294967295u, "MWLQKWV"},  // the largest index, seven letters
  };
  // Bijective base 26 has no zero digit, so 26 is "AA". 26 one-letter and 676 two-letter names
  // come first, which makes 702 the first three-letter name.
  for (const auto& [index, letters] : cases) {
    EXPECT_EQ(WideToUtf8(ColumnName(index)), letters) << index;
    // Appending after "x" checks that the letters are added to what the string held rather than
    // written over it.
    std::string appended = "x";
    AppendColumnName(appended, index);
    EXPECT_EQ(appended, std::string("x") + letters) << index;
  }
}

TEST(CellValuesTest, OnlyTextsThatShowBackAsTheSameNumberAreNumbers) {
  struct Case {
    const char* text;
    bool number;
    const char* after;
  };
  // Accepted texts lose a leading plus and gain a zero before a bare point, while "0.50" and "-0"
  // keep their form. 15 significant digits pass and 16 fail, and zeros before the first other
  // digit do not count.
  const Case cases[] = {
      {"12", true, "12"},
      {"+7", true, "7"},
      {"-3.25", true, "-3.25"},
      {".5", true, "0.5"},
      {"-.5", true, "-0.5"},
      {"0", true, "0"},
      {"0.50", true, "0.50"},
      {"-0", true, "-0"},
      {"123456789012345", true, "123456789012345"},  // 15 digits
      {"1234567890.12345", true, "1234567890.12345"},
      {"0.000123456789012345", true, "0.000123456789012345"},  // leading zeros do not count
      // Leading zeros and more than 15 significant digits would not come
      // back as the same text.
      {"007", false, "007"},
      {"00.50", false, "00.50"},
      {"-007", false, "-007"},
      {"1234567890123456", false, "1234567890123456"},
      {"12345678901234567", false, "12345678901234567"},
      {"1234567890.123456", false, "1234567890.123456"},
      {"", false, ""},
      {"1.", false, "1."},
      {".", false, "."},
      {"-", false, "-"},
      {"1.2.3", false, "1.2.3"},
      {"1,000", false, "1,000"},
      {"+-5", false, "+-5"},
      {".NET", false, ".NET"},
      {"+abc", false, "+abc"},
      {"1e5", false, "1e5"},
      {" 12", false, " 12"},
  };
  for (const Case& c : cases) {
    // IsNumberText takes the text by reference and may rewrite it, so the text afterwards is
    // checked as well as the verdict.
    std::u16string text = Utf8ToWide(c.text);
    EXPECT_EQ(IsNumberText(text), c.number) << c.text;
    EXPECT_EQ(WideToUtf8(text), c.after) << c.text;
  }
  std::u16string arabicIndic = u"\u0661\u0662";  // non-ASCII digits are no number
  EXPECT_FALSE(IsNumberText(arabicIndic));
  // A refused text is left as it was, as in the ASCII cases.
  EXPECT_EQ(arabicIndic, u"\u0661\u0662");
}

TEST(CellValuesTest, FiguresAreTextsOfDigitsAndTheMarksFiguresAreWrittenWith) {
  // Currency signs, percent, parentheses and the minus sign U+2212 count as figure marks. A blank,
  // a slash, a letter or a mark with no digit makes no figure.
  const std::pair<const char16_t*, bool> cases[] = {
      {u"1,234.5", true},   {u"(106,870)", true}, {u"12.5%", true},  {u"$10.31", true},
      {u"\u20ac7", true},   {u"\u22127", true},   {u"-0.5", true},   {u"2024", true},
      {u"", false},         {u"%", false},        {u"(a)", false},   {u"12a", false},
      {u"1 234", false},    {u"11/12", false},    {u"N/A", false},   {u"2014-12-03x", false},
  };
  for (const auto& [text, figure] : cases) {
    EXPECT_EQ(IsFigureText(text), figure) << WideToUtf8(text);
  }
}

TEST(CellValuesTest, AllDigitsNeedsAtLeastOneDigitAndNothingElse) {
  EXPECT_TRUE(IsAllDigits(u"0123456789"));
  EXPECT_FALSE(IsAllDigits(u""));
  EXPECT_FALSE(IsAllDigits(u"12a"));
}

}  // namespace
