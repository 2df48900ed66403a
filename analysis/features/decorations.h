#pragma once
// analysis/features/ holds what the analysis finds on a page besides its
// tables and layout: text decorations (this file), drawings turned into
// picture areas (picture_areas.h) and the page's links laid on its words and
// pictures (page_links.h). It sees analysis/layout/ and analysis/grid/.
//
// Text decorations: PDF files draw underlines, strike-throughs and
// highlights as graphics. This finds them among the page's graphic groups
// (free-standing strokes and filled four-sided shapes), lays them against
// the words and writes the result into each word's attributes. A group used
// this way is marked consumed, so that it is taken neither for a ruling line
// nor kept among the page's drawings.
#include <memory>
#include <vector>

#include "model/graphic_records.h"
#include "model/page_model.h"

// Appends to `strokes` each group of exactly one straight, stroked, visible
// element at least 3 wide; unless
// `noRectangles` is set, appends to `rectangles` each filled, visible,
// unclipped group that IsFourSidedRectangle accepts. The pointers are the
// page's (not owned).
void CollectDecorationShapes(nsPDFData::CTextPage& page, std::vector<GraphicGroup*>& strokes,
                             std::vector<GraphicGroup*>& rectangles, bool noRectangles);

// Sorts the page's text objects by top, then marks underlines and
// strike-throughs, and highlights unless `noHighlights` is set (the
// rectangles are sorted by top first).
//
// The passes below expect each paragraph's box to span its lines' x ranges
// (no line starts left of its paragraph or ends right of it), as the word
// builder makes them: a decoration that does not lie across a paragraph's
// box is taken to lie across none of its lines, which are then not read.
void ApplyTextDecorations(bool noHighlights, std::vector<GraphicGroup*>& rectangles,
                          nsPDFData::CTextPage& page, const std::vector<GraphicGroup*>& strokes);

// Strokes up to 5 high across at least 0.6 of a word's width: above 0.6 of
// its height from the top a strike-through (a second one makes it double),
// otherwise within 2 below its bottom an underline (single, dashed, or
// double for a second stroke, in the stroke's colour). A stroke with an end
// on a vertical rule (TouchesVerticalLine), or a piece of a run of strokes
// joined end to end on one line (gaps of at most 3) whose outer end does, is
// a table's rule and marks nothing, unless it lies as the underline of the words above it: below
// 0.6 of their height and within 2 under them, in their colour, covered by
// them over 0.9 of its length and reaching at most 3 beyond them (a link's
// underline ending on a column rule). Expects the text objects sorted by
// top.
void ApplyUnderlines(const std::vector<GraphicGroup*>& strokes, nsPDFData::CTextPage& page);

// Rectangles, in top order, behind words: more than 0.8 of the word's width
// covered, the word higher than 0.8 of the rectangle, and a fill with some
// channel below 240. Expects the text objects sorted by top.
void ApplyHighlights(const std::vector<GraphicGroup*>& rectangles, nsPDFData::CTextPage& page);

// A rectangle drawn as four (or five, with a closing segment) straight
// segments: opposite sides of equal length within 3, each side at most 3
// thick, the box at least 6 wide or high.
bool IsFourSidedRectangle(const GraphicGroup& group);

// Whether one end of the element meets a vertical rule of the page: an
// unfilled group of one straight, stroked, visible element, taller than 3
// and than it is wide, slanted between 80 and 100 degrees, reaching the
// element's y within 3, with its x within 3 of either end of the element.
bool TouchesVerticalLine(const std::vector<std::unique_ptr<GraphicGroup>>& groups,
                         const GraphicElement& element);
