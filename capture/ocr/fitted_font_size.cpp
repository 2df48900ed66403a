/*
 * Fits recognised words to their boxes by measuring their text through the given callback, one
 * whole point at a time. SetWordsInPrintFont walks the page's text objects. SetInPrintFont
 * descends into a line's children before handling the line's own words. FitFontSizeToWidth runs
 * the search, and MeasureAt makes each single measurement.
 */
#include "capture/ocr/fitted_font_size.h"

#include <cmath>

using nsPDFData::CTextBase;
using nsPDFData::CTextLine;
using nsPDFData::CTextWord;

namespace {

// Sizes outside which the search gives up and keeps the word's own size.
constexpr float kSmallestFittedSize = 6;
constexpr float kLargestFittedSize = 72;
// Beyond this a float no longer steps by whole points, and the search would
// not end.
constexpr float kLargestSearchStart = 1e6f;

// ok false means the callback failed, and width is then meaningless.
struct Measured {
  bool ok = false;
  float width = 0;
};

Measured MeasureAt(const CTextWord& word, float size, TextMeasureCallback measure) {
  float width = 0;
  float height = 0;
  const bool ok = measure(word.text, word.attributes.fontFamily, size, word.attributes.bold,
                          word.attributes.italic, width, height);
  return Measured{ok, width};
}

void SetInPrintFont(CTextBase& object, TextMeasureCallback measure) {
  auto* line = dynamic_cast<CTextLine*>(&object);
  // Objects that are not CTextLine are left as they are.
  if (line == nullptr) return;
  for (auto& child : line->children) SetInPrintFont(*child, measure);
  for (CTextWord* word : line->words) {
    // The family is set before fitting, so the search measures the text in the print family.
    word->attributes.fontFamily = kOcrPrintFamily;
    const float size = FitFontSizeToWidth(*word, measure);
    // A result of -1 (no measurement) keeps the word's current size.
    if (size > 0) word->attributes.size = size;
  }
}

}  // namespace

float FitFontSizeToWidth(const CTextWord& word, TextMeasureCallback measure) {
  const float initial = word.attributes.size;
  if (measure == nullptr || !std::isfinite(initial) || std::fabs(initial) > kLargestSearchStart)
    return -1;
  const float target = word.box.width;
  const Measured first = MeasureAt(word, initial, measure);
  if (!first.ok) return -1;
  float size = initial;
  // Example: target 100, width 110 at 12 points, 95 at 11, so the search returns 11.
  if (first.width > target) {
    while (true) {
      const Measured trial = MeasureAt(word, size - 1, measure);
      if (!trial.ok) return size;
      if (trial.width < target) return size - 1;
      size -= 1;
      // The floor is tested before the equality test, so an exact fit below 6 points still gives
      // back the initial size.
      if (size < kSmallestFittedSize) return initial;
      if (trial.width == target) return size;
    }
  }
  // Example: target 100, width 80 at 10 points, 90 at 11, 105 at 12, so the search returns 11.
  if (first.width < target) {
    while (true) {
      const Measured trial = MeasureAt(word, size + 1, measure);
      if (!trial.ok || trial.width > target) return size;
      size += 1;
      if (size > kLargestFittedSize) return initial;
      if (trial.width == target) return size;
    }
  }
  return initial;
}

void SetWordsInPrintFont(nsPDFData::CTextPage& page, TextMeasureCallback measure) {
  for (auto& object : page.textObjects) SetInPrintFont(*object, measure);
}
