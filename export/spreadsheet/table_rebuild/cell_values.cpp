/*
 * Writes spreadsheet column letters for 0-based column indices and tests cell text for numbers.
 * IsNumberText accepts an optional sign, digits and at most one point. It rejects leading zeros
 * and more than 15 significant digits, and it rewrites accepted text into a normal form.
 * IsFigureText only asks that the text hold a digit and nothing but digits and figure marks.
 */
#include "export/spreadsheet/table_rebuild/cell_values.h"

#include <algorithm>
#include <iterator>

namespace {

// Digits a spreadsheet keeps of a number.
constexpr size_t kMaxSignificantDigits = 15;

size_t SignificantDigits(std::u16string_view integerPart, std::u16string_view fraction) {
  std::u16string digits(integerPart);
  digits += fraction;
  // Leading zeros do not count, so "0.0005" has 1 significant digit, while "1.500" has 4; all
  // zeros give 0.
  const size_t firstNonZero = digits.find_first_not_of(u'0');
  return firstNonZero == std::u16string::npos ? 0 : digits.size() - firstNonZero;
}

}  // namespace

char* WriteColumnName(char* out, uint32_t index) {
  // Seven letters reach past 2^32 columns; they are made last one first.
  char letters[kMaxColumnNameLength];
  char* first = std::end(letters);
  // Bijective base 26, built in 64 bits so index + 1 cannot overflow. Index 26 gives n = 27: 26 %
  // 26 makes 'A' and n becomes 1, then 0 % 26 makes 'A' again, giving "AA".
  uint64_t n = static_cast<uint64_t>(index) + 1;
  while (n != 0) {
    n -= 1;
    *--first = static_cast<char>('A' + n % 26);
    n /= 26;
  }
  return std::copy(first, std::end(letters), out);
}

void AppendColumnName(std::string& out, uint32_t index) {
  char letters[kMaxColumnNameLength];
  out.append(letters, WriteColumnName(letters, index));
}

std::u16string ColumnName(uint32_t index) {
  std::string letters;
  AppendColumnName(letters, index);
  return std::u16string(letters.begin(), letters.end());
}

bool IsAllDigits(std::u16string_view text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char16_t c) { return c >= u'0' && c <= u'9'; });
}

bool IsNumberText(std::u16string& text) {
  std::u16string_view rest = text;
  const bool minus = !rest.empty() && rest.front() == u'-';
  // A plus sign is left out of the normal form, while a minus is written back in front of it.
  if (!rest.empty() && (rest.front() == u'-' || rest.front() == u'+')) rest.remove_prefix(1);

  const size_t point = rest.find(u'.');
  // A leading point reads as integer part "0", so ".5" passes and becomes "0.5". Both "5." and "."
  // have an empty fraction, which IsAllDigits rejects.
  const std::u16string_view integerPart =
      point == std::u16string_view::npos ? rest
      : point == 0                       ? std::u16string_view(u"0")
                                         : rest.substr(0, point);
  const std::u16string_view fraction =
      point == std::u16string_view::npos ? std::u16string_view() : rest.substr(point + 1);
  if (!IsAllDigits(integerPart)) return false;
  if (point != std::u16string_view::npos && !IsAllDigits(fraction)) return false;
  // Rejects "007" but keeps "0" and "0.25".
  if (integerPart.size() > 1 && integerPart.front() == u'0') return false;
  if (SignificantDigits(integerPart, fraction) > kMaxSignificantDigits) return false;

  std::u16string normal;
  if (minus) normal += u'-';
  if (point == 0) normal += u'0';
  normal += rest;
  text = std::move(normal);
  return true;
}

bool IsFigureMark(char16_t c) {
  return std::u16string_view(u",.+-%()$\u00a3\u20ac\u00a5\u2212").find(c) !=
         std::u16string_view::npos;
}

// Marks alone, such as "()" or "%", are not a figure; the empty text also gives false.
bool IsFigureText(std::u16string_view text) {
  bool digit = false;
  for (const char16_t c : text) {
    if (c >= u'0' && c <= u'9') {
      digit = true;
    } else if (!IsFigureMark(c)) {
      return false;
    }
  }
  return digit;
}
