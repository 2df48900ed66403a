#pragma once
// Settles the lines of every paragraph that overlap vertically: tables and
// much taller lines leave the flow, duplicates and near-duplicates merge,
// and runs of touching lines are re-spaced so that they follow each other
// without overlap, using the sizes the page's measure callback reports.
#include <vector>

#include "analysis/layout/line_merge.h"
#include "model/page_model.h"
#include "platform/text_measure.h"

// For every block: resolves the overlapping lines of each paragraph, then
// re-spaces each paragraph's runs of touching lines, then recomputes the
// block's box. With `settled`, each block is marked settled or not as that
// recompute left it.
void ResolveOverlappingLines(nsPDFData::CTextPage& page, SettledBlocks* settled = nullptr);

// Places the run's lines one below the other from `start` (0 when negative)
// to `end`, each as high as its measured height times the run's factor g =
// (end - start) / the sum of the measured heights; with room to spare (g >
// 1) the lines keep their measured heights and are spaced out. Every line
// keeps its measured height in its layout values. The run is left as it is
// when the measured heights add up to 0 or less or the factor is not
// positive (nothing to divide the room by, or no room).
void RelayoutLineRun(const std::vector<nsPDFData::CTextLine*>& run, float start, float end,
                     TextMeasureCallback measure);

// Moves every word of the line down by `shift` and makes it its measured
// height times `scale`, keeping its bottom at `bottom` or above. A table
// line has no words of its own and does not change.
void ShiftLineWords(nsPDFData::CTextLine& line, float shift, float scale, float bottom);
