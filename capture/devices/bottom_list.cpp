#include "capture/devices/bottom_list.h"

#include <algorithm>
#include <cassert>
#include <iterator>
#include <utility>

namespace capture {

BottomList::Flat::iterator BottomList::PlaceOf(const Entry& entry, Flat::iterator first,
                                               Flat::iterator last) {
  const Entry* place = FirstNotBefore(std::to_address(first), std::to_address(last),
                                      [&entry](const Entry& listed) { return Before(listed, entry); });
  return first + (place - std::to_address(first));
}

BottomList::Flat::iterator BottomList::Find(const Entry& listed) {
  // A block taking a line is nearly always among the last few of its list:
  // those are told apart by their index alone.
  const auto nearEnd = flat_.end() - std::min<std::ptrdiff_t>(flat_.size(), kNearEnd);
  for (auto it = flat_.end(); it != nearEnd;)
    if ((--it)->index == listed.index) return it;
  const auto place = PlaceOf(listed, flat_.begin(), nearEnd);
  assert(place != flat_.end() && place->index == listed.index && !Before(listed, *place));
  return place;
}

void BottomList::Insert(float bottom, Index index) {
  const Entry entry{bottom, index};
  if (tree_) {
    tree_->insert(entry);
    return;
  }
  if (flat_.size() < kMostSideBySide) {
    flat_.insert(PlaceOf(entry, flat_.begin(), flat_.end()), entry);
    return;
  }
  // The tree is made aside, so that the list stays whole where making it
  // fails; the entries are in order already, each goes in at its end.
  auto tree = std::make_unique<Tree>();
  for (const Entry& listed : flat_) tree->insert(tree->end(), listed);
  tree->insert(entry);
  tree_ = std::move(tree);
  Flat().swap(flat_);
}

void BottomList::Erase(float bottom, Index index) {
  const Entry entry{bottom, index};
  if (tree_) {
    tree_->erase(entry);
    return;
  }
  flat_.erase(Find(entry));
}

void BottomList::Move(float from, float to, Index index) {
  const Entry moved{to, index};
  if (tree_) {
    auto node = tree_->extract(Entry{from, index});
    node.value() = moved;
    tree_->insert(std::move(node));
    return;
  }
  const auto at = Find(Entry{from, index});
  if (Before(moved, *at)) {
    // Toward the front: the entries it passes shift back by one.
    const auto place = PlaceOf(moved, flat_.begin(), at);
    std::move_backward(place, at, std::next(at));
    *place = moved;
    return;
  }
  // Toward the end, or staying where it is (half the moves: the block stays
  // below the others of its list, or passes none of them).
  const auto next = std::next(at);
  if (next == flat_.end() || !Before(*next, moved)) {
    *at = moved;
    return;
  }
  // The entries it passes shift forward by one.
  const auto place = PlaceOf(moved, std::next(next), flat_.end());
  std::move(next, place, at);
  *std::prev(place) = moved;
}

}  // namespace capture
