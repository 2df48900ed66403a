/*
 * Parses dotted decimal version text into numeric parts and orders two versions part by part.
 * IsNewerVersion builds on CompareVersions, and OwnVersion widens the build's version string once
 * and keeps it.
 */
#include "update/version_number.h"

#include <algorithm>
#include <string>

#ifndef SHEETMILL_VERSION
#error "the build names the program's version"
#endif

namespace update {

std::optional<std::vector<unsigned>> ParseVersion(std::u16string_view text) {
  constexpr size_t kMaxParts = 8;
  // Nine digits give at most 999999999, which fits a 32-bit unsigned, so the accumulation below
  // cannot wrap.
  constexpr size_t kMaxDigits = 9;
  std::vector<unsigned> parts;
  size_t start = 0;
  while (true) {
    size_t end = text.find(u'.', start);
    if (end == std::u16string_view::npos) end = text.size();
    const std::u16string_view part = text.substr(start, end - start);
    // An empty part rejects the empty text and any leading, trailing or doubled dot; the part
    // count is checked before a ninth part is added.
    if (part.empty() || part.size() > kMaxDigits || parts.size() == kMaxParts) return std::nullopt;
    unsigned value = 0;
    for (const char16_t c : part) {
      if (c < u'0' || c > u'9') return std::nullopt;
      value = value * 10 + static_cast<unsigned>(c - u'0');
    }
    parts.push_back(value);
    if (end == text.size()) return parts;
    start = end + 1;
  }
}

std::optional<int> CompareVersions(std::u16string_view a, std::u16string_view b) {
  const auto left = ParseVersion(a);
  const auto right = ParseVersion(b);
  if (!left || !right) return std::nullopt;
  const size_t count = std::max(left->size(), right->size());
  for (size_t i = 0; i < count; ++i) {
    // Missing parts count as 0, so "1.2" against "1.2.0" gives 0, and "1.10" against "1.9" gives 1
    // at index 1 because 10 > 9.
    const unsigned x = i < left->size() ? (*left)[i] : 0;
    const unsigned y = i < right->size() ? (*right)[i] : 0;
    if (x != y) return x < y ? -1 : 1;
  }
  return 0;
}

bool IsNewerVersion(std::u16string_view offered, std::u16string_view own) {
  const auto order = CompareVersions(offered, own);
  // An unparsable pair yields nullopt, which counts as not newer.
  return order && *order > 0;
}

std::u16string_view OwnVersion() {
  static const std::u16string version = [] {
    const std::string narrow = SHEETMILL_VERSION;
    return std::u16string(narrow.begin(), narrow.end());
  }();
  return version;
}

}  // namespace update
