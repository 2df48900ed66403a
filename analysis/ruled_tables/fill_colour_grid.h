#pragma once
// The fill colours under a page's table cells. The page's filled
// rectangles are painted once, in drawing order, each square of the page
// (one unit a side) taking the index of the colour painted last there (0
// for none); a cell then asks for the one colour over its inside. The
// squares are kept as runs: the page is cut into bands of rows between the
// rectangles' top and bottom edges, and each band into runs of squares of
// one colour, so that the cost follows the rectangles, not the page's
// area. The grid covers the part of the page the rectangles reach, at most
// kMaxCells squares (a page of absurd size gets no grid and so no fills),
// and holds any number of colours.
#include <array>
#include <cstddef>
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

  bool Exists() const { return exists_; }

  // The colour index at the unit square (x, y) of the page: 0 when nothing
  // was painted there or the square lies outside the grid.
  uint32_t IndexAt(long long x, long long y) const;

  // The one colour index painted over every square from (x0, y0) up to but
  // not including (x1, y1): 0 when there is no square, or one of them is
  // unpainted or outside the grid, or two colours share them.
  uint32_t UniformIndex(long long x0, long long y0, long long x1, long long y1) const;

  // The colour of a 1-based index (red, green, blue and alpha, 0 to 255).
  const RgbaColour& Colour(uint32_t index) const { return colours_[index - 1]; }

 private:
  // Squares [x0, x1) of a band's rows painted with one colour.
  struct Run {
    long long x0 = 0;
    long long x1 = 0;
    uint32_t index = 0;
  };
  // Rows [y0, y1), all painted alike: runs [firstRun, endRun) of runs_, in
  // order of x, apart from one another or of different colours.
  struct Band {
    long long y0 = 0;
    long long y1 = 0;
    std::size_t firstRun = 0;
    std::size_t endRun = 0;
  };

  using ColourKey = std::array<double, 4>;

  uint32_t ColourIndex(const GraphicGroup& shape);
  // The band holding row y, or null.
  const Band* BandAt(long long y) const;
  // The run of `band` holding square x, or null.
  const Run* RunAt(const Band& band, long long x) const;

  bool exists_ = false;
  std::vector<Band> bands_;  // in order of y, apart from one another
  std::vector<Run> runs_;
  std::vector<RgbaColour> colours_;
  std::map<ColourKey, uint32_t> indexOfColour_;  // equal colours share an index
};
