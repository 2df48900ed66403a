/*
 * Measures word texts and blank widths and keeps them in the word's own fields, so each word asks
 * once; the asks go through MeasureMemo, so equal texts in one font share an answer while a memo
 * is open. A line's measured height is its tallest word's, and a blank width may be copied from a
 * word in the same font.
 */
#include "analysis/layout/measured_sizes.h"

#include <algorithm>

#include "analysis/layout/layout_model.h"
#include "analysis/layout/measure_memo.h"

using nsPDFData::CTextLine;
using nsPDFData::CTextWord;

namespace {

MeasuredSize MeasureCached(const CTextWord& word, const std::u16string& text,
                           TextMeasureCallback measure, float& cachedWidth, float& cachedHeight) {
  // A width above 0 marks a kept answer; a failed measure keeps nothing, and a width of 0 or less
  // is kept yet asked again.
  if (cachedWidth > 0) return {cachedWidth, cachedHeight};
  float width = 0;
  float height = 0;
  if (!MeasureMemo::Measure(measure, text, word.attributes, width, height)) {
    return {};
  }
  cachedWidth = width;
  cachedHeight = height;
  return {width, height};
}

}  // namespace

MeasuredSize MeasureAndCacheWordSize(CTextWord& word, TextMeasureCallback measure) {
  return MeasureCached(word, word.text, measure, word.measuredWidth, word.measuredHeight);
}

float MeasureAndCacheBlankWidth(CTextWord& word, TextMeasureCallback measure) {
  static const std::u16string kBlank = u" ";
  float height = 0;  // a blank's height is not kept
  return MeasureCached(word, kBlank, measure, word.blankWidth, height).width;
}

float MeasuredBlankWidthLike(CTextWord& word, const CTextWord* sameFontWord, TextMeasureCallback measure) {
  if (word.blankWidth > 0 || measure == nullptr || sameFontWord == nullptr ||
      !(sameFontWord->blankWidth > 0))
    return MeasuredBlankWidth(word, measure);
  // These four are what the memo's measure reads, so an equal set gives an equal blank.
  const TextAttributes& a = word.attributes;
  const TextAttributes& b = sameFontWord->attributes;
  if (a.size != b.size || a.bold != b.bold || a.italic != b.italic || !(a.fontFamily == b.fontFamily))
    return MeasuredBlankWidth(word, measure);
  word.blankWidth = sameFontWord->blankWidth;
  return word.blankWidth;
}

float LineMeasuredHeight(CTextLine& line, TextMeasureCallback measure) {
  if (analysis::IsTableLine(&line)) return line.box.height;
  // The first word's height seeds the maximum, so a line whose heights are all negative keeps the
  // largest of them.
  if (line.words.empty()) return -1;
  float largest = 0;
  bool first = true;
  for (CTextWord* word : line.words) {
    const float height = MeasuredWordSize(*word, measure).height;
    largest = first ? height : std::max(largest, height);
    first = false;
  }
  return largest;
}
