#include "capture/devices/bottom_list.h"

#include <cassert>
#include <iterator>
#include <utility>

namespace capture {

BottomList::Flat::iterator BottomList::Find(const Entry& listed) {
  const auto place = std::lower_bound(flat_.begin(), flat_.end(), listed, Before);
  assert(place != flat_.end() && place->index == listed.index && !Before(listed, *place));
  return place;
}

void BottomList::Insert(float bottom, std::size_t index) {
  const Entry entry{bottom, index};
  if (!tree_.empty()) {
    tree_.insert(entry);
    return;
  }
  if (flat_.size() < kMostSideBySide) {
    flat_.insert(std::lower_bound(flat_.begin(), flat_.end(), entry, Before), entry);
    return;
  }
  // The tree is made aside, so that the list stays whole where making it
  // fails; the entries are in order already, each goes in at its end.
  std::set<Entry, Order, ModelAllocator<Entry>> tree;
  for (const Entry& listed : flat_) tree.insert(tree.end(), listed);
  tree.insert(entry);
  tree_.swap(tree);
  Flat().swap(flat_);
}

void BottomList::Erase(float bottom, std::size_t index) {
  const Entry entry{bottom, index};
  if (!tree_.empty()) {
    tree_.erase(entry);
    return;
  }
  flat_.erase(Find(entry));
}

void BottomList::Move(float from, float to, std::size_t index) {
  const Entry moved{to, index};
  if (!tree_.empty()) {
    auto node = tree_.extract(Entry{from, index});
    node.value() = moved;
    tree_.insert(std::move(node));
    return;
  }
  const auto at = Find(Entry{from, index});
  if (Before(moved, *at)) {
    // Toward the front: the entries it passes shift back by one.
    const auto place = std::lower_bound(flat_.begin(), at, moved, Before);
    std::move_backward(place, at, std::next(at));
    *place = moved;
    return;
  }
  // Toward the end (or staying): the entries it passes shift forward by one.
  const auto place = std::lower_bound(std::next(at), flat_.end(), moved, Before);
  std::move(std::next(at), place, at);
  *std::prev(place) = moved;
}

}  // namespace capture
