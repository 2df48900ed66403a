// The text block finder's list of blocks by bottom: after every insert,
// move and erase, a search over a range of bottoms visits the blocks a
// plain sorted copy of the list holds there, in order of bottom, while the
// list is kept side by side and after it outgrew that into a tree.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <random>
#include <utility>
#include <vector>

#include "capture/devices/bottom_list.h"

namespace {

using capture::BottomList;

// The list as a plain copy: (bottom, block) pairs in any order.
using Reference = std::vector<std::pair<float, std::size_t>>;

// The blocks the reference holds from `low` up to `high`, by bottom (then
// block, as ties come in any order).
std::vector<std::size_t> Between(Reference reference, float low, float high) {
  std::sort(reference.begin(), reference.end());
  std::vector<std::size_t> blocks;
  for (const auto& [bottom, block] : reference)
    if (!(bottom < low) && !(high < bottom)) blocks.push_back(block);
  return blocks;
}

std::vector<std::size_t> Visited(const BottomList& list, float low, float high) {
  std::vector<std::size_t> blocks;
  list.ForEachBetween(low, high, [&](std::size_t block) { blocks.push_back(block); });
  return blocks;
}

struct Walk {
  const char* name;
  std::size_t blocks;     // listed in all
  float firstBottom;      // of the first block listed
  float step;             // from one new block's bottom to the next
  int distinctBottoms;    // bottoms a move draws from (few: many ties)
  unsigned seed;
};

// Blocks come down the page or up it (lines bottom to top), few or more
// than the list keeps side by side, and take new bottoms that pass, meet
// or stay among the others.
TEST(BottomList, SearchesFindTheBlocksListedInTheRangeAfterEveryChange) {
  const Walk walks[] = {
      {"a dozen down the page", 12, 100, 12, 40, 1},
      {"a dozen up the page, many ties", 12, 700, -12, 4, 2},
      {"just the most side by side", BottomList::kMostSideBySide, 10, 2, 600, 3},
      {"past the most side by side, up the page", BottomList::kMostSideBySide + 90, 5000, -3, 900, 4},
      {"far past it, many ties", 3 * BottomList::kMostSideBySide, 0, 1, 50, 5},
  };
  for (const Walk& walk : walks) {
    SCOPED_TRACE(walk.name);
    std::mt19937 random(walk.seed);
    std::uniform_int_distribution<int> drawBottom(0, walk.distinctBottoms - 1);
    const auto newBottom = [&] { return 3.5f * static_cast<float>(drawBottom(random)); };
    BottomList list;
    Reference reference;
    const auto check = [&] {
      ASSERT_EQ(list.size(), reference.size());
      for (const auto& [low, high] : {std::pair{-1e9f, 1e9f}, std::pair{35.0f, 70.0f},
                                      std::pair{70.0f, 70.0f}, std::pair{400.0f, 300.0f}}) {
        ASSERT_EQ(Visited(list, low, high), Between(reference, low, high)) << low << " " << high;
      }
    };
    float bottom = walk.firstBottom;
    for (std::size_t block = 0; block < walk.blocks; ++block, bottom += walk.step) {
      list.Insert(bottom, block);
      reference.push_back({bottom, block});
      // Now and then one listed block takes a new bottom.
      if (block % 3 == 2) {
        auto& [from, moved] = reference[random() % reference.size()];
        const float to = newBottom();
        list.Move(from, to, moved);
        from = to;
      }
    }
    check();
    for (int i = 0; i < 200; ++i) {
      auto& [from, moved] = reference[random() % reference.size()];
      const float to = i % 5 == 0 ? from : newBottom();  // some stay where they are
      list.Move(from, to, moved);
      from = to;
      if (i % 20 == 0) check();
    }
    // Half the blocks leave the list, from anywhere in it.
    while (reference.size() > walk.blocks / 2) {
      const std::size_t at = random() % reference.size();
      list.Erase(reference[at].first, reference[at].second);
      reference.erase(reference.begin() + static_cast<std::ptrdiff_t>(at));
    }
    check();
    list.Insert(42, walk.blocks);
    reference.push_back({42, walk.blocks});
    check();
  }
}

}  // namespace
