// The keyed stable sort against std::stable_sort, on lists of every shape
// and length that take its different ways: short lists, lists sorted by
// insertion, long lists dealt into buckets first, and lists whose buckets
// still leave them far out of order.
#include "analysis/layout/keyed_sort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

// An item: its key and the place it started at, which names it.
template <typename KeyValue>
struct Item {
  // The key the sort reads.
  KeyValue key;
  // The item's index in the unsorted list, so comparing the names after two sorts shows whether
  // tied items kept the same order.
  std::size_t name;
};

// Pairs each key with its index as its name.
template <typename KeyValue>
std::vector<Item<KeyValue>> Named(const std::vector<KeyValue>& keys) {
  std::vector<Item<KeyValue>> items;
  for (std::size_t i = 0; i < keys.size(); ++i) items.push_back({keys[i], i});
  return items;
}

template <typename KeyValue>
std::vector<std::size_t> Names(const std::vector<Item<KeyValue>>& items) {
  std::vector<std::size_t> names;
  for (const auto& item : items) names.push_back(item.name);
  return names;
}

// The names in the order the keyed sort leaves them, and in the order
// std::stable_sort by `key < key` leaves them.
template <typename KeyValue>
std::vector<std::size_t> KeyedOrder(const std::vector<KeyValue>& keys) {
  // Sorts by the key the extractor returns, then reads back the names in their new order.
  auto items = Named(keys);
  analysis::SortStablyByKey(items, [](const Item<KeyValue>& item) { return item.key; });
  return Names(items);
}

// The reference order. std::stable_sort compares with `<` alone, so -0 and 0 tie, and whatever
// order it leaves around a NaN is the order the keyed sort must match.
template <typename KeyValue>
std::vector<std::size_t> StableOrder(const std::vector<KeyValue>& keys) {
  auto items = Named(keys);
  std::stable_sort(items.begin(), items.end(),
                   [](const Item<KeyValue>& a, const Item<KeyValue>& b) { return a.key < b.key; });
  return Names(items);
}

// A fixed sequence of pseudo-random numbers below `bound`.
std::vector<std::uint32_t> Scrambled(std::size_t count, std::uint32_t bound) {
  // A linear congruential step from a fixed seed, so every run sees the same lists; the lowest 8
  // bits of the state are shifted away before the remainder is taken.
  std::vector<std::uint32_t> numbers;
  std::uint32_t state = 12345;
  for (std::size_t i = 0; i < count; ++i) {
    state = state * 1664525u + 1013904223u;
    numbers.push_back((state >> 8) % bound);
  }
  return numbers;
}

// Lengths below the keyed sort's threshold, below the bucket sort's, and
// well above it.
const std::size_t kLengths[] = {7, 40, analysis::kBucketSortFrom, 300, 2000};

// A named way of making a key list of any given length.
struct Shape {
  const char* name;
  std::function<std::vector<float>(std::size_t)> keys;
};

// Keys -20, -19.5, -19, ... rising by 0.5, all distinct and exactly representable as floats.
std::vector<float> Ascending(std::size_t count) {
  std::vector<float> keys;
  for (std::size_t i = 0; i < count; ++i) keys.push_back(static_cast<float>(i) * 0.5f - 20);
  return keys;
}

