/*
 * Each gap between neighbouring words is turned into a blank count: a measured blank, scaled by
 * the ratio of the words' page widths to their measured widths, becomes page units, and BlankCount
 * turns the gap into blanks. Counts of four or more become tab stops. Narrower gaps are closed by
 * widening both words. The page room and the output room are then compared to flag the line for
 * scaling.
 */
#include "analysis/layout/line_blanks.h"

#include <algorithm>
#include <cmath>

#include "analysis/layout/measured_sizes.h"

using nsPDFData::CTextLine;
using nsPDFData::CTextWord;

int BlankCount(float units) {
  if (!std::isfinite(units)) return 0;
  const float whole = std::trunc(units);
  // Finite, so clamping is what fmin and fmax would do, without their calls.
  int n = static_cast<int>(std::clamp(whole, -1e6f, 1e6f));
  // Example: 2.75 units give whole 2 and fraction 75 over 70, so 3 blanks; 0.5 units give 0,
  // raised to 1 below.
  if (static_cast<int>((units - whole) * 100) > 70) ++n;
  if (n == 0 && units > 0.3f) n = 1;
  return n;
}

float ComputeLineBlanks(TextMeasureCallback measure, CTextLine& line, bool& hasTab, float tabOrigin,
                        FontList& fonts) {
  nsPDFData::WordList& words = line.words;
  if (words.empty()) return 0;
  float widths = 0;
  float measured = 0;
  bool uniform = true;
  const TextAttributes& first = words.front()->attributes;
  for (CTextWord* word : words) {
    widths += word->box.width;
    measured += MeasuredWordSize(*word, measure).width;
    uniform = uniform && word->attributes.fontFamily == first.fontFamily &&
              word->attributes.size == first.size;
  }
  line.uniformFont = uniform;
  if (!(measured > 0)) {
    line.needsScaling = false;
    return 0;
  }
  // Page width per unit of measured width; the measured blank times this is a blank's width on the
  // page.
  const float ratio = widths / measured;
  float blankTotal = 0;
  float gapTotal = 0;
  for (std::size_t i = 0; i + 1 < words.size(); ++i) {
    CTextWord& word = *words[i];
    CTextWord& next = *words[i + 1];
    const float gap = next.box.x - word.box.Right();
    const float blank = MeasuredBlankWidthLike(word, i > 0 ? words[i - 1] : nullptr, measure);
    const float unit = blank * ratio;
    // An overlap of at least one blank gives a negative count and becomes 0 blanks.
    const int n = unit > 0 ? BlankCount(gap / unit) : 0;
    if (n < 0) {
      word.blanksAfter = 0;
    } else if (n >= 4) {
      word.blanksAfter = -1;
      word.tabPosition = next.box.x - tabOrigin;
      hasTab = true;
    } else if (n >= 1) {
      word.blanksAfter = n;
      blankTotal += static_cast<float>(n) * blank;
      gapTotal += gap;
    } else {
      // The words touch at the middle of their gap (or overlap).
      word.blanksAfter = 0;
      word.box.width += gap / 2;
      next.box.x -= gap / 2;
      next.box.width += gap / 2;
      // The closed gap now belongs to the words' widths, so the page room still includes it.
      widths += gap;
    }
  }
  const float filled = gapTotal + widths - 0.35f;
  const float text = measured + blankTotal;
  const float over = filled - text;
  // Flagged when the rooms differ by more than 30% of the output room: filled 140 against text 100
  // is flagged, 130 is not.
  line.needsScaling = over > 0 ? over - 0.3f * text > 0 : over + 0.3f * text < 0;
  if (line.needsScaling && uniform) RecordFont(*words.front(), fonts);
  return filled / text;
}
