#pragma once
// Tables ruled with horizontal rules alone: a stack of rules of the same
// length, one under the header and one between each two rows, with no
// vertical line anywhere near. The rules make the rows (a cell wrapping over
// several lines stays one cell), the header line just above the top rule
// joins the table, and the columns are the gutters that every line of the
// table leaves free.
#include <vector>

#include "analysis/ruling_line_clusters.h"
#include "analysis/ruling_lines.h"
#include "model/page_model.h"

// Appends a table area for each stack of three or more horizontal rules
// (of `horizontal`, 72 long or longer, outside `taken`) whose ends lie
// within 3 of each other, each within 200 below the one before, that no
// vertical line meets. The area runs from the header line ending at most 8
// above the top rule (when there is one) to the bottom rule; its grid lines
// are the rules and one column separator at the middle of each gutter at
// least half the median word height wide that no word of the area
// covers. Kept only with two gutters or more and words in two columns or
// more in every row.
void FindRuleStackRegions(const nsPDFData::CTextPage& page, const RulingLineList& horizontal,
                          const RulingLineList& vertical, const std::vector<FloatRect>& taken,
                          TableRegionList& regions);
