#pragma once
// The fill colours under a page's table cells. The page's filled
// rectangles are painted once, in drawing order, into a grid of one entry
// per unit square of the page, each entry the index of the colour painted
// last there (0 for none); a cell then only reads the entries of its
// inside. The grid covers the part of the page the rectangles reach, at
// most kMaxCells entries (a page of absurd size gets no grid and so no
// fills), and holds any number of colours.
#include <array>
#include <cstdint>
#include <map>
#include <vector>

#include "model/graphic_records.h"
#include "model/model_types.h"

class FillColourGrid {
 public:
  static constexpr std::size_t kMaxCells = std::size_t{1} << 23;

  // Paints `shapes` (filled four-sided rectangles) over a page of the given
  // size, sorting them by drawing number; they end up sorted by the top of
  // their box. No grid when there are no shapes or the painted part of the
  // page would exceed the cap.
  FillColourGrid(std::vector<GraphicGroup*>& shapes, float pageWidth, float pageHeight);

  bool Exists() const { return !cells_.empty(); }

  // The colour index at the unit square (x, y) of the page: 0 when nothing
  // was painted there or the square lies outside the grid.
  uint32_t IndexAt(long long x, long long y) const;

  // The colour of a 1-based index (red, green, blue and alpha, 0 to 255).
  const RgbaColour& Colour(uint32_t index) const { return colours_[index - 1]; }

 private:
  uint32_t ColourIndex(const GraphicGroup& shape);
  void Paint(long long x0, long long y0, long long x1, long long y1, uint32_t index,
             std::vector<uint32_t>& nextFree);

  using ColourKey = std::array<double, 4>;

  long long originX_ = 0;
  long long originY_ = 0;
  long long columns_ = 0;
  long long rows_ = 0;
  std::vector<uint32_t> cells_;
  std::vector<RgbaColour> colours_;
  std::map<ColourKey, uint32_t> indexOfColour_;  // equal colours share an index
};
