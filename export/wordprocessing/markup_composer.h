#pragma once
// Short markup composed in a buffer of its own and appended to its text a
// buffer at a time: a dense page writes hundreds of thousands of small
// pieces (element starts, attribute values, numbers), and every append to
// a long string has its own cost, while a piece copied into the buffer is
// a few moves.
//
// Pieces of any length may come: when one does not fit in the room left,
// the buffer goes to the text first, and a piece longer than the whole
// buffer goes straight to the text. The buffer goes to the text when the
// composer ends, or earlier by Flush (before anyone else appends to it).
#include <algorithm>
#include <concepts>
#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>

#include "export/spreadsheet/workbook/markup.h"

namespace docx {

// In the characters of either kind of text: UTF-16 markup, or the ASCII of
// an RTF document.
template <typename Char>
class MarkupComposerOf {
 public:
  explicit MarkupComposerOf(std::basic_string<Char>& out) : out_(out) {}
  ~MarkupComposerOf() { Flush(); }
  MarkupComposerOf(const MarkupComposerOf&) = delete;
  MarkupComposerOf& operator=(const MarkupComposerOf&) = delete;

  MarkupComposerOf& operator<<(std::basic_string_view<Char> piece) {
    if (piece.size() > kRoom - size_) {
      Flush();
      if (piece.size() > kRoom) {
        out_ += piece;
        return *this;
      }
    }
    std::copy(piece.begin(), piece.end(), text_ + size_);
    size_ += piece.size();
    return *this;
  }

  // A whole number in decimal digits, "-" before a negative one.
  template <std::integral Number>
    requires(!std::is_same_v<Number, Char> && !std::is_same_v<Number, bool>)
  MarkupComposerOf& operator<<(Number value) {
    if (kDecimalRoom > kRoom - size_) Flush();
    // The digits are counted first and then made in place.
    const auto number = static_cast<long long>(value);
    unsigned long long magnitude =
        number < 0 ? 0 - static_cast<unsigned long long>(number) : static_cast<unsigned long long>(number);
    std::size_t length = number < 0 ? 2 : 1;
    for (; magnitude >= 10; magnitude /= 10) ++length;
    size_ += length;
    PutDecimalBefore(text_ + size_, number);
    return *this;
  }

  // Hands what is composed so far to the text.
  void Flush() {
    out_.append(text_, size_);
    size_ = 0;
  }

 private:
  static constexpr std::size_t kRoom = 256;
  std::basic_string<Char>& out_;
  Char text_[kRoom];
  std::size_t size_ = 0;
};

using MarkupComposer = MarkupComposerOf<char16_t>;

}  // namespace docx
