#include "analysis/layout/measured_sizes.h"

#include <algorithm>

#include "analysis/layout/layout_model.h"
#include "analysis/layout/measure_memo.h"

using nsPDFData::CTextLine;
using nsPDFData::CTextWord;

namespace {

MeasuredSize MeasureCached(const CTextWord& word, const std::u16string& text,
                           TextMeasureCallback measure, float& cachedWidth, float& cachedHeight) {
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

MeasuredSize MeasuredWordSize(CTextWord& word, TextMeasureCallback measure) {
  return MeasureCached(word, word.text, measure, word.measuredWidth, word.measuredHeight);
}

MeasuredSize MeasuredBlankSize(CTextWord& word, TextMeasureCallback measure) {
  static const std::u16string kBlank = u" ";
  return MeasureCached(word, kBlank, measure, word.blankWidth, word.blankHeight);
}

MeasuredSize MeasuredBlankSizeLike(CTextWord& word, const CTextWord* sameFontWord,
                                   TextMeasureCallback measure) {
  if (word.blankWidth > 0 || measure == nullptr || sameFontWord == nullptr ||
      !(sameFontWord->blankWidth > 0))
    return MeasuredBlankSize(word, measure);
  const TextAttributes& a = word.attributes;
  const TextAttributes& b = sameFontWord->attributes;
  if (a.size != b.size || a.bold != b.bold || a.italic != b.italic || !(a.fontFamily == b.fontFamily))
    return MeasuredBlankSize(word, measure);
  word.blankWidth = sameFontWord->blankWidth;
  word.blankHeight = sameFontWord->blankHeight;
  return {word.blankWidth, word.blankHeight};
}

float LineMeasuredHeight(CTextLine& line, TextMeasureCallback measure) {
  if (analysis::IsTableLine(&line)) return line.box.height;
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
