#pragma once
// Sizes of words and lines as the output fonts would print them, from the
// page's measure callback, cached in each word: used by the line re-spacing,
// the text-driven table separators and the word-processing flow.
#include "model/page_model.h"
#include "platform/text_measure.h"

struct MeasuredSize {
  float width = 0;
  float height = 0;
};

// The printed size of the word's text in its font. A cache whose width is
// more than 0 is trusted, and taken inline (the passes ask again and again
// for sizes they asked before); otherwise MeasureAndCacheWordSize has the
// callback measure (text, family, size, bold, italic), through the memo
// open for it on this thread if any (measure_memo.h), and caches the
// result. Without a callback, or when the callback fails, the size is 0 by
// 0 and nothing is cached.
MeasuredSize MeasureAndCacheWordSize(nsPDFData::CTextWord& word, TextMeasureCallback measure);
inline MeasuredSize MeasuredWordSize(nsPDFData::CTextWord& word, TextMeasureCallback measure) {
  if (word.measuredWidth > 0) return {word.measuredWidth, word.measuredHeight};
  return MeasureAndCacheWordSize(word, measure);
}

// The same for the width of one blank (U+0020) in the word's font, in the
// blank cache.
float MeasureAndCacheBlankWidth(nsPDFData::CTextWord& word, TextMeasureCallback measure);
inline float MeasuredBlankWidth(nsPDFData::CTextWord& word, TextMeasureCallback measure) {
  return word.blankWidth > 0 ? word.blankWidth : MeasureAndCacheBlankWidth(word, measure);
}

// The blank width of `word` as MeasuredBlankWidth gives it, but taken over
// from `sameFontWord` when that word's blank is cached and both words print
// in the same font (family, size, bold, italic: all the measure reads), so
// that the words of a line do not each measure the same blank.
float MeasuredBlankWidthLike(nsPDFData::CTextWord& word, const nsPDFData::CTextWord* sameFontWord,
                             TextMeasureCallback measure);

// A table line's box height; otherwise the largest measured height of the
// line's words, -1 when it has none.
float LineMeasuredHeight(nsPDFData::CTextLine& line, TextMeasureCallback measure);
