#pragma once
// SharedText: an immutable text that its copies share, freed with the last
// of them: a word's link target (a page's links can be many and distinct,
// so their texts go with their words; font names, which are few, are kept
// for the process instead, font_name.h). A text past a string's inline room
// took a heap block per copy, while a copy of a SharedText shares one text.
// A word that has no such text (most words have no link) carries one null
// pointer instead of a whole string.
//
// The copies count their users with plain arithmetic, not atomic
// instructions, as every copy of a text is made, copied and deleted on one
// thread: the one that extracted its page (its words, and the copies made
// of them while the page is analysed). A page handed to another thread goes
// whole, once its thread let go of it; the writers read a word's link
// target without keeping a copy. An atomic count cost a locked instruction
// per word made and deleted.
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

class SharedText {
 public:
  SharedText() = default;
  explicit SharedText(std::u16string_view text)
      : text_(text.empty() ? nullptr : new Block{1, std::u16string(text)}) {}
  SharedText(const SharedText& other) noexcept : text_(other.text_) {
    if (text_ != nullptr) ++text_->users;
  }
  SharedText(SharedText&& other) noexcept : text_(std::exchange(other.text_, nullptr)) {}
  SharedText& operator=(const SharedText& other) noexcept {
    if (other.text_ != nullptr) ++other.text_->users;  // first: `other` may be this
    Release();
    text_ = other.text_;
    return *this;
  }
  SharedText& operator=(SharedText&& other) noexcept {
    if (this != &other) {
      Release();
      text_ = std::exchange(other.text_, nullptr);
    }
    return *this;
  }
  ~SharedText() { Release(); }

  // A new text of its own.
  SharedText& operator=(std::u16string_view text) { return *this = SharedText(text); }

  const std::u16string& str() const { return text_ ? text_->text : Empty(); }
  operator const std::u16string&() const { return str(); }
  operator std::u16string_view() const { return str(); }
  bool empty() const { return text_ == nullptr; }
  std::size_t size() const { return str().size(); }
  void clear() noexcept {
    Release();
    text_ = nullptr;
  }

  friend bool operator==(const SharedText& a, const SharedText& b) {
    return a.text_ == b.text_ || a.str() == b.str();
  }
  friend bool operator==(const SharedText& a, std::u16string_view b) { return a.str() == b; }

 private:
  struct Block {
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

  Block* text_ = nullptr;
};
