#pragma once
// Release versions: dotted whole numbers ("1.10.0.2") compared part by part
// as numbers, a missing part counting as 0, so that 1.10 comes after 1.9.
#include <optional>
#include <string_view>
#include <vector>

namespace update {

// The parts of a version; nothing for the empty text or any text that is not
// dotted decimal numbers (at most 8 parts of at most 9 digits each).
std::optional<std::vector<unsigned>> ParseVersion(std::u16string_view text);

// -1, 0 or 1 as `a` comes before, equals or comes after `b`; nothing when
// either is not a version.
std::optional<int> CompareVersions(std::u16string_view a, std::u16string_view b);

// True only when `offered` is a version above `own`; an offer that is not a
// version, equal to or below our own is never newer.
bool IsNewerVersion(std::u16string_view offered, std::u16string_view own);

// This program's own version.
std::u16string_view OwnVersion();

}  // namespace update
