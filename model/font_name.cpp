#include "model/font_name.h"

#include <functional>
#include <mutex>
#include <unordered_set>

namespace {

// Looked up by a view of the text, so that finding a name makes no string.
struct ViewHash {
  using is_transparent = void;
  std::size_t operator()(std::u16string_view text) const {
    return std::hash<std::u16string_view>{}(text);
  }
};

// Every name made so far. The set's nodes stay where they are as it grows,
// so a name's pointer holds for the life of the process; the table is never
// emptied, as a name may be copied anywhere (a writer's cache, a setting)
// and the names of a process are few.
struct NameTable {
  std::mutex lock;
  std::unordered_set<std::u16string, ViewHash, std::equal_to<>> names;
};

NameTable& Table() {
  // Made on first use and never destroyed, so that names stay readable
  // while other static objects are destroyed at exit.
  static NameTable* const table = new NameTable;
  return *table;
}

}  // namespace

FontName::FontName(std::u16string_view text) {
  if (text.empty()) return;
  NameTable& table = Table();
  const std::lock_guard<std::mutex> hold(table.lock);
  auto found = table.names.find(text);
  if (found == table.names.end()) found = table.names.emplace(text).first;
  text_ = &*found;
}