TEST(KeyedSort, FloatKeysOfEveryShapeAndLengthGiveTheStableSortsOrder) {
  const float nan = std::nanf("");
  const float inf = std::numeric_limits<float>::infinity();
  const Shape shapes[] = {
      {"sorted", Ascending},
      {"reversed",
       [](std::size_t n) {
         auto keys = Ascending(n);
         std::reverse(keys.begin(), keys.end());
         return keys;
       }},
      {"all equal", [](std::size_t n) { return std::vector<float>(n, 3.25f); }},
      {"first item moved to the end",
       [](std::size_t n) {
         auto keys = Ascending(n);
         // Sorted except that the smallest key is now last, so one item must travel the whole
         // list.
         std::rotate(keys.begin(), keys.begin() + 1, keys.end());
         return keys;
       }},
      {"last item moved to the front",
       [](std::size_t n) {
         auto keys = Ascending(n);
         // Sorted except that the largest key is now first.
         std::rotate(keys.begin(), keys.end() - 1, keys.end());
         return keys;
       }},
      {"neighbours swapped in pairs",
       [](std::size_t n) {
         auto keys = Ascending(n);
         // Every pair is out of order by one place; with an odd length the last key stays put.
         for (std::size_t i = 0; i + 1 < n; i += 2) std::swap(keys[i], keys[i + 1]);
         return keys;
       }},
      {"scrambled with many ties",
       [](std::size_t n) {
         std::vector<float> keys;
         // Only nine different keys, 100 to 108, so most items tie with many others.
         for (std::uint32_t k : Scrambled(n, 9)) keys.push_back(static_cast<float>(k) + 100);
         return keys;
       }},
      {"scrambled over signs and magnitudes",
       [](std::size_t n) {
         std::vector<float> keys;
         for (std::uint32_t k : Scrambled(n, 1u << 20)) {
           // k - 2^19 is a signed value below 2^19 in size, and ldexp scales it by 2^-20 up to
           // 2^19, so the keys mix both signs over a wide spread of exponents.
           keys.push_back(std::ldexp(static_cast<float>(k) - (1 << 19), static_cast<int>(k % 40) - 20));
         }
         return keys;
       }},
      {"scrambled in a narrow band, with one key far away",
       [](std::size_t n) {
         std::vector<float> keys;
         for (std::uint32_t k : Scrambled(n, 1000)) keys.push_back(100 + static_cast<float>(k) / 1000);
         // The keys lie between 100 and 100.999, but one at 1e6 stretches the range; at length 7
         // it lands on index 2.
         keys[n / 3] = 1e6f;
         return keys;
       }},
      {"both zeros and both endless values",
       [inf](std::size_t n) {
         const float pattern[] = {0.0f, -0.0f, inf, -1, -inf, -0.0f, 1e-30f, 0.0f, -1e-30f};
         std::vector<float> keys;
         // 5 and 9 share no factor, so (i*5)%9 walks all nine entries in the order 0, 5, 1, 6, 2,
         // 7, 3, 8, 4 before repeating. The two zeros tie under `<` and must keep their relative
         // order.
         for (std::size_t i = 0; i < n; ++i) keys.push_back(pattern[(i * 5) % 9]);
         return keys;
       }},
      {"a NaN in a scrambled list",
       [nan](std::size_t n) {
         std::vector<float> keys;
         for (std::uint32_t k : Scrambled(n, 50)) keys.push_back(static_cast<float>(k));
         // One NaN in the middle of an otherwise whole-number list.
         keys[n / 2] = nan;
         return keys;
       }},
  };
  for (const Shape& shape : shapes) {
    for (std::size_t length : kLengths) {
      // Failure messages then name the shape and the length.
      SCOPED_TRACE(std::string(shape.name) + ", " + std::to_string(length) + " items");
      const std::vector<float> keys = shape.keys(length);
      EXPECT_EQ(KeyedOrder(keys), StableOrder(keys));
    }
  }
}

TEST(KeyedSort, WholeNumberKeysGiveTheStableSortsOrder) {
  for (std::size_t length : kLengths) {
    SCOPED_TRACE(std::to_string(length) + " items");
    std::vector<std::int32_t> keys;
    for (std::uint32_t k : Scrambled(length, 1000)) {
      // About 1% of the keys become INT_MIN (k below 10) and about 1% become INT_MAX (k above
      // 990). The rest run from -490 to 490, so both extremes and many ties occur.
      keys.push_back(k < 10 ? INT_MIN : k > 990 ? INT_MAX : static_cast<std::int32_t>(k) - 500);
    }
    EXPECT_EQ(KeyedOrder(keys), StableOrder(keys));
    // The same keys again, now in descending order with the ties grouped.
    std::sort(keys.begin(), keys.end(), std::greater<>());
    EXPECT_EQ(KeyedOrder(keys), StableOrder(keys));
  }
}

}  // namespace
