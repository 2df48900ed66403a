#pragma once
// The texts composed last, each with the key it was composed from, for
// markup that follows from a few values and comes back over and over (the
// border patterns of a table's cells): a key met again gives the kept text
// instead of composing it anew. A key not kept takes the place of the one
// composed longest ago.
#include <array>
#include <cstddef>

namespace docx {

template <typename Key, typename Text, std::size_t kKept>
class RecentTexts {
 public:
  // The text of `key`: kept, or composed by compose(key, text) into an
  // emptied text.
  template <typename Compose>
  const Text& TextOf(const Key& key, Compose compose) {
    for (const Entry& entry : entries_) {
      if (entry.written && entry.key == key) return entry.text;
    }
    Entry& entry = entries_[next_];
    next_ = (next_ + 1) % kKept;
    entry.key = key;
    entry.text.clear();
    compose(key, entry.text);
    entry.written = true;
    return entry.text;
  }

 private:
  struct Entry {
    Key key{};
    Text text;
    bool written = false;
  };
  std::array<Entry, kKept> entries_;
  std::size_t next_ = 0;
};

}  // namespace docx
