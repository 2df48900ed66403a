#include "analysis/ruled_tables/chart_regions.h"

#include <algorithm>
#include <cmath>

#include "analysis/grid/table_grid.h"
#include "analysis/ruled_tables/table_filling.h"

using nsPDFData::CLogicTable;

namespace {

// A stroke is slanted when it runs this far both across and down.
constexpr float kChartSlant = 1;
// A filled shape this thin is a rule, not a bar.
constexpr float kChartRuleThickness = 2;
// An arrow head is a filled shape at most this wide and tall ...
constexpr float kChartArrowHeadSize = 15;
// ... whose edge lies this close to a grid edge.
constexpr float kChartArrowTouch = 1;
// A fill's side lies on a grid edge when it is this close to it.
constexpr float kChartFillOnEdge = 3;
// An edge lies inside a span when it is this far from both its ends.
constexpr float kChartInside = 1;

// The inner edges of the grid along one axis (its outer edges are the
// frame, which data may touch without crossing).
std::vector<float> InnerEdges(const std::vector<float>& edges) {
  if (edges.size() < 3) return {};
  return {edges.begin() + 1, edges.end() - 1};
}

bool EdgeInside(const std::vector<float>& edges, float from, float to) {
  if (from > to) std::swap(from, to);
  return std::any_of(edges.begin(), edges.end(), [&](float edge) {
    return edge > from + kChartInside && edge < to - kChartInside;
  });
}

bool EdgeTouches(const std::vector<float>& edges, float from, float to) {
  return std::any_of(edges.begin(), edges.end(), [&](float edge) {
    return std::fabs(edge - from) <= kChartArrowTouch || std::fabs(edge - to) <= kChartArrowTouch;
  });
}

// Whether `at` lies on one of the edges (a fill's side on a grid line).
bool OnEdge(const std::vector<float>& edges, float at) {
  return std::any_of(edges.begin(), edges.end(),
                     [&](float edge) { return std::fabs(edge - at) <= kChartFillOnEdge; });
}

bool Overlaps(const FloatRect& a, const FloatRect& b) {
  return a.x < b.Right() && b.x < a.Right() && a.y < b.Bottom() && b.y < a.Bottom();
}

bool Slanted(const GraphicElement& element) {
  return element.curve || (std::fabs(element.end.x - element.start.x) > kChartSlant &&
                           std::fabs(element.end.y - element.start.y) > kChartSlant);
}

// The marks of data that one path of the page draws across the grid.
int DataMarksOfPath(const GraphicGroup& group, const CLogicTable& table, const std::vector<float>& rows,
                    const std::vector<float>& columns) {
  const FloatRect& box = group.box;
  const bool filled = group.filled && group.fillAlpha > 0 && group.keep;
  if (filled && box.width > kChartRuleThickness && box.height > kChartRuleThickness) {
    const bool slanted = std::any_of(group.elements.begin(), group.elements.end(),
                                     [](const auto& element) { return Slanted(*element); });
    const bool arrowHead = slanted && box.width <= kChartArrowHeadSize && box.height <= kChartArrowHeadSize;
    if (arrowHead) {
      return EdgeTouches(table.columnBoundaries, box.x, box.Right()) ||
             EdgeTouches(table.rowBoundaries, box.y, box.Bottom());
    }
    // A fill of a cell or of a band of cells has its sides on the grid's
    // edges; a bar stands apart from them and rises through a gridline.
    const bool onGrid = OnEdge(table.columnBoundaries, box.x) && OnEdge(table.columnBoundaries, box.Right()) &&
                        OnEdge(table.rowBoundaries, box.y) && OnEdge(table.rowBoundaries, box.Bottom());
    const bool crosses = EdgeInside(rows, box.y, box.Bottom()) || EdgeInside(columns, box.x, box.Right());
    if (!onGrid && crosses) return 1;
  }
  int marks = 0;
  for (const auto& element : group.elements) {
    if (!Slanted(*element) || !element->stroked) continue;
    marks += EdgeInside(columns, element->start.x, element->end.x) ||
             EdgeInside(rows, element->start.y, element->end.y);
  }
  return marks;
}

}  // namespace

namespace {

// Whether two marks of data cross the grid's inner edges.
bool DataMarksCrossTheGrid(const CLogicTable& table, const nsPDFData::CTextPage& page) {
  const std::vector<float> rows = InnerEdges(table.rowBoundaries);
  const std::vector<float> columns = InnerEdges(table.columnBoundaries);
  int marks = 0;
  for (const auto& group : page.graphicGroups) {
    if (!Overlaps(group->box, table.box)) continue;
    marks += DataMarksOfPath(*group, table, rows, columns);
    if (marks >= 2) return true;
  }
  return false;
}

template <typename List>
bool GridDrawsAChartOver(const CLogicTable& table, const List& copies, const nsPDFData::CTextPage& page) {
  if (table.cells.size() < 4) return false;
  // Both tests only read: the marks, which few grids have, are looked for
  // first, and only a grid with them has its cells' text weighed.
  if (!DataMarksCrossTheGrid(table, page)) return false;
  // Half the cells holding text is enough to tell a table.
  std::size_t withText = 0;
  CopiesPassed passed;
  for (const auto& cell : table.cells) {
    withText += CellHasText(*cell, table, copies, passed) > 0;
    if (withText * 2 >= table.cells.size()) return false;
  }
  return true;
}

}  // namespace

bool GridDrawsAChart(const CLogicTable& table, const AreaBlocks& blocks, const nsPDFData::CTextPage& page) {
  return GridDrawsAChartOver(table, blocks, page);
}

bool GridDrawsAChart(const CLogicTable& table, const TextCopies& copies, const nsPDFData::CTextPage& page) {
  return GridDrawsAChartOver(table, copies, page);
}
