#pragma once
// NameSearch: which of a fixed list of names first occurs in a text (a
// case-sensitive substring search), for the font-name table, whose hundred
// rows each page asks about for every font it uses.
//
// The names are kept side by side in one text, each with the set of its
// units' low six bits, so that a search reads a few kilobytes in order
// rather than a row and a heap block per name, and compares the text with
// only the names whose every unit's bits occur in it: a name that occurs in
// the text has all of its units there.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class NameSearch {
 public:
  static constexpr std::size_t npos = static_cast<std::size_t>(-1);

  // Adds a name after those added before.
  void Add(std::u16string_view name);

  // The place, in the order added, of the first name that occurs in `text`;
  // npos when none does. An empty name occurs in every text.
  std::size_t FindFirstIn(std::u16string_view text) const;

 private:
  struct Name {
    std::uint64_t units = 0;  // bit b set when a unit's low six bits are b
    std::uint32_t offset = 0;  // where the name starts in text_
    std::uint32_t length = 0;
  };

  std::vector<Name> names_;
  std::u16string text_;
};
