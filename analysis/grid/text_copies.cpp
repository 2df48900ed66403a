#include "analysis/grid/text_copies.h"

#include <algorithm>

#include "model/geometry.h"

using nsPDFData::CTextLine;
using nsPDFData::CTextLineCopy;

void CollectTextLinesInRect(const nsPDFData::CTextPage& page, const FloatRect& rectangle,
                            TextCopies& copies) {
  for (const auto& object : page.textObjects) {
    const CTextLine* line = nsPDFData::AsTextLine(object.get());
    if (line == nullptr) continue;
    const FloatRect common = IntersectRects(line->box, rectangle);
    if (common.width > line->box.width / 2 && common.height > line->box.height / 2)
      copies.push_back(std::make_unique<CTextLineCopy>(*line));
  }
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
bool RunByTop(const TextCopies& copies) {
  for (std::size_t i = 0; i < copies.size(); ++i) {
    const float top = copies[i]->box.y;
    if (top != top) return false;
    if (i > 0 && top < copies[i - 1]->box.y) return false;
  }
  return true;
}

}  // namespace

void SortTextCopiesByTop(TextCopies& copies) {
  if (RunByTop(copies)) return;
  std::stable_sort(copies.begin(), copies.end(),
                   [](const auto& a, const auto& b) { return CompareByTop(*a, *b); });
}
