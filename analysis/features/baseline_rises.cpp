#include "analysis/features/baseline_rises.h"

#include <cmath>

#include "analysis/layout/layout_model.h"

namespace {

using nsPDFData::CTextLine;
using nsPDFData::CTextWord;

float EstimatedBaseline(const CTextWord& word) { return word.box.y + kBaselineShare * word.box.height; }

}  // namespace

void SetBaselineRises(CTextLine& line) {
  const CTextWord* main = nullptr;
  for (const CTextWord* word : line.words) {
    if (word != nullptr && (main == nullptr || word->attributes.size > main->attributes.size)) main = word;
  }
  if (main == nullptr) return;
  const float size = main->attributes.size;
  const float baseline = EstimatedBaseline(*main);
  for (CTextWord* word : line.words) {
    if (word == nullptr) continue;
    const float own = word->attributes.size;
    if (!(own > 0) || !(own <= kRaisedSizeShare * size)) continue;
    const float rise = baseline - EstimatedBaseline(*word);
    if (std::fabs(rise) >= kLeastRise * own && std::fabs(rise) <= size) word->baselineRise = rise;
  }
}

void SetPageBaselineRises(nsPDFData::CTextPage& page) {
  for (auto& object : page.textObjects) {
    CTextLine* block = analysis::AsLine(object.get());
    if (block == nullptr) continue;
    for (auto& paragraphObject : block->children) {
      CTextLine* paragraph = analysis::AsLine(paragraphObject.get());
      if (paragraph == nullptr) continue;
      for (auto& lineObject : paragraph->children) {
        if (CTextLine* line = analysis::AsLine(lineObject.get())) SetBaselineRises(*line);
      }
    }
  }
}
