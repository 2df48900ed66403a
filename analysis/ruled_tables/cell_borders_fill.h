#pragma once
// The look of a table cell: its four borders from the page's ruling lines
// under the table area, and its fill from the colour grid of the page's
// filled rectangles. Filled rectangles under a cell's fill are marked
// consumed so that the pruning takes them off the page's drawings.
#include <cstddef>
#include <limits>
#include <vector>

#include "analysis/ruled_tables/fill_colour_grid.h"
#include "model/graphic_records.h"
#include "model/model_types.h"
#include "model/page_model.h"
#include "model/table_region.h"

// Borders: the area's page lines within 3 of each side of the cell that
// reach across the side's middle; each gives its dash class and width, and
// its colour when stroked (the piece of a joined line lying at the middle,
// PickLinePieceAtX/Y). Fill, when the grid exists: the inside of the cell,
// inset by the border widths + 4, must hold one colour index throughout;
// that colour becomes the fill unless it is near white (every channel 250
// or more), and the shapes meeting the cell are marked consumed either way.
// A word of the cell highlighted in the fill's own colour loses its
// highlight: that shape was a piece of the cell's background.
// `shapes` are the page's filled rectangles sorted by top.
void ApplyCellBordersAndFill(const nsPDFData::CLogicTable& table, LogicTableCell& cell,
                             const TableRegion& region, const std::vector<GraphicGroup*>& shapes,
                             const FillColourGrid& grid);

// How far the region's page lines reach across their axis, for the cells
// of one table: for each line of a list (sorted by position), the farthest
// far edge (position + extent) of the lines up to it, a far edge that is
// not a number counting as endless. The search for a cell's side lines
// passes over every line whose far edge ends before the cell's near side;
// those leading lines are found by halving, or from the last answer on,
// instead of from the first line. It holds while the region's page line
// lists do not change.
class RegionLineReach {
 public:
  explicit RegionLineReach(const TableRegion& region);

  // The index of the first line of the list that may lie on a side at
  // `low` or beyond: all lines before it end before `low` - 3.
  // The cells of a row ask with the same top one after another, and with
  // lefts that grow along the row; the rows come top to bottom. The last
  // answer of each list is kept: the same side gets it again, a side
  // further on is looked for from it on (the reach never falls), any other
  // by halving.
  std::size_t FirstHorizontalFrom(float low) const {
    return low == lastHorizontal_.low ? lastHorizontal_.first : FirstFrom(horizontal_, low, lastHorizontal_);
  }
  std::size_t FirstVerticalFrom(float low) const {
    return low == lastVertical_.low ? lastVertical_.first : FirstFrom(vertical_, low, lastVertical_);
  }

  // PickLinePieceAtY for a vertical line of the region. Neighbouring cells
  // of a row read the side they share one after the other (the right side
  // of one, the left of the next, at the same height): the last answer is
  // kept for the next question.
  const GraphicElement& VerticalPieceAt(const GraphicElement& line, float y) const;

 private:
  // A list's last question and its answer; the side is not a number until
  // the first question, so that it matches no side.
  struct LastAnswer {
    float low = std::numeric_limits<float>::quiet_NaN();
    std::size_t first = 0;
  };

  // The answer for a side other than the last one, kept as the last.
  static std::size_t FirstFrom(const std::vector<float>& reach, float low, LastAnswer& last);

  std::vector<float> horizontal_;
  std::vector<float> vertical_;
  mutable LastAnswer lastHorizontal_;
  mutable LastAnswer lastVertical_;
  mutable const GraphicElement* lastVerticalLine_ = nullptr;
  mutable float lastVerticalY_ = std::numeric_limits<float>::quiet_NaN();
  mutable const GraphicElement* lastVerticalPiece_ = nullptr;
};

// The same for one cell whose place on the page (CellRect) is `rect`, of a
// table whose region's line reach is `reach`.
void ApplyCellBordersAndFill(const FloatRect& rect, LogicTableCell& cell, const TableRegion& region,
                             const RegionLineReach& reach, const std::vector<GraphicGroup*>& shapes,
                             const FillColourGrid& grid);

// The element a border is read from at `y` (a vertical line) or `x` (a
// horizontal one): the line itself, or the joined piece whose extent holds
// the position, preferring a wider then a later-drawn piece.
const GraphicElement& PickLinePieceAtY(const GraphicElement& line, float y);
const GraphicElement& PickLinePieceAtX(const GraphicElement& line, float x);
