#pragma once
// What the two text-driven table methods share: the column gaps of a row
// (bands of x without text), the gaps all rows share, and the row
// separators placed between two rows, at an existing grid line when one
// lies between them.
#include <vector>

#include "model/page_model.h"
#include "model/table_region.h"

using GapList = std::vector<FloatRect>;

// Two neighbouring rows that a separator is to part: the upper row's box,
// and the lower row's box with the height of its first line.
struct RowPair {
  FloatRect upper;
  FloatRect lower;
  float lowerFirstLineHeight = 0;
};

// The horizontal gaps of a row (y 1, height 1): from 1000 left of the area
// to its first piece, between pieces that do not touch, from its last
// piece to 1000 right of the area.
GapList RowColumnGaps(const nsPDFData::CTextLine& row, const FloatRect& area);

// The gaps every row shares, starting from the area's own width; empty as
// soon as one row leaves none.
GapList SharedColumnGaps(const std::vector<GapList>& rowGaps, const FloatRect& area);

// The row pair of two rows.
RowPair MakeRowPair(const nsPDFData::CTextLine& upper, const nsPDFData::CTextLine& lower);

// Places the separator between the pair's rows and returns its y: an
// existing row boundary strictly between the upper row's y + 2/3 of its
// height and the lower row's y + 1/3 of its first line (the grid lines
// within 4 of it become one full-width separator there), otherwise a new
// full-width separator halfway between the upper row's bottom and the
// lower row's top, whose y joins `rowBoundaries`.
float PlaceRowSeparator(TableRegion& region, const RowPair& pair, std::vector<float>& rowBoundaries);

// Makes the region's grid lines of one list lying within 4 of `position`
// one separator there across the whole area (full width for rows, full
// height for columns): the first of them (or a border line among them,
// which the region still records) is kept and reset, the others are
// destroyed.
void NormaliseGridLinesAt(TableRegion& region, bool rows, float position);
