#pragma once
// The blanks between the words of a line as the word-processing flow writes
// them: each gap between two words becomes 1 to 3 blanks of the word's
// font, a tab stop when it is 4 blanks or wider, or nothing (the two words
// are made to touch) when it is narrower than a third of a blank.
#include "analysis/layout/spacing_fit.h"
#include "model/page_model.h"
#include "platform/text_measure.h"

// Sets every word's blanks after (and tab position, relative to
// `tabOrigin`), the line's uniform-font flag and its needs-scaling flag
// (recording the font of a uniform line that needs it), and returns the
// line's width ratio: the room its words and counted gaps take on the page
// over the room their text and blanks take in the output font. `hasTab`
// becomes true when a tab stop was set. A line whose text measures nothing
// keeps its blanks and gives 0.
float ComputeLineBlanks(TextMeasureCallback measure, nsPDFData::CTextLine& line, bool& hasTab,
                        float tabOrigin, FontList& fonts);

// The number of blanks a gap of `units` blank widths makes: its whole
// part, plus one when its fraction exceeds 0.70; 1 for a gap over 0.3 of
// a blank.
int BlankCount(float units);
