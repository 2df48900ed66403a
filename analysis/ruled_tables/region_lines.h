#pragma once
// The lines of one table area against the page's ruling lines: the grid
// lines of an area the user drew, the page lines lying under an area, and
// the marks that tell the pruning which parts of the page lines a table
// took.
#include "analysis/ruled_tables/ruling_lines.h"
#include "model/graphic_records.h"
#include "model/table_region.h"

// Gives a region with empty grid lists its four 1-unit border lines and a
// grid line for each page line inside it (within 3), or for the part of a
// page line that crosses one of its sides; lines within 4 of a side are
// left to the border. The lists come out in page-list order between the
// borders, not sorted.
void BuildRegionLinesFromPage(TableRegion& region, const RulingLineList& pageHorizontal,
                              const RulingLineList& pageVertical);

// Fills the region's page line lists with the page lines that meet its
// rectangle or lie less than 4 from it (horizontal lines by y, vertical
// ones by x). The references are not owned.
void CollectRegionSourceLines(TableRegion& region, const RulingLineList& pageHorizontal,
                              const RulingLineList& pageVertical);

// Marks what of the line (and, first, of each of its joined pieces) lies
// under the region's rectangle along the line's axis: the used flag when
// neither end reaches 4 beyond the rectangle, otherwise the covered part
// as a span.
void MarkLineCoveredByTable(GraphicElement& line, const FloatRect& region);

// Adds [start, end] to the line's sorted covered spans, merging it with the
// spans it meets or comes within 4 of.
void AddCoveredSpan(GraphicElement& line, float start, float end);
