#pragma once
// The rows and pieces of a table area's text, as the text-driven table
// methods see it. The area's text copies (text_copies.h) become rows:
// blocks whose boxes share some height are one row; within a row, the
// paragraphs (pieces) that share some width are one piece, one column's
// text within the row. Rows are then cut where every piece of the row has a
// vertical gap at the same height.
#include "analysis/grid/text_copies.h"
#include "platform/text_measure.h"

// Sorts the items by top and merges each into the row before it when their
// boxes overlap vertically (by any positive height).
void MergeTextRows(TextCopies& rows);

// In every row: the pieces sorted by left, pieces overlapping horizontally
// merged (their lines sorted by top), the row's box recomputed.
void MergeRowPieces(TextCopies& rows);

// Cuts rows of two or more pieces at the vertical gaps all their pieces
// share: between two lines of a piece there is a gap unless they overlap
// and fit within 0.8 of their measured heights, or (with
// `byWordOrder`) the second continues the first's words; a gap is the space
// between them, or 2 high at its middle when they are at most 2 apart or
// overlap. Rows without pieces are dropped.
void DeriveRowSeparators(TextCopies& rows, TextMeasureCallback measure, bool byWordOrder);

// The height of the first line of the row's first piece that has lines;
// the row's own height when none has.
float RowFirstLineHeight(const nsPDFData::CTextLine& row);

// Gap lists: `list` becomes the intersections of each of its gaps with each
// of `other`'s, in that order, that keep a positive height (ByHeight) or
// width (ByWidth).
void IntersectGapsByHeight(std::vector<FloatRect>& list, const std::vector<FloatRect>& other);
void IntersectGapsByWidth(std::vector<FloatRect>& list, const std::vector<FloatRect>& other);
