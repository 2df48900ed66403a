#pragma once
// Arabic letters in the forms a reader shows them in, for measuring text.
#include <string>

namespace platform {

// The text as a reader shows its Arabic letters: each in the form its joins
// to its neighbours give it (isolated, final, initial, medial), a lam and an
// alef as their ligature, so that it is measured at the width a reader gives
// it rather than as a row of isolated letters. Other characters stay.
std::u32string ShapedArabic(std::u32string text);

}  // namespace platform
