#include "capture/extraction/baseline_rises.h"

#include <cmath>
#include <limits>

namespace {

using nsPDFData::CTextLine;
using nsPDFData::CTextWord;

float EstimatedBaseline(const CTextWord& word) { return word.box.y + kBaselineShare * word.box.height; }

}  // namespace

void SetBaselineRises(CTextLine& line) {
  // A word alone on its line is that line's main word: it can be neither
  // raised nor lowered against itself. Most lines of dense pages hold one
  // word.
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
