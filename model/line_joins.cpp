#include "model/line_joins.h"

#include "model/text_routines.h"

namespace {

char32_t Combine(char16_t high, char16_t low) {
  return 0x10000 + ((char32_t(high) - 0xD800) << 10) + (char32_t(low) - 0xDC00);
}

char32_t FirstCodePoint(std::u16string_view text) {
  if (text.size() >= 2 && IsHighSurrogate(text[0]) && IsLowSurrogate(text[1]))
    return Combine(text[0], text[1]);
  return text.front();
}

char32_t LastCodePoint(std::u16string_view text) {
  const size_t n = text.size();
  if (n >= 2 && IsHighSurrogate(text[n - 2]) && IsLowSurrogate(text[n - 1]))
    return Combine(text[n - 2], text[n - 1]);
  return text.back();
}

}  // namespace

bool IsWrittenWithoutBlanks(char32_t code) {
  return (code >= 0x2E80 && code <= 0x2FDF) ||    // CJK radicals, Kangxi radicals
         (code >= 0x3000 && code <= 0x312F) ||    // CJK punctuation, kana, bopomofo
         (code >= 0x3190 && code <= 0x31FF) ||    // kanbun, strokes, katakana extension
         (code >= 0x3200 && code <= 0x4DBF) ||    // enclosed and compatibility forms, ext. A
         (code >= 0x4E00 && code <= 0x9FFF) ||    // unified ideographs
         (code >= 0xF900 && code <= 0xFAFF) ||    // compatibility ideographs
         (code >= 0xFE30 && code <= 0xFE4F) ||    // vertical compatibility forms
         (code >= 0xFF01 && code <= 0xFF60) ||    // full-width forms
         (code >= 0xFF61 && code <= 0xFF9F) ||    // half-width CJK punctuation and katakana
         (code >= 0xFFE0 && code <= 0xFFE6) ||    // full-width signs
         (code >= 0x20000 && code <= 0x3FFFF);    // supplementary ideographs
}

bool JoinsWithoutBlank(std::u16string_view before, std::u16string_view after) {
  if (before.empty() || after.empty()) return false;
  return IsWrittenWithoutBlanks(LastCodePoint(before)) &&
         IsWrittenWithoutBlanks(FirstCodePoint(after));
}
