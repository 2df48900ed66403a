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

void SortTextCopiesByTop(TextCopies& copies) {
  std::stable_sort(copies.begin(), copies.end(),
                   [](const auto& a, const auto& b) { return CompareByTop(*a, *b); });
}
