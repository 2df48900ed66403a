/*
 * Decides whether a cell's text is a number and gives the value a spreadsheet stores for it.
 * IsNumberCellText strips a trailing "%", then tries the plain form (IsNumberText) and then the
 * comma-grouped form (IsGroupedNumberText). Each of these changes the text only once every check
 * has passed. NumberValueText later drops the commas and divides a percentage by moving its point.
 */
#include "export/spreadsheet/cell_values.h"

#include <algorithm>

namespace {

// Digits a spreadsheet keeps of a number.
constexpr size_t kMaxSignificantDigits = 15;

// Counts from the first non-zero digit to the end, so leading zeros do not count and trailing ones
// do. For example, "0.050" gives "0050", which is 2 digits; an all-zero number gives 0.
size_t SignificantDigits(std::u16string_view integerPart, std::u16string_view fraction) {
  std::u16string digits(integerPart);
  digits += fraction;
  const size_t firstNonZero = digits.find_first_not_of(u'0');
  return firstNonZero == std::u16string::npos ? 0 : digits.size() - firstNonZero;
}

}  // namespace

std::u16string ColumnName(uint32_t index) {
  std::u16string letters;
  // Kept in 64 bits so that index + 1 cannot wrap. Each pass takes 1 off before taking the letter,
  // which makes the base bijective: index 26 gives n 27, then 'A' with n 1, then 'A' again, "AA".
  uint64_t n = static_cast<uint64_t>(index) + 1;
  while (n != 0) {
    n -= 1;
    letters.insert(letters.begin(), static_cast<char16_t>(u'A' + n % 26));
    n /= 26;
  }
  return letters;
}

bool IsAllDigits(std::u16string_view text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char16_t c) { return c >= u'0' && c <= u'9'; });
}

bool IsNumberText(std::u16string& text) {
  std::u16string_view rest = text;
  const bool minus = !rest.empty() && rest.front() == u'-';
  if (!rest.empty() && (rest.front() == u'-' || rest.front() == u'+')) rest.remove_prefix(1);

  const size_t point = rest.find(u'.');
  // An integer part left empty by a leading "." stands as "0". An empty text or a bare sign leaves
  // it empty, which fails the check below.
  const std::u16string_view integerPart =
      point == std::u16string_view::npos ? rest
      : point == 0                       ? std::u16string_view(u"0")
                                         : rest.substr(0, point);
  const std::u16string_view fraction =
      point == std::u16string_view::npos ? std::u16string_view() : rest.substr(point + 1);
  if (!IsAllDigits(integerPart)) return false;
  if (point != std::u16string_view::npos && !IsAllDigits(fraction)) return false;
  if (integerPart.size() > 1 && integerPart.front() == u'0') return false;
  if (SignificantDigits(integerPart, fraction) > kMaxSignificantDigits) return false;

  // Built from the sign and the unsigned rest; a point at 0 adds the "0" that the rest lacks.
  std::u16string normal;
  if (minus) normal += u'-';
  if (point == 0) normal += u'0';
  normal += rest;
  text = std::move(normal);
  return true;
}

bool IsGroupedNumberText(std::u16string& text) {
  std::u16string_view rest = text;
  const bool plus = !rest.empty() && rest.front() == u'+';
  if (!rest.empty() && (rest.front() == u'-' || plus)) rest.remove_prefix(1);

  const size_t point = rest.find(u'.');
  std::u16string_view grouped = rest.substr(0, point);
  const std::u16string_view fraction =
      point == std::u16string_view::npos ? std::u16string_view() : rest.substr(point + 1);
  if (point != std::u16string_view::npos && !IsAllDigits(fraction)) return false;

  const size_t firstComma = grouped.find(u',');
  // A text without any comma fails here, which leaves plain numbers to IsNumberText.
  if (firstComma == std::u16string_view::npos || firstComma == 0 || firstComma > 3) return false;
  const std::u16string_view firstGroup = grouped.substr(0, firstComma);
  if (!IsAllDigits(firstGroup) || firstGroup.front() == u'0') return false;
  std::u16string digits(firstGroup);
  grouped.remove_prefix(firstComma);
  while (!grouped.empty()) {
    // Each further group is "," and exactly three digits.
    if (grouped.size() < 4 || grouped.front() != u',' || !IsAllDigits(grouped.substr(1, 3))) {
      return false;
    }
    digits += grouped.substr(1, 3);
    grouped.remove_prefix(4);
  }
  if (SignificantDigits(digits, fraction) > kMaxSignificantDigits) return false;

  if (plus) text.erase(0, 1);
  return true;
}

bool IsNumberCellText(std::u16string& text) {
  if (!text.ends_with(u'%')) return IsNumberText(text) || IsGroupedNumberText(text);
  std::u16string number = text.substr(0, text.size() - 1);
  if (!IsNumberText(number) && !IsGroupedNumberText(number)) return false;
  // `number` is a copy, so a failure above leaves `text` untouched; a leading "-" survives, a "+"
  // does not.
  text = number + u'%';
  return true;
}

namespace {

// A plain number text ("-12.5") divided by 100, by moving its point.
std::u16string Hundredth(std::u16string_view number) {
  std::u16string value;
  if (number.starts_with(u'-')) {
    value += u'-';
    number.remove_prefix(1);
  }
  const size_t point = number.find(u'.');
  const std::u16string_view integerPart = number.substr(0, point);
  std::u16string digits(integerPart);
  if (point != std::u16string_view::npos) digits += number.substr(point + 1);
  // The point goes two places left of where the integer digits end. "12.5" gives digits "125" and
  // point 0, so "0.125"; "3" gives -1 and one padded zero, "0.03"; "1200" gives 2, "12.00".
  const std::ptrdiff_t newPoint = static_cast<std::ptrdiff_t>(integerPart.size()) - 2;
  if (newPoint <= 0) {
    value += u"0." + std::u16string(static_cast<size_t>(-newPoint), u'0') + digits;
  } else {
    value += digits.substr(0, static_cast<size_t>(newPoint));
    if (static_cast<size_t>(newPoint) < digits.size()) {
      value += u'.' + digits.substr(static_cast<size_t>(newPoint));
    }
  }
  return value;
}

}  // namespace

std::u16string NumberValueText(std::u16string_view numberText) {
  const bool percentage = numberText.ends_with(u'%');
  if (percentage) numberText.remove_suffix(1);
  std::u16string value;
  value.reserve(numberText.size());
  for (const char16_t c : numberText) {
    if (c != u',') value += c;
  }
  return percentage ? Hundredth(value) : value;
}
