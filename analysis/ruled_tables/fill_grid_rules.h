#pragma once
// Ruling lines from shaded cells: tables drawn as coloured cell rectangles
// with no stroked borders between them (or only tiny stubs at the corners),
// where the edges of the cells are what separates the columns and rows.
#include <memory>
#include <vector>

#include "analysis/ruled_tables/ruling_lines.h"

// Appends to `horizontal` and `vertical` the edges of the page's coloured
// rectangles where those rectangles form a grid of cells. The fills are
// grouped into bands (fills that overlap across the cut direction: rows for
// the vertical edges, columns for the horizontal ones). In a band, a fill
// edge no other fill of the band crosses is a cut; cuts within a gutter of
// 4 of each other are one. A band with at least three cuts is a grid band;
// only cuts that a second grid band repeats (within 1.5) count, and a band
// keeps them only when at least three remain; at least two such bands are
// needed, so a lone shaded band or highlight gives nothing. The lines are
// the fills' own side segments (unstroked, so they bound cells but draw no
// border), left out where a line already in the list lies within 3 of
// them (a drawn rule keeps its look as the border). The last piece of a
// cut in one band is lengthened to the same cut in the next band when the
// gap between them is at most twice the taller band, so the columns of a
// table shaded on every other row carry through its white rows. The two
// ends of each such line are then lengthened through unshaded cells (a
// white header row, a white last row) to the nearest ruling line across
// it within three times the end band's length, where no fill lies in the
// way. A table shaded on every other row that begins or ends on a white
// row no rule closes has its column lines lengthened one white row's
// height through that row when the page's words there (their boxes, asked
// of `words` the first time such an end is found) read as a row of it:
// inside the row's height, none across a column line, two columns or more
// filled. Lines are prepared as CollectRulingLines prepares them and are
// left unsorted. A page of more than 5000 such rectangles (a drawing, a
// chart) gives none.
void CollectFillGridEdges(const std::vector<std::unique_ptr<GraphicGroup>>& groups,
                          RulingLineList& horizontal, RulingLineList& vertical, float pageWidth,
                          float pageHeight, const WordBoxesSource& words);
