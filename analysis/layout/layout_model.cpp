#include "analysis/layout/layout_model.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "analysis/layout/keyed_sort.h"
#include "model/geometry.h"

using nsPDFData::CTextBase;
using nsPDFData::CTextLine;
using nsPDFData::CTextLineCopy;
using nsPDFData::CTextPage;
using nsPDFData::CTextWord;

namespace analysis {

namespace {

// Function objects rather than functions, so that the sorts take them in
// instead of calling through a pointer for every key.
constexpr auto LeftOf = [](const std::unique_ptr<CTextBase>& object) { return object->box.x; };
constexpr auto TopOf = [](const std::unique_ptr<CTextBase>& object) { return object->box.y; };

// The room a list of children takes when a move first has to grow it.
constexpr std::size_t kGatherRoom = 8;

}  // namespace

void SortChildrenByTop(CTextLine& parent) { SortStablyByKey(parent.children, TopOf); }

void SortChildrenByLeft(CTextLine& parent) { SortStablyByKey(parent.children, LeftOf); }

bool SortWordsByLeft(CTextLine& line) {
  return SortStablyByKey(line.words, [](const CTextWord* word) { return word->box.x; });
}

void SortTextObjectsByTop(CTextPage& page) { SortStablyByKey(page.textObjects, TopOf); }

bool OwnsItsWords(const CTextLine& line) {
  const auto* copy = dynamic_cast<const CTextLineCopy*>(&line);
  return copy == nullptr || copy->ownsWords();
}

void MoveWords(CTextLine& from, CTextLine& to, bool inFront) {
  if (&from == &to) return;
  const auto position = inFront ? to.words.begin() : to.words.end();
  to.words.insert(position, from.words.begin(), from.words.end());
  from.words.clear();
}

void MoveChildren(CTextLine& from, CTextLine& to) {
  if (&from == &to) return;
  if (to.children.empty()) {
    to.children.swap(from.children);
    return;
  }
  // A band or paragraph mostly gathers its children one or two at a time,
  // over many moves: a list that must grow takes room for several more at
  // once (at least kGatherRoom), rather than doubling from one child.
  const std::size_t needed = to.children.size() + from.children.size();
  if (needed > to.children.capacity()) {
    to.children.reserve(std::max({needed, 2 * to.children.capacity(), kGatherRoom}));
  }
  // Most moves are of one or two children: appended one at a time, they
  // skip the range insertion's general steps.
  for (auto& child : from.children) to.children.push_back(std::move(child));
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
