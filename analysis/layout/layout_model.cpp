#include "analysis/layout/layout_model.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "model/geometry.h"

using nsPDFData::CTextBase;
using nsPDFData::CTextLine;
using nsPDFData::CTextLineCopy;
using nsPDFData::CTextPage;
using nsPDFData::CTextWord;

namespace analysis {

void OrderRange::Include(int order) {
  smallest = std::min(smallest, order);
  largest = std::max(largest, order);
}

void OrderRange::Include(const OrderRange& other) {
  smallest = std::min(smallest, other.smallest);
  largest = std::max(largest, other.largest);
}

CTextLine* ChildLine(CTextLine& parent, std::size_t index) {
  if (index >= parent.children.size()) return nullptr;
  return AsLine(parent.children[index].get());
}

CTextLine* FirstChildLine(CTextLine& parent) { return ChildLine(parent, 0); }

CTextLine* FirstLineOfBlock(CTextLine& block) {
  CTextLine* paragraph = FirstChildLine(block);
  return paragraph == nullptr ? nullptr : FirstChildLine(*paragraph);
}

CTextWord* FirstWord(const CTextLine* line) {
  if (line == nullptr || line->words.empty()) return nullptr;
  return line->words.front();
}

namespace {

// Lists from this length on are sorted through their keys.
constexpr std::size_t kKeyedSortFrom = 16;

// Sorts the items stably by a float key of each. Most lists the passes sort
// are in order already (a line's words, a block's lines once sorted): those
// are left as they are, which is what the stable sort would leave, without
// its buffer. A list with a NaN key is sorted as before, since NaN has no
// place in the order the check relies on.
// A list out of order is sorted through its keys, each read once and kept
// beside the item's place: the sort then compares plain numbers instead of
// reaching into an item at every comparison (a short list is sorted as it
// is, which takes no lists of its own). The same comparisons in the same
// stable sort make the same order.
// True when the list was found in order and left as it was.
template <typename List, typename Key>
bool SortStablyByKey(List& items, Key key) {
  using Item = typename List::value_type;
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
    float key;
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

float LeftOf(const std::unique_ptr<CTextBase>& object) { return object->box.x; }
float TopOf(const std::unique_ptr<CTextBase>& object) { return object->box.y; }

}  // namespace

void SortChildrenByTop(CTextLine& parent) { SortStablyByKey(parent.children, TopOf); }

void SortChildrenByLeft(CTextLine& parent) { SortStablyByKey(parent.children, LeftOf); }

bool SortWordsByLeft(CTextLine& line) {
  return SortStablyByKey(line.words, [](const CTextWord* word) { return word->box.x; });
}

void SortTextObjectsByTop(CTextPage& page) { SortStablyByKey(page.textObjects, TopOf); }

bool OwnsItsWords(const CTextLine& line) {
  const auto* copy = dynamic_cast<const CTextLineCopy*>(&line);
  return copy == nullptr || copy->ownsWords;
}

void MoveWords(CTextLine& from, CTextLine& to, bool inFront) {
  if (&from == &to) return;
  const auto position = inFront ? to.words.begin() : to.words.end();
  to.words.insert(position, from.words.begin(), from.words.end());
  from.words.clear();
}

void MoveChildren(CTextLine& from, CTextLine& to) {
  if (&from == &to) return;
  to.children.insert(to.children.end(), std::make_move_iterator(from.children.begin()),
                     std::make_move_iterator(from.children.end()));
  from.children.clear();
}

void EraseChild(CTextLine& parent, std::size_t index) {
  parent.children.erase(parent.children.begin() + static_cast<std::ptrdiff_t>(index));
}

std::unique_ptr<CTextLine> TakeChildLine(CTextLine& parent, std::size_t index) {
  if (index >= parent.children.size()) return nullptr;
  auto* line = AsLine(parent.children[index].get());
  if (line == nullptr) return nullptr;
  parent.children[index].release();
  parent.children.erase(parent.children.begin() + static_cast<std::ptrdiff_t>(index));
  return std::unique_ptr<CTextLine>(line);
}

std::unique_ptr<CTextLine> NewContainer(int kind, const FloatRect& box) {
  auto container = std::make_unique<CTextLine>(kind);
  container->box = box;
  return container;
}

void AppendFloatingLine(CTextPage& page, std::unique_ptr<CTextLine> line) {
  auto floating = std::make_unique<FloatingBlock>();
  floating->box = line->box;
  floating->angle = 0;
  floating->block = std::move(line);
  page.floatingBlocks.push_back(std::move(floating));
}

}  // namespace analysis
