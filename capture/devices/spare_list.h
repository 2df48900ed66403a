#pragma once
// SpareList: the storage of a list that every page fills from empty and
// drops, kept per thread for the next page. A list grown afresh for each
// page copies its values at every doubling and has each new block faulted
// in; taken over from the page before, it has room at once. Only the
// storage is kept, never a value: a list is given back empty.
#include <cstddef>
#include <vector>

namespace capture {

// `MaxKept` bounds the values a kept storage has room for, so that one
// exceptionally large page does not hold its memory for the rest of the
// thread's life. Each `Value` type has one spare per thread.
template <typename Value, std::size_t MaxKept>
class SpareList {
 public:
  // Gives `list` (empty, as a new list) the thread's spare storage.
  static void TakeInto(std::vector<Value>& list) noexcept {
    if (list.empty()) list.swap(Spare());
  }

  // Empties `list` and keeps its storage when it has more room than the
  // spare and no more than MaxKept; `list` is left with the other storage.
  static void GiveBack(std::vector<Value>& list) noexcept {
    list.clear();
    std::vector<Value>& spare = Spare();
    if (list.capacity() <= MaxKept && list.capacity() > spare.capacity()) list.swap(spare);
  }

 private:
  static std::vector<Value>& Spare() noexcept {
    thread_local std::vector<Value> spare;
    return spare;
  }
};

}  // namespace capture
