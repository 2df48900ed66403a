#pragma once
// DOCX writer B's line metrics. Writer B lays out every text line itself:
// it measures the line's words with the conversion's text measure, derives
// the height the line needs, the paragraph line spacing that keeps the line
// at its distance to the next one, the character scale that makes its text
// fit the width it had on the page, and how many blanks stand for the gap
// between two words.
//
// Failed measurements: when the measure reports failure for a word, the
// word's font family is replaced by a fallback family ("Times New Roman",
// then "Arial Unicode MS") and measured again; the replaced family stays in
// the page model, so that the word is later written in the font that was
// measured. The page belongs to the conversion that is writing it, so the
// change lasts only as long as that conversion's page. A blank that
// measures no width (a font size of 0 or less, a font without a blank) is
// a failed measurement too, never a divisor.
//
// Intermediate values are single precision where the layout's thresholds
// depend on it (see each function).
#include <optional>

#include "model/page_model.h"
#include "platform/text_measure.h"

namespace docx_b {

// The line spacing rules of a laid-out line's paragraph.
inline constexpr int kExactSpacing = 2;  // value in points
inline constexpr int kAutoSpacing = 3;   // value in twelfths of the line's height

// The smallest multiple of 1/20 strictly greater than x, for x >= 0: 11.25
// gives 11.3, 18 gives 18.05, 0 gives 0.05 (formed as (1 - trunc(-20 x)) / 20,
// without rounding error before the truncation).
float RoundUp20(float x);

// The largest measured height of the line's words in points; -1 for a line
// without words or whose words all fail. A table line gives its box height
// without measuring.
float MeasureLineHeight(nsPDFData::CTextLine& line, TextMeasureCallback measure);

// The largest font size among the line's own words; -1 without words.
float LargestFontSize(const nsPDFData::CTextLine& line);

// The character scale (percent, at most 100) that fits the line's words and
// blanks into its width plus four fifths of the free space up to
// `rightBound`. Nothing when a blank or a word cannot be measured, when the
// measured total is not positive, or when the line has no room at all
// before `rightBound` (then the line is written unscaled).
std::optional<int> ComputeLineScale(nsPDFData::CTextLine& line, float rightBound,
                                    TextMeasureCallback measure);

struct LineSpacing {
  int rule = kExactSpacing;
  float value = 0;   // points (exact) or twelfths of the height (auto)
  float bottom = 0;  // where the laid-out line ends, in points
};

// The spacing of the paragraph that carries the line, `height` being its
// measured height and `nextTop` the top of what follows it:
//  - a table: exact, the height; it ends at its box's bottom, plus 1 % of
//    its height outside a block of several columns (the spacer after it);
//  - a pitch (nextTop - top) at least the height: exact RoundUp20(height);
//  - a smaller pitch below 1.1 x the largest font size: auto, 12 x pitch /
//    height rounded up to the next twentieth (at least 1/20);
//  - otherwise exact RoundUp20(pitch).
LineSpacing ComputeLineSpacing(const nsPDFData::CTextLine& line, float nextTop, float height,
                               bool multiColumn);

// The width of one blank in the font of `word` for the gap that follows
// it: measured, with the fallback families when the measure fails, else
// 0.2 x the word's size; 0 when not even that is positive.
float GapBlankWidth(nsPDFData::CTextWord& word, TextMeasureCallback measure);

// The blanks a gap of `gap` points holds with blanks `blankWidth` wide:
// the whole blanks, or one for a gap of more than half a blank; one for any
// positive gap when the blank has no width. Never more than `cap` nor less
// than -cap (a negative gap gives 0 or less).
int GapBlankCount(float gap, float blankWidth, int cap);

}  // namespace docx_b
