#pragma once
// DrawingML tables of the PPTX writer: a table of the page model becomes
// one a:tbl element with a fixed table style, one grid column per table
// column, one row per table row at its height and one a:tc per grid
// position. A cell covering several positions is written on each: its
// first position carries the span and the content, the others the merge
// marks and an empty paragraph; every position carries the cell's zero
// margins, four border lines and fill. No white space stands between the
// elements.
//
// Damaged tables never give a broken slide: a cell outside the grid is left
// out; when two cells claim one position the one placed first keeps it;
// every row of the grid is written at the height of its boundaries, and a
// position no cell covers holds an empty cell, so that every row has as
// many cells as the grid has columns. An empty position's paragraph is
// sized to fit its row, which would otherwise grow to a default line.
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/page_model.h"

namespace pptx {

class PptxTableBuffer {
 public:
  // A grid of one row per pair of neighbouring row boundaries (top to
  // bottom) by `columns` positions (a negative count is 0).
  PptxTableBuffer(std::span<const float> rowBoundaries, int columns);

  // Places the cell on every grid position it covers that is still free,
  // with `content` (its paragraphs) at its first position. A cell whose
  // rows or columns lie outside the grid is not placed.
  void PlaceCell(const LogicTableCell& cell, std::u16string_view content);

  // The whole a:tbl element, grid columns taking their widths from
  // `columnBoundaries`.
  std::u16string WriteTable(std::span<const float> columnBoundaries) const;

  int rows() const { return static_cast<int>(rowHeights_.size()); }
  int columns() const { return columns_; }

 private:
  // The height of 1-based `row`.
  float RowHeight(int row) const;

  std::vector<float> rowHeights_;
  int columns_;
  // The a:tc of each claimed position, keyed by (row - 1) x columns +
  // (column - 1); a sparse grid costs only its cells.
  std::map<long long, std::u16string> slots_;
};

// " rowSpan="n"" at the first row of a cell spanning rows, else
// " vMerge="1""; ColumnSpanAttribute the same with gridSpan and hMerge.
std::u16string RowSpanAttribute(int span, bool first);
std::u16string ColumnSpanAttribute(int span, bool first);

// The inner markup of one a:tc: the text body holding the paragraphs, then
// the properties: zero margins, the left, right, top and bottom lines, the
// fill.
std::u16string WriteCellBody(std::u16string_view paragraphs, const CellBorders& borders,
                             const RgbaColour& fill);

// One border line (a:lnL, a:lnR, a:lnT or a:lnB) of the width, dash class
// and colour; empty when the colour's alpha is 0.
std::u16string WriteCellBorderLine(std::u16string_view name, float width, int dashClass,
                                   const RgbaColour& colour);

// The cell's solid fill; empty when its alpha is 0 or every channel is above
// 225 (fills that near white are not written).
std::u16string WriteCellFill(const RgbaColour& fill);

// The table properties naming the fixed table style, and the grid.
std::u16string WriteTableProperties();
std::u16string WriteTableGrid(std::span<const float> columnBoundaries);

}  // namespace pptx
