/*
 * Names are stored back to back in one text, each with a 64-bit mask of its units' low six bits; a
 * search tries the names in order and runs the substring find only for names whose mask fits the
 * text's.
 */
#include "capture/extraction/name_search.h"

namespace {

// For u"Ab", 'A' (65) sets bit 1 and 'b' (98) sets bit 34.
std::uint64_t UnitBitsOf(std::u16string_view text) {
  std::uint64_t bits = 0;
  for (const char16_t unit : text) bits |= std::uint64_t{1} << (unit & 63);
  return bits;
}

}  // namespace

void NameSearch::Add(std::u16string_view name) {
  names_.push_back(Name{UnitBitsOf(name), static_cast<std::uint32_t>(text_.size()),
                        static_cast<std::uint32_t>(name.size())});
  text_.append(name);
}

std::size_t NameSearch::FindFirstIn(std::u16string_view text) const {
  const std::uint64_t present = UnitBitsOf(text);
  const std::u16string_view all = text_;
  for (std::size_t i = 0; i < names_.size(); ++i) {
    const Name& name = names_[i];
    // A name with a bit missing from the text's mask cannot occur in it; an empty name's mask is
    // zero, so it reaches the find, which matches it.
    if ((name.units & ~present) != 0) continue;
    if (text.find(all.substr(name.offset, name.length)) != std::u16string_view::npos) return i;
  }
  return npos;
}
