/*
 * Turns the text rows of a table area into grid lines. Each row's column gaps are intersected down
 * to the bands of x that are empty in every row. Each pair of neighbouring rows gets one
 * horizontal separator, either snapped to an existing boundary or added as a new grid line. New
 * cuts enter `rowBoundaries` at their sorted place, so later pairs can snap to them.
 */
#include "analysis/text_tables/separators.h"

#include <algorithm>
#include <cmath>

#include "analysis/grid/table_grid.h"
#include "analysis/layout/layout_model.h"
#include "analysis/text_tables/rows.h"
#include "model/geometry.h"

using analysis::AsLine;
using nsPDFData::CTextLine;

namespace {

// All column gaps sit at y 1 with height 1, so when they are intersected only the width decides.
FloatRect ColumnGap(float from, float to) { return FloatRect{from, 1, to - from, 1}; }

}  // namespace

GapList RowColumnGaps(const CTextLine& row, const FloatRect& area) {
  GapList gaps;
  const CTextLine* previous = nullptr;
  for (const auto& child : row.children) {
    const CTextLine* piece = AsLine(child.get());
    if (piece == nullptr) continue;
    if (previous == nullptr) {
      // The outer gaps reach 1000 past the area, so that intersecting them with the area's band
      // clips them at its edges: pieces 10–30 and 50–90 in area 0–100 leave 0–10, 30–50 and
      // 90–100.
      gaps.push_back(ColumnGap(area.x - 1000, piece->box.x));
    } else if (previous->box.Right() < piece->box.x) {
      gaps.push_back(ColumnGap(previous->box.Right(), piece->box.x));
    }
    previous = piece;
  }
  if (previous != nullptr) gaps.push_back(ColumnGap(previous->box.Right(), area.Right() + 1000));
  return gaps;
}

GapList SharedColumnGaps(const std::vector<GapList>& rowGaps, const FloatRect& area) {
  GapList shared{FloatRect{area.x, 1, area.width, 1}};
  for (const GapList& gaps : rowGaps) {
    IntersectGapsByWidth(shared, gaps);
    if (shared.empty()) break;
  }
  return shared;
}

RowPair MakeRowPair(const CTextLine& upper, const CTextLine& lower) {
  return RowPair{upper.box, lower.box, RowFirstLineHeight(lower)};
}

void NormaliseGridLinesAt(TableRegion& region, bool rows, float position) {
  auto& lines = rows ? region.horizontalGridLines : region.verticalGridLines;
  const auto near = [&](const GraphicElement& line) {
    return std::fabs((rows ? line.rect.y : line.rect.x) - position) < 4;
  };
  GraphicElement* kept = nullptr;
  for (const auto& line : lines) {
    if (!near(*line)) continue;
    // A line that IsRegionBorder accepts replaces a plain first match, so a border line is the one
    // that survives.
    if (kept == nullptr || (IsRegionBorder(region, line.get()) && !IsRegionBorder(region, kept)))
      kept = line.get();
  }
  if (kept == nullptr) return;
  const FloatRect& area = region.rect;
  kept->rect = rows ? FloatRect{area.x, position, area.width, 1} : FloatRect{position, area.y, 1, area.height};
  kept->capturedExtent = kept->rect;
  kept->horizontal = rows;
  std::erase_if(lines, [&](const auto& line) { return line.get() != kept && near(*line); });
}

float PlaceRowSeparator(TableRegion& region, const RowPair& pair, std::vector<float>& rowBoundaries) {
  const float lo = pair.upper.y + pair.upper.height / 1.5f;
  const float hi = pair.lower.y + pair.lowerFirstLineHeight / 3;
  for (float y : rowBoundaries) {
    // Boundaries are scanned in ascending order, so the smallest y inside the window wins; upper y
    // 20 with height 30 and lower y 58 with a first line of 12 give the window 40 to 62.
    if (lo < y && y < hi) {
      NormaliseGridLinesAt(region, true, y);
      return y;
    }
  }
  const float a = pair.upper.Bottom();
  const float b = pair.lower.y;
  // The midpoint holds whether the rows are apart or overlap: a bottom of 50 and a top of 58 give
  // 54, and a bottom of 60 and a top of 56 give 58.
  const float cut = std::min(a, b) + std::fabs(a - b) / 2;
  rowBoundaries.insert(std::upper_bound(rowBoundaries.begin(), rowBoundaries.end(), cut), cut);
  const FloatRect& area = region.rect;
  region.horizontalGridLines.push_back(MakeGridLine(area.x, cut, area.width, 1));
  SortHorizontalGridLines(region);
  return cut;
}
