#pragma once
// Questions the spreadsheet writers ask about every cell: its column
// letters and whether its text is a number.
#include <cstdint>
#include <string>
#include <string_view>

// The letters of a 0-based column in A1 notation (bijective base 26):
// 0 "A", 25 "Z", 26 "AA", 701 "ZZ", 702 "AAA", 16383 "XFD".
std::u16string ColumnName(uint32_t index);
// The same letters appended to `out`.
void AppendColumnName(std::string& out, uint32_t index);
// The same letters written from `out` on, at most kMaxColumnNameLength of
// them; returns the end of what was written.
inline constexpr size_t kMaxColumnNameLength = 7;
char* WriteColumnName(char* out, uint32_t index);

// True when the text is a non-empty run of the ASCII digits 0 to 9.
bool IsAllDigits(std::u16string_view text);

// True when the text is a number that a spreadsheet shows back as the same
// number: an optional sign, ASCII digits with at most one ".", and digits on
// both sides of it (an empty integer part counts as "0"); no leading zero
// before another digit ("007" and "00.5" stay text, "0" and "0.5" are
// numbers); at most 15 significant digits (longer account or card numbers
// would lose digits). On success the text is left in its normal form: a
// leading "+" dropped and "0" put before a leading "." ("+7" gives "7",
// "-.5" gives "-0.5"). On failure the text is left exactly as it was.
bool IsNumberText(std::u16string& text);

// True when the text reads as one figure, whether or not the workbook
// stores it as a number: at least one digit, and besides digits only what
// figures are written with (grouping commas, stops, a sign, a percent sign,
// parentheses around a negative, a currency sign): "1,234.5", "(106,870)",
// "12.5%", "$10.31", "-7". Like a number, such a text should not be broken
// over lines in its cell.
bool IsFigureText(std::u16string_view text);

// True for the marks figures are written with besides their digits:
// grouping commas, stops, a sign (also the real minus), a percent sign,
// parentheses and the currency signs $, £, € and ¥.
bool IsFigureMark(char16_t c);
