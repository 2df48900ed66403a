#pragma once
// FontName: a font's name as the words set in it carry it. The fonts of a
// process are few (dozens per document), while a page holds hundreds of
// words that each name their family twice: every distinct name is kept once
// for the life of the process (font_name.cpp), and a FontName is a plain
// pointer to that one text. Copying and deleting a name touch nothing but
// the pointer, so the attributes that hold names copy and vanish without
// reading the names' memory (deleting a page's words reads none of it), and
// two names are equal exactly when their pointers are.
//
// Making a name from a text looks it up in the process's table under a
// lock; the callers that set many words make a name once and copy it.
#include <cstddef>
#include <string>
#include <string_view>

class FontName {
 public:
  FontName() = default;
  // The process's one name of this text; an empty text gives the empty name.
  explicit FontName(std::u16string_view text);

  FontName& operator=(std::u16string_view text) { return *this = FontName(text); }

  const std::u16string& str() const { return text_ ? *text_ : Empty(); }
  operator const std::u16string&() const { return str(); }
  operator std::u16string_view() const { return str(); }
  bool empty() const { return text_ == nullptr; }
  std::size_t size() const { return str().size(); }
  void clear() noexcept { text_ = nullptr; }

  // Each text has one name, so equal texts have equal pointers.
  friend bool operator==(FontName a, FontName b) { return a.text_ == b.text_; }
  friend bool operator==(const FontName& a, std::u16string_view b) { return a.str() == b; }

 private:
  static const std::u16string& Empty() {
    static const std::u16string empty;
    return empty;
  }

  const std::u16string* text_ = nullptr;
};
