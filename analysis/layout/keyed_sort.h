#pragma once
// A stable sort by one key of each item, for lists the passes sort often.
#include <algorithm>
#include <cstddef>
#include <iterator>
#include <type_traits>
#include <vector>

namespace analysis {

// Lists from this length on are sorted through their keys.
inline constexpr std::size_t kKeyedSortFrom = 16;

// Sorts the items (a vector or a span of them) stably by a number key of
// each, as std::stable_sort with `key(a) < key(b)` would. Most lists the
// passes sort are in order already (a line's words, a block's lines once
// sorted): those are left as they are, which is what the stable sort would
// leave, without its buffer. A list with a NaN key is sorted as before,
// since NaN has no place in the order the check relies on.
// A list out of order is sorted through its keys, each read once and kept
// beside the item's place: the sort then compares plain numbers instead of
// reaching into an item at every comparison (a short list is sorted as it
// is, which takes no lists of its own). The same comparisons in the same
// stable sort make the same order.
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
    std::stable_sort(items.begin(), items.end(),
                     [&](const Item& a, const Item& b) { return key(a) < key(b); });
    return false;
  }
  struct Keyed {
    KeyValue key;
    std::size_t place;
  };
  std::vector<Keyed> keyed;
  keyed.reserve(items.size());
  for (std::size_t i = 0; i < items.size(); ++i) keyed.push_back(Keyed{key(items[i]), i});
  std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) { return a.key < b.key; });
  std::vector<Item> moved(std::make_move_iterator(items.begin()), std::make_move_iterator(items.end()));
  for (std::size_t i = 0; i < keyed.size(); ++i) items[i] = std::move(moved[keyed[i].place]);
  return false;
}

}  // namespace analysis
