#include "platform/arabic_shaping.h"

#include <algorithm>
#include <cstddef>
#include <iterator>

namespace platform {

namespace {

// The Arabic letters U+0621 to U+064A and the first of their shaped forms
// in U+FE80 to U+FEF4 (isolated, final, initial, medial, in that order):
// 1 for a letter that joins neither side, 2 for one that joins only the
// letter before it, 4 for one that joins both.
struct ArabicLetterForms {
  char16_t letter;
  char16_t firstForm;
  int forms;
};

constexpr ArabicLetterForms kArabicLetterForms[] = {
    {0x0621, 0xFE80, 1}, {0x0622, 0xFE81, 2}, {0x0623, 0xFE83, 2}, {0x0624, 0xFE85, 2},
    {0x0625, 0xFE87, 2}, {0x0626, 0xFE89, 4}, {0x0627, 0xFE8D, 2}, {0x0628, 0xFE8F, 4},
    {0x0629, 0xFE93, 2}, {0x062A, 0xFE95, 4}, {0x062B, 0xFE99, 4}, {0x062C, 0xFE9D, 4},
    {0x062D, 0xFEA1, 4}, {0x062E, 0xFEA5, 4}, {0x062F, 0xFEA9, 2}, {0x0630, 0xFEAB, 2},
    {0x0631, 0xFEAD, 2}, {0x0632, 0xFEAF, 2}, {0x0633, 0xFEB1, 4}, {0x0634, 0xFEB5, 4},
    {0x0635, 0xFEB9, 4}, {0x0636, 0xFEBD, 4}, {0x0637, 0xFEC1, 4}, {0x0638, 0xFEC5, 4},
    {0x0639, 0xFEC9, 4}, {0x063A, 0xFECD, 4}, {0x0641, 0xFED1, 4}, {0x0642, 0xFED5, 4},
    {0x0643, 0xFED9, 4}, {0x0644, 0xFEDD, 4}, {0x0645, 0xFEE1, 4}, {0x0646, 0xFEE5, 4},
    {0x0647, 0xFEE9, 4}, {0x0648, 0xFEED, 2}, {0x0649, 0xFEEF, 2}, {0x064A, 0xFEF1, 4},
};

constexpr char32_t kTatweel = 0x0640;

const ArabicLetterForms* FormsOf(char32_t c) {
  // Most text holds no Arabic letter: one range check answers for it.
  if (c < kArabicLetterForms[0].letter || c > std::end(kArabicLetterForms)[-1].letter) return nullptr;
  for (const ArabicLetterForms& entry : kArabicLetterForms) {
    if (entry.letter == c) return &entry;
  }
  return nullptr;
}

// Vowel marks and the like, which sit on a letter and break no join.
bool IsTransparentMark(char32_t c) { return (c >= 0x064B && c <= 0x065F) || c == 0x0670; }

bool JoinsNext(char32_t c) {
  const ArabicLetterForms* forms = FormsOf(c);
  return c == kTatweel || (forms != nullptr && forms->forms == 4);
}

bool JoinsPrevious(char32_t c) {
  const ArabicLetterForms* forms = FormsOf(c);
  return c == kTatweel || (forms != nullptr && forms->forms >= 2);
}

// The lam-alef ligature (isolated form) for a lam followed by this alef.
char32_t LamAlefLigature(char32_t alef) {
  switch (alef) {
    case 0x0622: return 0xFEF5;
    case 0x0623: return 0xFEF7;
    case 0x0625: return 0xFEF9;
    case 0x0627: return 0xFEFB;
    default: return 0;
  }
}

bool IsArabicLetter(char32_t c) { return FormsOf(c) != nullptr; }

}  // namespace

bool HasArabicLetter(std::u16string_view text) {
  // The letters lie in the Basic Multilingual Plane outside the surrogates,
  // so a unit is such a letter exactly when the character it starts is.
  return std::any_of(text.begin(), text.end(), [](char16_t unit) { return IsArabicLetter(unit); });
}

std::u32string ShapedArabic(std::u32string text) {
  if (std::none_of(text.begin(), text.end(), IsArabicLetter)) return text;
  const auto neighbour = [&text](std::size_t from, int step) -> char32_t {
    for (std::ptrdiff_t i = static_cast<std::ptrdiff_t>(from) + step;
         i >= 0 && i < static_cast<std::ptrdiff_t>(text.size()); i += step) {
      if (!IsTransparentMark(text[static_cast<std::size_t>(i)])) return text[static_cast<std::size_t>(i)];
    }
    return 0;
  };
  std::u32string shaped;
  shaped.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char32_t c = text[i];
    const ArabicLetterForms* forms = FormsOf(c);
    if (forms == nullptr) {
      shaped += c;
      continue;
    }
    const bool joinedBefore = forms->forms >= 2 && JoinsNext(neighbour(i, -1));
    if (c == 0x0644 && i + 1 < text.size() && LamAlefLigature(text[i + 1]) != 0) {
      shaped += LamAlefLigature(text[i + 1]) + (joinedBefore ? 1 : 0);
      ++i;
      continue;
    }
    const bool joinedAfter = forms->forms == 4 && JoinsPrevious(neighbour(i, 1));
    const int form = joinedBefore ? (joinedAfter ? 3 : 1) : (joinedAfter ? 2 : 0);
    shaped += static_cast<char32_t>(forms->firstForm + form);
  }
  return shaped;
}

}  // namespace platform
