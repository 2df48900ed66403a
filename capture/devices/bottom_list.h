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
//
// Lines come down the page: nearly every search, move and insert lands
// among the last few entries. Places in the side-by-side list are searched
// from its end, in steps that double (1, 2, 4, ... back), and only then by
// halves within the last step: a place k entries from the end costs about
// 2 log k comparisons that the processor foresees, where a search by halves
// over the whole list costs its logarithm in comparisons it mostly does not.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <set>
#include <vector>

#include "model/model_allocator.h"

namespace capture {

class BottomList {
 public:
  using Index = std::uint32_t;
  static constexpr std::size_t kMostSideBySide = 256;

  // Lists block `index` at `bottom`; the block is not listed here yet.
  void Insert(float bottom, Index index);
  // Takes out block `index`, listed at `bottom`.
  void Erase(float bottom, Index index);
  // Moves block `index`, listed at `from`, to `to`.
  void Move(float from, float to, Index index);

  // Calls visit(index) for each block listed at a bottom from `low` on up
  // to the last not beyond `high`, in order of bottom.
  template <typename Visit>
  void ForEachBetween(float low, float high, Visit&& visit) const {
    if (!tree_) {
      for (const Entry* it = FirstNotBefore(flat_.data(), flat_.data() + flat_.size(),
                                            [low](const Entry& entry) { return entry.bottom < low; });
           it != flat_.data() + flat_.size() && !(high < it->bottom); ++it)
        visit(it->index);
      return;
    }
    // No index is less than 0: the first entry at `low` or beyond.
    for (auto it = tree_->lower_bound(Entry{low, 0}); it != tree_->end() && !(high < it->bottom);
         ++it)
      visit(it->index);
  }

  bool empty() const { return tree_ ? tree_->empty() : flat_.empty(); }
  std::size_t size() const { return tree_ ? tree_->size() : flat_.size(); }

 private:
  struct Entry {
    float bottom;
    Index index;
  };
  static bool Before(const Entry& a, const Entry& b) {
    return a.bottom < b.bottom || (a.bottom == b.bottom && a.index < b.index);
  }
  struct Order {
    bool operator()(const Entry& a, const Entry& b) const { return Before(a, b); }
  };
  using Flat = std::vector<Entry, ModelAllocator<Entry>>;
  using Tree = std::set<Entry, Order, ModelAllocator<Entry>>;

  // The first entry of [first, last) for which `before` is false, where it
  // is true for every entry before that one and false from there on; searched
  // from `last` back (see above).
  template <typename Before>
  static const Entry* FirstNotBefore(const Entry* first, const Entry* last, Before before) {
    const Entry* after = last;  // `before` is false from here on
    for (std::ptrdiff_t step = 1; after - first > step; step *= 2) {
      const Entry* probe = after - step;
      if (before(*probe)) return std::partition_point(probe + 1, after, before);
      after = probe;
    }
    return std::partition_point(first, after, before);
  }

  // The place in the side-by-side list of the first entry from `first` on
  // not before `entry`.
  Flat::iterator PlaceOf(const Entry& entry, Flat::iterator first, Flat::iterator last);
  // How many entries from the end of the side-by-side list a listed entry
  // is looked for one by one.
  static constexpr std::ptrdiff_t kNearEnd = 8;
  // The place of the listed entry in the side-by-side list.
  Flat::iterator Find(const Entry& listed);

  // The entries side by side while there is no tree.
  Flat flat_;
  // Every entry once the list outgrew kMostSideBySide; made then, so that
  // the list's header (listed side by side in the finder) stays small.
  std::unique_ptr<Tree> tree_;
};

}  // namespace capture
