#include "analysis/grid/text_copies.h"

#include <algorithm>

#include "model/geometry.h"

using nsPDFData::CTextLine;
using nsPDFData::CTextLineCopy;

namespace {

// Whether the line's box lies more than half inside the rectangle, by
// width and by height.
bool MostlyInside(const CTextLine& line, const FloatRect& rectangle) {
  const FloatRect common = IntersectRects(line.box, rectangle);
  return common.width > line.box.width / 2 && common.height > line.box.height / 2;
}

bool CopyHoldsTheSame(const CTextLine& line);

// CopyHoldsTheSame for the children of a container.
bool CopiesHoldTheSame(const nsPDFData::ObjectList& children) {
  for (const auto& child : children) {
    const CTextLine* childLine = nsPDFData::AsTextLine(child.get());
    if (childLine == nullptr || !CopyHoldsTheSame(*childLine)) return false;
  }
  return true;
}

// Whether a copy of the line (CTextLineCopy) holds what the line holds, as
// its kinds decide: a copy keeps the words of a line of words only, the
// children of a container only when they are lines, and nothing of a
// table.
bool CopyHoldsTheSame(const CTextLine& line) {
  if (line.kind == nsPDFData::kKindLine) return line.children.empty();
  if (line.kind == nsPDFData::kKindTable || !line.words.empty()) return false;
  return CopiesHoldTheSame(line.children);
}

}  // namespace

void CollectTextLinesInRect(const nsPDFData::CTextPage& page, const FloatRect& rectangle,
                            TextCopies& copies) {
  for (const auto& object : page.textObjects) {
    const CTextLine* line = nsPDFData::AsTextLine(object.get());
    if (line != nullptr && MostlyInside(*line, rectangle))
      copies.push_back(std::make_unique<CTextLineCopy>(*line));
  }
}

void CollectAreaBlocks(nsPDFData::CTextPage& page, const FloatRect& rectangle, AreaBlocks& blocks) {
  // Most of a table page's blocks lie in its table: the list is made room
  // for once rather than grown.
  blocks.reserve(blocks.size() + page.textObjects.size());
  for (std::size_t i = 0; i < page.textObjects.size(); ++i) {
    CTextLine* line = nsPDFData::AsTextLine(page.textObjects[i].get());
    if (line == nullptr || !MostlyInside(*line, rectangle)) continue;
    AreaBlock& entry = blocks.emplace_back();
    entry.pageIndex = static_cast<std::uint32_t>(i);
    entry.top = line->box.y;
    entry.text = line;
  }
}

void ReadAsCopy(AreaBlock& entry) {
  if (!entry.copy && entry.text != nullptr && !CopyHoldsTheSame(*entry.text)) CopyOf(entry);
}

CTextLineCopy& CopyOf(std::unique_ptr<CTextLineCopy>& copy) { return *copy; }

CTextLineCopy& CopyOf(AreaBlock& entry) {
  if (!entry.copy) {
    entry.copy = std::make_unique<CTextLineCopy>(*entry.text);
    entry.text = entry.copy.get();
  }
  return *entry.copy;
}

std::unique_ptr<CTextLineCopy> EmptyCopyOf(const CTextLine& source) {
  auto copy = std::make_unique<CTextLineCopy>(source.kind);
  copy->box = source.box;
  copy->firstOrder = source.firstOrder;
  copy->spacer = source.spacer;
  copy->needsScaling = source.needsScaling;
  copy->reservedValue = source.reservedValue;
  return copy;
}

namespace {

// Whether the copies already run by top, every top a number: a stable sort
// by top leaves such a list as it is. A table's copies are sorted when the
// table is weighed and again when it is filled, and the page's blocks
// mostly come top to bottom.
template <typename List>
bool RunByTop(const List& copies) {
  for (std::size_t i = 0; i < copies.size(); ++i) {
    const float top = TopOf(copies[i]);
    if (top != top) return false;
    if (i > 0 && top < TopOf(copies[i - 1])) return false;
  }
  return true;
}

template <typename List>
void SortByTop(List& copies) {
  if (RunByTop(copies)) return;
  std::stable_sort(copies.begin(), copies.end(),
                   [](const auto& a, const auto& b) { return TopOf(a) < TopOf(b); });
}

}  // namespace

void SortTextCopiesByTop(TextCopies& copies) { SortByTop(copies); }

void SortTextCopiesByTop(AreaBlocks& blocks) { SortByTop(blocks); }
