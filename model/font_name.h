#pragma once
// FontName: a font's name that the words set in it share. A page holds
// hundreds of words in a handful of fonts, and each word names its family
// twice; a name past a string's inline room ("Times New Roman") took a heap
// block per copy, while a FontName copy shares one immutable text.
//
// The copies of a name count their users with plain arithmetic, not atomic
// instructions: a page and everything made from it (its words, the analysis'
// copies, a writer's runs) are worked on by one thread at a time, and every
// name is made from scratch for the page that carries it. A page handed to
// another thread goes whole, once its thread let go of it. An atomic count
// cost a locked instruction for every word made and deleted, and each one
// waited for the stores into the word just made, whose memory was cold.
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

class FontName {
 public:
  FontName() = default;
  explicit FontName(std::u16string_view name)
      : text_(name.empty() ? nullptr : new SharedText{1, std::u16string(name)}) {}
  FontName(const FontName& other) noexcept : text_(other.text_) {
    if (text_ != nullptr) ++text_->users;
  }
  FontName(FontName&& other) noexcept : text_(std::exchange(other.text_, nullptr)) {}
  FontName& operator=(const FontName& other) noexcept {
    if (other.text_ != nullptr) ++other.text_->users;  // first: `other` may be this
    Release();
    text_ = other.text_;
    return *this;
  }
  FontName& operator=(FontName&& other) noexcept {
    if (this != &other) {
      Release();
      text_ = std::exchange(other.text_, nullptr);
    }
    return *this;
  }
  ~FontName() { Release(); }

  // A new text of its own.
  FontName& operator=(std::u16string_view name) { return *this = FontName(name); }

  const std::u16string& str() const { return text_ ? text_->text : Empty(); }
  operator const std::u16string&() const { return str(); }
  operator std::u16string_view() const { return str(); }
  bool empty() const { return text_ == nullptr; }
  std::size_t size() const { return str().size(); }
  void clear() noexcept {
    Release();
    text_ = nullptr;
  }

  friend bool operator==(const FontName& a, const FontName& b) {
    return a.text_ == b.text_ || a.str() == b.str();
  }
  friend bool operator==(const FontName& a, std::u16string_view b) { return a.str() == b; }

 private:
  struct SharedText {
    std::size_t users;
    const std::u16string text;
  };

  static const std::u16string& Empty() {
    static const std::u16string empty;
    return empty;
  }

  // Drops this copy's share; the last one deletes the text. Leaves text_
  // dangling: callers set it.
  void Release() noexcept {
    if (text_ != nullptr && --text_->users == 0) delete text_;
  }

  SharedText* text_ = nullptr;
};
