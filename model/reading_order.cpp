#include "model/reading_order.h"

#include <algorithm>

#include "model/arabic_form_letters.h"

namespace {

enum class Direction { kRightToLeft, kLeftToRight, kNeutral };

bool IsDigitOrNumberSeparator(int code) {
  return (code >= '0' && code <= '9') || (code >= 0x0660 && code <= 0x0669) ||  // Arabic-Indic
         code == 0x066B || code == 0x066C ||  // Arabic decimal and thousands separators
         (code >= 0x06F0 && code <= 0x06F9) ||  // Extended Arabic-Indic
         (code >= 0xFF10 && code <= 0xFF19);  // full-width
}

// Punctuation, symbols and blanks that take the direction of what is
// around them.
bool IsNeutral(int code) {
  if (code < 0x80) {
    const bool letter = (code >= 'A' && code <= 'Z') || (code >= 'a' && code <= 'z');
    return !letter && !(code >= '0' && code <= '9');
  }
  return (code >= 0xA0 && code <= 0xBF) || code == 0xD7 || code == 0xF7 ||
         code == 0x060C ||                     // Arabic comma
         (code >= 0x2000 && code <= 0x2BFF) ||  // punctuation, currency, arrows, maths, shapes
         (code >= 0x3000 && code <= 0x303F) ||  // CJK symbols and punctuation
         (code >= 0xFE50 && code <= 0xFE6F) ||  // small forms
         (code >= 0xFF01 && code <= 0xFF0F) || (code >= 0xFF1A && code <= 0xFF20) ||
         (code >= 0xFF3B && code <= 0xFF40) || (code >= 0xFF5B && code <= 0xFF65);
}

Direction DirectionOf(int code) {
  if (IsRightToLeftCharacter(code)) return Direction::kRightToLeft;
  if (IsDigitOrNumberSeparator(code)) return Direction::kLeftToRight;
  return IsNeutral(code) ? Direction::kNeutral : Direction::kLeftToRight;
}

int MirroredBracket(int code) {
  static constexpr int kPairs[][2] = {{'(', ')'},       {'[', ']'},       {'{', '}'},
                                      {'<', '>'},       {0x00AB, 0x00BB}, {0x2039, 0x203A}};
  for (const auto& pair : kPairs) {
    if (code == pair[0]) return pair[1];
    if (code == pair[1]) return pair[0];
  }
  return code;
}

// A word's direction: right-to-left when it holds a right-to-left letter,
// left-to-right when it holds a left-to-right letter, a number when it
// holds digits only among neutrals, neutral otherwise.
enum class WordKind { kRightToLeft, kLeftToRight, kNumber, kNeutral };

WordKind KindOfWord(std::u16string_view word) {
  bool letter = false;
  bool digit = false;
  for (char16_t unit : word) {
    if (IsRightToLeftCharacter(unit)) return WordKind::kRightToLeft;
    if (IsDigitOrNumberSeparator(unit)) {
      digit = true;
    } else if (DirectionOf(unit) == Direction::kLeftToRight) {
      letter = true;
    }
  }
  if (letter) return WordKind::kLeftToRight;
  return digit ? WordKind::kNumber : WordKind::kNeutral;
}

}  // namespace

bool IsRightToLeftCharacter(int code) {
  // Every character below Hebrew reads left to right; most text is there.
  if (code < 0x0590) return false;
  if (IsDigitOrNumberSeparator(code) || code == 0x060C) return false;
  return (code >= 0x0590 && code <= 0x08FF) ||    // Hebrew, Arabic, Syriac, Thaana, NKo, ...
         (code >= 0xFB1D && code <= 0xFDFF) ||    // Hebrew and Arabic presentation forms A
         (code >= 0xFE70 && code <= 0xFEFE) ||    // Arabic presentation forms B
         (code >= 0x10800 && code <= 0x10FFF) ||  // historic right-to-left scripts
         (code >= 0x1E800 && code <= 0x1EFFF);    // Mende Kikakui, Adlam, Arabic maths
}

bool NeedsReadingOrder(const std::vector<PlacedChar>& chars) {
  if (chars.size() < 2 || !(chars.front().box.x < chars.back().box.x)) return false;
  return std::any_of(chars.begin(), chars.end(),
                     [](const PlacedChar& c) { return IsRightToLeftCharacter(c.unicode); });
}

void PutInReadingOrder(std::vector<PlacedChar>& chars) {
  if (!NeedsReadingOrder(chars)) return;
  std::reverse(chars.begin(), chars.end());
  std::size_t i = 0;
  while (i < chars.size()) {
    if (DirectionOf(chars[i].unicode) != Direction::kLeftToRight) {
      chars[i].unicode = MirroredBracket(chars[i].unicode);
      ++i;
      continue;
    }
    // A left-to-right run reaches the last left-to-right character before
    // the next right-to-left one; neutrals inside it (a decimal point, a
    // hyphen) belong to it.
    std::size_t last = i;
    for (std::size_t j = i + 1;
         j < chars.size() && DirectionOf(chars[j].unicode) != Direction::kRightToLeft; ++j) {
      if (DirectionOf(chars[j].unicode) == Direction::kLeftToRight) last = j;
    }
    std::reverse(chars.begin() + static_cast<std::ptrdiff_t>(i),
                 chars.begin() + static_cast<std::ptrdiff_t>(last) + 1);
    i = last + 1;
  }
}

bool ReadsRightToLeft(std::u16string_view text) {
  int rightToLeft = 0;
  int leftToRight = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    int code = text[i];
    if (code >= 0xD800 && code <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF) {
      code = 0x10000 + ((code - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    }
    if (IsRightToLeftCharacter(code)) {
      ++rightToLeft;
    } else if (!IsDigitOrNumberSeparator(code) && DirectionOf(code) == Direction::kLeftToRight) {
      ++leftToRight;
    }
  }
  return rightToLeft > leftToRight;
}

std::vector<std::size_t> RightToLeftWordOrder(const std::vector<std::u16string_view>& words) {
  std::vector<std::size_t> order(words.size());
  for (std::size_t k = 0; k < order.size(); ++k) order[k] = order.size() - 1 - k;
  std::size_t i = 0;
  while (i < order.size()) {
    const WordKind kind = KindOfWord(words[order[i]]);
    // A run of left-to-right words with the numbers drawn right of them
    // (read after them, so shown left to right with them) reaches the
    // left-to-right word drawn leftmost before the next right-to-left word.
    std::size_t last = i;
    bool run = false;
    if (kind == WordKind::kLeftToRight || kind == WordKind::kNumber) {
      for (std::size_t j = i; j < order.size(); ++j) {
        const WordKind next = KindOfWord(words[order[j]]);
        if (next == WordKind::kRightToLeft) break;
        if (next == WordKind::kLeftToRight) {
          last = j;
          run = true;
        }
      }
    }
    if (run) {
      std::reverse(order.begin() + static_cast<std::ptrdiff_t>(i),
                   order.begin() + static_cast<std::ptrdiff_t>(last) + 1);
    }
    i = last + 1;
  }
  return order;
}

std::u16string_view ArabicBaseLetters(int code) {
  if (code < 0xFB50 || code > 0xFEFF) return {};
  const auto* end = std::end(kArabicFormLetters);
  const auto* found = std::lower_bound(
      std::begin(kArabicFormLetters), end, code,
      [](const ArabicFormLetters& entry, int wanted) { return entry.form < wanted; });
  return found != end && found->form == code ? found->letters : std::u16string_view{};
}
