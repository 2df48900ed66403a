#pragma once
// FontName: a font's name that the words set in it share. A page holds
// hundreds of words in a handful of fonts, and each word names its family
// twice; a name past a string's inline room ("Times New Roman") took a heap
// block per copy, while a FontName copy shares one immutable text.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

class FontName {
 public:
  FontName() = default;
  explicit FontName(std::u16string_view name)
      : text_(name.empty() ? nullptr : std::make_shared<const std::u16string>(name)) {}

  // A new text of its own.
  FontName& operator=(std::u16string_view name) { return *this = FontName(name); }

  const std::u16string& str() const { return text_ ? *text_ : Empty(); }
  operator const std::u16string&() const { return str(); }
  operator std::u16string_view() const { return str(); }
  bool empty() const { return text_ == nullptr; }
  std::size_t size() const { return str().size(); }
  void clear() { text_.reset(); }

  friend bool operator==(const FontName& a, const FontName& b) {
    return a.text_ == b.text_ || a.str() == b.str();
  }
  friend bool operator==(const FontName& a, std::u16string_view b) { return a.str() == b; }

 private:
  static const std::u16string& Empty() {
    static const std::u16string empty;
    return empty;
  }

  std::shared_ptr<const std::u16string> text_;
};
