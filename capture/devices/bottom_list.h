#pragma once
// BottomList: the blocks the text block finder lists in one column of a
// page (or in its list of wide blocks), each at its bottom edge, for the
// search of the blocks a new line may continue: those whose bottom lies in
// a range. A block is listed at most once in a list.
//
// A list holds a dozen blocks on a dense page. They are kept side by side
// in order of bottom (then of block index), where a search reads a cache
// line or two and a block moving to its new bottom shifts the few entries
// it passes, rather than walking and rebalancing a tree whose nodes each
// lie in their own block, fetched from memory one after the other. A list
// that grows past kMostSideBySide entries (a page of countless blocks, whose
// lines may come in any order, bottom to top) moves them to a tree, so that
// no change to it costs more than its logarithm.
#include <algorithm>
#include <cstddef>
#include <set>
#include <vector>

#include "model/model_allocator.h"

namespace capture {

class BottomList {
 public:
  static constexpr std::size_t kMostSideBySide = 256;

  // Lists block `index` at `bottom`; the block is not listed here yet.
  void Insert(float bottom, std::size_t index);
  // Takes out block `index`, listed at `bottom`.
  void Erase(float bottom, std::size_t index);
  // Moves block `index`, listed at `from`, to `to`.
  void Move(float from, float to, std::size_t index);

  // Calls visit(index) for each block listed at a bottom from `low` on up
  // to the last not beyond `high`, in order of bottom.
  template <typename Visit>
  void ForEachBetween(float low, float high, Visit&& visit) const {
    if (tree_.empty()) {
      for (auto it = std::partition_point(flat_.begin(), flat_.end(),
                                          [low](const Entry& entry) { return entry.bottom < low; });
           it != flat_.end() && !(high < it->bottom); ++it)
        visit(it->index);
      return;
    }
    // No index is less than 0: the first entry at `low` or beyond.
    for (auto it = tree_.lower_bound(Entry{low, 0}); it != tree_.end() && !(high < it->bottom);
         ++it)
      visit(it->index);
  }

  std::size_t size() const { return tree_.empty() ? flat_.size() : tree_.size(); }

 private:
  struct Entry {
    float bottom;
    std::size_t index;
  };
  static bool Before(const Entry& a, const Entry& b) {
    return a.bottom < b.bottom || (a.bottom == b.bottom && a.index < b.index);
  }
  struct Order {
    bool operator()(const Entry& a, const Entry& b) const { return Before(a, b); }
  };
  using Flat = std::vector<Entry, ModelAllocator<Entry>>;

  // The place of the listed entry in the side-by-side list.
  Flat::iterator Find(const Entry& listed);

  // The entries side by side while the tree is empty.
  Flat flat_;
  // Every entry once the list outgrew kMostSideBySide.
  std::set<Entry, Order, ModelAllocator<Entry>> tree_;
};

}  // namespace capture
