#pragma once
// Helpers the layout passes share to walk and edit the page model: checked
// down-casts, the first paragraph and line of a block, stable sorts of
// children and words, and moving words and children between containers.
//
// The layout passes see a page as blocks (kind 5) of paragraphs (kind 4) of
// lines; a line is a kind-1 CTextLine of words or a CLogicTable, called a
// table line. Every child in those lists is a CTextLine.
#include <climits>
#include <cstddef>
#include <memory>
#include <vector>

#include "model/page_model.h"

namespace analysis {

// The smallest and largest word order of some text. Without words the
// range stays at its start values: smallest INT_MAX, largest -1 (large
// enough for pages with any number of spans).
struct OrderRange {
  int smallest = INT_MAX;
  int largest = -1;

  void Include(int order) {
    smallest = order < smallest ? order : smallest;
    largest = order > largest ? order : largest;
  }
  void Include(const OrderRange& other) {
    smallest = other.smallest < smallest ? other.smallest : smallest;
    largest = other.largest > largest ? other.largest : largest;
  }
};

// The box a container gets when nothing in it has a box; a box counts as
// unset while its width is -0.9 or less.
inline constexpr FloatRect kUnsetBox{0, 0, -1, 0};
inline bool IsUnsetBox(const FloatRect& box) { return box.width <= -0.9f; }

// Checked down-casts; null when the object is of another class.
inline nsPDFData::CTextLine* AsLine(nsPDFData::CTextBase* object) {
  return nsPDFData::AsTextLine(object);
}

inline const nsPDFData::CTextLine* AsLine(const nsPDFData::CTextBase* object) {
  return nsPDFData::AsTextLine(object);
}

// A table is always made with the table kind; a copy of one (a
// CTextLineCopy of that kind) is not a table line.
inline bool IsTableLine(const nsPDFData::CTextBase* object) {
  return object != nullptr && object->kind == nsPDFData::kKindTable &&
         dynamic_cast<const nsPDFData::CLogicTable*>(object) != nullptr;
}

// The child at `index` as a line (null when it is not one). These small
// look-ups run for every pair of neighbours the passes weigh: they are
// inline.
inline nsPDFData::CTextLine* ChildLine(nsPDFData::CTextLine& parent, std::size_t index) {
  if (index >= parent.children.size()) return nullptr;
  return AsLine(parent.children[index].get());
}

inline nsPDFData::CTextLine* FirstChildLine(nsPDFData::CTextLine& parent) { return ChildLine(parent, 0); }

// The first line of the block's first paragraph, or null.
inline nsPDFData::CTextLine* FirstLineOfBlock(nsPDFData::CTextLine& block) {
  nsPDFData::CTextLine* paragraph = FirstChildLine(block);
  return paragraph == nullptr ? nullptr : FirstChildLine(*paragraph);
}

// The line's first word, or null (also for a null line).
inline nsPDFData::CTextWord* FirstWord(const nsPDFData::CTextLine* line) {
  if (line == nullptr || line->words.empty()) return nullptr;
  return line->words.front();
}

// Stable sorts. SortWordsByLeft is true when the words were in order
// already: nothing moved, and sorting them again moves nothing either.
void SortChildrenByTop(nsPDFData::CTextLine& parent);
void SortChildrenByLeft(nsPDFData::CTextLine& parent);
bool SortWordsByLeft(nsPDFData::CTextLine& line);
void SortTextObjectsByTop(nsPDFData::CTextPage& page);

// Whether the line owns its words: a plain line does; a copy only while its
// owns-words flag is set (otherwise it shares its source's words).
bool OwnsItsWords(const nsPDFData::CTextLine& line);

// Moves every word of `from` to `to`, in front of `to`'s words or after them.
void MoveWords(nsPDFData::CTextLine& from, nsPDFData::CTextLine& to, bool inFront);
// Appends every child of `from` to `to`, in order.
void MoveChildren(nsPDFData::CTextLine& from, nsPDFData::CTextLine& to);

// Takes the child at `index` out of the parent and returns it as a line.
// A child that is not a line stays where it is and null is returned.
std::unique_ptr<nsPDFData::CTextLine> TakeChildLine(nsPDFData::CTextLine& parent,
                                                    std::size_t index);

// The x of the middle of the word's box.
inline float WordMiddle(const nsPDFData::CTextWord& word) { return word.box.x + word.box.width * 0.5f; }

// The index of a one-based number (a table's row or column).
inline std::size_t ZeroBased(int oneBased) { return static_cast<std::size_t>(oneBased) - 1; }

// Removes (and destroys) the child at `index`, whatever its kind.
void EraseChild(nsPDFData::CTextLine& parent, std::size_t index);

// What a pass over neighbouring objects does with a pair: keeps both (and
// moves on to the second and the one after it), or drops one of them (and
// looks at the one kept and the one after the dropped).
enum class NeighbourOutcome { kKeepBoth, kDropFirst, kDropSecond };

// Runs `resolve(first, second)` over neighbouring objects of the list as a
// loop that erases the dropped object and looks at the same place again
// would, but closes the list up as the walk goes: an object the walk is done
// with moves down over the dropped ones, which move on behind it and are
// destroyed together at the end (a page of a thousand blocks is not moved up
// once per erasure, and no list of marks is made). `resolve` sees only the
// pair and must not add to or take from the list.
template <typename Resolve>
void ResolveNeighbours(nsPDFData::ObjectList& objects,
                       Resolve resolve) {
  if (objects.empty()) return;
  std::size_t kept = 0;  // objects[0, kept) are done with and kept
  std::size_t first = 0;
  const auto keepFirst = [&] {
    if (kept != first) std::swap(objects[kept], objects[first]);
    ++kept;
  };
  for (std::size_t second = 1; second < objects.size(); ++second) {
    switch (resolve(objects[first], objects[second])) {
      case NeighbourOutcome::kKeepBoth:
        keepFirst();
        first = second;
        break;
      case NeighbourOutcome::kDropFirst:
        first = second;
        break;
      case NeighbourOutcome::kDropSecond:
        break;
    }
  }
  keepFirst();
  objects.resize(kept);
}

// A new empty container line of the kind with the box.
std::unique_ptr<nsPDFData::CTextLine> NewContainer(int kind, const FloatRect& box);

// Appends a floating block holding the line with the line's own box and
// angle 0.
void AppendFloatingLine(nsPDFData::CTextPage& page, std::unique_ptr<nsPDFData::CTextLine> line);

}  // namespace analysis
