#include "analysis/features/baseline_rises.h"

#include <cmath>
#include <limits>

#include "analysis/layout/layout_model.h"

namespace {

using nsPDFData::CTextLine;
using nsPDFData::CTextWord;

float EstimatedBaseline(const CTextWord& word) { return word.box.y + kBaselineShare * word.box.height; }

}  // namespace

void SetBaselineRises(CTextLine& line) {
  // A word alone on its line is that line's main word: it can be neither
  // raised nor lowered against itself. Most lines of dense pages hold one
  // word, and this pass is the only one to read a word's size, in a line of
  // the word that nothing else of the walk needs.
  if (line.words.size() < 2) return;
  // The main word (the first of the largest size) and the smallest positive
  // size: a line where no positive size is small enough to be raised or
  // lowered against the main one is left without a second walk.
  const CTextWord* main = nullptr;
  float smallest = std::numeric_limits<float>::infinity();
  for (const CTextWord* word : line.words) {
    if (word == nullptr) continue;
    const float own = word->attributes.size;
    if (main == nullptr || own > main->attributes.size) main = word;
    if (own > 0 && own < smallest) smallest = own;
  }
  if (main == nullptr) return;
  const float size = main->attributes.size;
  if (!(smallest <= kRaisedSizeShare * size)) return;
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
