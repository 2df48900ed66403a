#pragma once
// A stable sort by one key of each item, for lists the passes sort often.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstddef>
#include <iterator>
#include <type_traits>
#include <vector>

namespace analysis {

// Lists from this length on are sorted through their keys.
inline constexpr std::size_t kKeyedSortFrom = 16;

// A float as an unsigned number in the same order: a < b exactly when
// OrderedBits(a) < OrderedBits(b), for any two floats that are not NaN
// (-0 and +0 are equal as floats, so both give the bits of +0).
inline std::uint32_t OrderedBits(float value) {
  const std::uint32_t bits = std::bit_cast<std::uint32_t>(value == 0 ? 0.0f : value);
  return (bits & 0x80000000u) != 0 ? ~bits : bits | 0x80000000u;
}

// A 32-bit integer as an unsigned number in the same order.
inline std::uint32_t OrderedBits(std::int32_t value) {
  return static_cast<std::uint32_t>(value) ^ 0x80000000u;
}

// Keys that OrderedBits turns into unsigned numbers in their own order.
template <typename KeyValue>
inline constexpr bool kKeyHasOrderedBits =
    std::is_same_v<KeyValue, float> || std::is_same_v<KeyValue, std::int32_t>;

// Lists of keys with places from this length on that the sort by
// insertion gives up on are dealt into buckets by their keys first.
inline constexpr std::size_t kBucketSortFrom = 64;

// Sorts numbers that each hold a key in the high half and the number's
// place in the list in the low half, given in place order; `varying` has
// the key bits that differ between some two numbers. The numbers are all
// different, so their own order is the stable order of the keys. A list
// out of order by only a few places (one the passes sorted a moment ago by
// a related key) is sorted by insertion; a long list out of order is dealt
// into buckets by the highest bits of its keys and then sorted by
// insertion; whatever that leaves is sorted by comparisons.
void SortKeysWithPlaces(std::vector<std::uint64_t>& keyed, std::uint32_t varying);

// The items' keys (floats or 32-bit integers), each with its place below it
// in one number, sorted: the places in the order a stable sort by the key
// gives. Empty when a key is NaN (NaN has no place in that order, and only
// the stable sort itself says where it puts one).
template <typename List, typename Key>
std::vector<std::uint64_t> PlacesByOrderedKey(const List& items, Key& key) {
  std::vector<std::uint64_t> keyed;
  if (items.size() > 0xFFFFFFFFu) return keyed;
  keyed.reserve(items.size());
  std::uint32_t allOnes = 0xFFFFFFFFu;
  std::uint32_t anyOnes = 0;
  for (std::size_t i = 0; i < items.size(); ++i) {
    const auto value = key(items[i]);
    if (value != value) return {};
    const std::uint32_t bits = OrderedBits(value);
    allOnes &= bits;
    anyOnes |= bits;
    keyed.push_back(std::uint64_t{bits} << 32 | i);
  }
  SortKeysWithPlaces(keyed, allOnes ^ anyOnes);
  return keyed;
}

// Puts the items in the order of the places (place(i) is the item that goes
// to i).
template <typename List, typename Place>
void MoveIntoPlaces(List& items, Place place) {
  using Item = std::remove_cvref_t<decltype(items[0])>;
  std::vector<Item> moved(std::make_move_iterator(items.begin()), std::make_move_iterator(items.end()));
  for (std::size_t i = 0; i < moved.size(); ++i) items[i] = std::move(moved[place(i)]);
}

// Sorts a short list (fewer than kKeyedSortFrom items) by insertion, each
// item moved down past the keys greater than its own, keys read once into a
// list on the stack: the stable sort's order, without its buffer. False,
// with the list untouched, when a key is NaN (only the stable sort itself
// says where it puts one).
template <typename List, typename Key>
bool InsertByKeyUnlessNaN(List& items, Key& key) {
  using Item = std::remove_cvref_t<decltype(items[0])>;
  using KeyValue = std::remove_cvref_t<std::invoke_result_t<Key&, const Item&>>;
  KeyValue keys[kKeyedSortFrom];
  const std::size_t count = items.size();
  for (std::size_t i = 0; i < count; ++i) {
    keys[i] = key(items[i]);
    if (keys[i] != keys[i]) return false;
  }
  for (std::size_t i = 1; i < count; ++i) {
    if (!(keys[i] < keys[i - 1])) continue;
    Item item = std::move(items[i]);
    const KeyValue itemKey = keys[i];
    std::size_t j = i;
    for (; j > 0 && itemKey < keys[j - 1]; --j) {
      items[j] = std::move(items[j - 1]);
      keys[j] = keys[j - 1];
    }
    items[j] = std::move(item);
    keys[j] = itemKey;
  }
  return true;
}

// Sorts the items (a vector or a span of them) stably by a number key of
// each, as std::stable_sort with `key(a) < key(b)` would. Most lists the
// passes sort are in order already (a line's words, a block's lines once
// sorted): those are left as they are, which is what the stable sort would
// leave, without its buffer. A list with a NaN key is sorted as before,
// since NaN has no place in the order the check relies on.
// A list out of order is sorted through its keys, each read once and kept
// beside the item's place: the sort then compares plain numbers instead of
// reaching into an item at every comparison (a short list is sorted where
// it stands, by InsertByKeyUnlessNaN). Float keys without NaN and 32-bit
// integer keys go with their places into single numbers sorted as numbers
// (PlacesByOrderedKey); other keys are sorted by the same comparisons in the same stable sort.
// Either way the order is the stable sort's.
// True when the list was found in order and left as it was.
template <typename List, typename Key>
bool SortStablyByKey(List&& items, Key key) {
  using Item = std::remove_cvref_t<decltype(items[0])>;
  using KeyValue = std::remove_cvref_t<std::invoke_result_t<Key&, const Item&>>;
  bool ordered = true;
  for (std::size_t i = 1; i < items.size() && ordered; ++i) {
    ordered = key(items[i]) >= key(items[i - 1]);
  }
  if (ordered) return true;
  if (items.size() < kKeyedSortFrom) {
    if (!InsertByKeyUnlessNaN(items, key)) {
      std::stable_sort(items.begin(), items.end(),
                       [&](const Item& a, const Item& b) { return key(a) < key(b); });
    }
    return false;
  }
  if constexpr (kKeyHasOrderedBits<KeyValue>) {
    const std::vector<std::uint64_t> keyed = PlacesByOrderedKey(items, key);
    if (!keyed.empty()) {
      MoveIntoPlaces(items, [&](std::size_t i) { return static_cast<std::size_t>(keyed[i] & 0xFFFFFFFFu); });
      return false;
    }
  }
  struct Keyed {
    KeyValue key;
    std::size_t place;
  };
  std::vector<Keyed> keyed;
  keyed.reserve(items.size());
  for (std::size_t i = 0; i < items.size(); ++i) keyed.push_back(Keyed{key(items[i]), i});
  std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) { return a.key < b.key; });
  MoveIntoPlaces(items, [&](std::size_t i) { return keyed[i].place; });
  return false;
}

}  // namespace analysis
