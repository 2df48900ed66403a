#pragma once
// Arabic letters in the forms a reader shows them in, for measuring text.
#include <string>
#include <string_view>

namespace platform {

// The text as a reader shows its Arabic letters: each in the form its joins
// to its neighbours give it (isolated, final, initial, medial), a lam and an
// alef as their ligature, so that it is measured at the width a reader gives
// it rather than as a row of isolated letters. Other characters stay.
std::u32string ShapedArabic(std::u32string text);

// True when the UTF-16 text holds a letter that ShapedArabic gives another
// form; text without one is shaped as it stands.
bool HasArabicLetter(std::u16string_view text);

}  // namespace platform
