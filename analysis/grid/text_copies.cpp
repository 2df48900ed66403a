#include "analysis/grid/text_copies.h"

#include <algorithm>

#include "model/geometry.h"

using nsPDFData::CTextLine;
using nsPDFData::CTextLineCopy;

void CollectTextLinesInRect(const nsPDFData::CTextPage& page, const FloatRect& rectangle,
                            TextCopies& copies) {
  for (const auto& object : page.textObjects) {
    const auto* line = dynamic_cast<const CTextLine*>(object.get());
    if (line == nullptr) continue;
    const FloatRect common = IntersectRects(line->box, rectangle);
    if (common.width > line->box.width / 2 && common.height > line->box.height / 2)
      copies.push_back(std::make_unique<CTextLineCopy>(*line));
  }
}

void SortTextCopiesByTop(TextCopies& copies) {
  std::stable_sort(copies.begin(), copies.end(),
                   [](const auto& a, const auto& b) { return CompareByTop(*a, *b); });
}
