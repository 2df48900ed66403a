#pragma once
// Questions the spreadsheet writers ask about every cell: its column
// letters and whether its text is a number.
#include <cstdint>
#include <string>
#include <string_view>

// The letters of a 0-based column in A1 notation (bijective base 26):
// 0 "A", 25 "Z", 26 "AA", 701 "ZZ", 702 "AAA", 16383 "XFD".
std::u16string ColumnName(uint32_t index);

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

// True when the text is a number written with commas between its thousands,
// as reports and financial statements write large figures: an optional
// sign, a first group of one to three digits that does not start with "0",
// one or more groups of "," and exactly three digits, and an optional "."
// with at least one digit ("1,234", "-12,345.67", "1,234,567"). At most 15
// significant digits, as for IsNumberText. On success a leading "+" is
// dropped and the separators stay: the cell's format shows them again and
// NumberValueText gives the value the cell stores. On failure the text is
// left exactly as it was ("12,34", "1,2345", "0,123" and "1.234,5" stay
// text).
bool IsGroupedNumberText(std::u16string& text);

// True when a cell's text is a number the workbook stores as a number:
// IsNumberText or IsGroupedNumberText, with the same normal form, or such
// a number directly followed by "%" ("12.5%", "-3%"), a percentage.
bool IsNumberCellText(std::u16string& text);

// The value a number cell stores for a text that IsNumberCellText accepted:
// the text without its thousands separators ("-12,345.67" gives
// "-12345.67"); a percentage a hundredth of its number ("12.5%" gives
// "0.125", "1,200%" gives "12.00").
std::u16string NumberValueText(std::u16string_view numberText);
