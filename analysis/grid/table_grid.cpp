#include "analysis/grid/table_grid.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "analysis/grid/dangling_lines.h"
#include "model/geometry.h"

using nsPDFData::CLogicTable;

namespace {

using GridLines = std::vector<std::unique_ptr<GraphicElement>>;

float Middle(const std::vector<float>& boundaries, int index) {
  const float lo = boundaries[static_cast<std::size_t>(index) - 1];
  const float hi = boundaries[static_cast<std::size_t>(index)];
  return lo + (hi - lo) * 0.5f;
}

float HorizontalPosition(const GraphicElement& line) { return line.rect.y; }
float VerticalPosition(const GraphicElement& line) { return line.rect.x; }

// The index of the first line of a list sorted along `position` that lies
// at `from` or beyond.
template <typename Position>
std::size_t FirstLineFrom(const GridLines& lines, float from, Position position) {
  return static_cast<std::size_t>(
      std::lower_bound(lines.begin(), lines.end(), from,
                       [&](const auto& line, float value) { return position(*line) < value; }) -
      lines.begin());
}

// The lines of a list sorted along `position` from `from` (the first at
// index `first`, see FirstLineFrom) to `to` (inclusive): none of them may
// cross the span (lo + 4, hi - 4) across the axis, and at least one must
// be there.
template <typename Position, typename Crosses>
bool SeparatedByNothing(const GridLines& lines, std::size_t first, float to, Position position,
                        Crosses crosses) {
  bool seen = false;
  for (std::size_t i = first; i < lines.size(); ++i) {
    if (position(*lines[i]) > to) break;
    if (crosses(*lines[i])) return false;
    seen = true;
  }
  return seen;
}

bool CrossesColumn(const GraphicElement& line, float xLeft, float xRight) {
  return line.rect.width > 6 && line.rect.x < xRight - 4 && line.rect.Right() > xLeft + 4;
}

bool CrossesRow(const GraphicElement& line, float yTop, float yBottom) {
  return line.rect.height > 6 && line.rect.y < yBottom - 4 && line.rect.Bottom() > yTop + 4;
}

// Where the region's grid lines start for each middle between boundaries:
// a cell asks about the rows (columns) between the same middles again and
// again, and its search starts at the line found once for the middle.
class MiddleStarts {
 public:
  MiddleStarts(const TableRegion& region, const std::vector<float>& rows,
               const std::vector<float>& columns)
      : rows_(Starts(region.horizontalGridLines, rows, HorizontalPosition)),
        columns_(Starts(region.verticalGridLines, columns, VerticalPosition)) {}

  // The first horizontal line at or below the middle of row `row` (1-based).
  std::size_t Row(int row) const { return rows_[static_cast<std::size_t>(row) - 1]; }
  // The first vertical line at or right of the middle of column `column`.
  std::size_t Column(int column) const { return columns_[static_cast<std::size_t>(column) - 1]; }

 private:
  template <typename Position>
  static std::vector<std::size_t> Starts(const GridLines& lines, const std::vector<float>& boundaries,
                                         Position position) {
    std::vector<std::size_t> starts;
    starts.reserve(boundaries.size());
    for (std::size_t index = 1; index < boundaries.size(); ++index)
      starts.push_back(FirstLineFrom(lines, Middle(boundaries, static_cast<int>(index)), position));
    return starts;
  }

  std::vector<std::size_t> rows_;
  std::vector<std::size_t> columns_;
};

// Which grid squares a cell covers already, row after row.
class OccupiedSquares {
 public:
  OccupiedSquares(int rows, int columns)
      : columns_(static_cast<std::size_t>(columns)), taken_(static_cast<std::size_t>(rows) * columns_) {}
  // 1-based row and column, as the cells count them.
  bool Taken(int row, int column) const { return taken_[Index(row, column)] != 0; }
  void Take(int row, int column) { taken_[Index(row, column)] = 1; }

 private:
  std::size_t Index(int row, int column) const {
    return (static_cast<std::size_t>(row) - 1) * columns_ + static_cast<std::size_t>(column) - 1;
  }

  std::size_t columns_;
  std::vector<unsigned char> taken_;
};

void CreateMergedCell(CLogicTable& table, OccupiedSquares& occupied, int r, int c,
                      const TableRegion& region, const MiddleStarts& starts) {
  const std::vector<float>& rows = table.rowBoundaries;
  const std::vector<float>& columns = table.columnBoundaries;
  const int rowCount = static_cast<int>(rows.size()) - 1;
  const int columnCount = static_cast<int>(columns.size()) - 1;
  const float xLeft = columns[static_cast<std::size_t>(c) - 1];
  const float xRight = columns[static_cast<std::size_t>(c)];
  int lastRow = r;
  while (lastRow < rowCount &&
         SeparatedByNothing(region.horizontalGridLines, starts.Row(lastRow), Middle(rows, lastRow + 1),
                            HorizontalPosition,
                            [&](const GraphicElement& l) { return CrossesColumn(l, xLeft, xRight); }))
    ++lastRow;
  const float yTop = rows[static_cast<std::size_t>(r) - 1];
  const float yBottom = rows[static_cast<std::size_t>(lastRow)];
  int lastColumn = c;
  while (lastColumn < columnCount && !occupied.Taken(r, lastColumn + 1) &&
         SeparatedByNothing(region.verticalGridLines, starts.Column(lastColumn),
                            Middle(columns, lastColumn + 1), VerticalPosition,
                            [&](const GraphicElement& l) { return CrossesRow(l, yTop, yBottom); }))
    ++lastColumn;
  auto cell = std::make_unique<LogicTableCell>();
  cell->rowStart = r;
  cell->colStart = c;
  cell->rowEnd = lastRow;
  cell->colEnd = lastColumn;
  table.cells.push_back(std::move(cell));
  for (int row = r; row <= lastRow; ++row) {
    for (int column = c; column <= lastColumn; ++column) occupied.Take(row, column);
  }
}

}  // namespace

std::vector<float> GridBoundaries(const GridLines& lines, bool byY) {
  std::vector<float> values;
  float previous = -100;
  for (const auto& line : lines) {
    const float value = byY ? line->rect.y : line->rect.x;
    if (std::fabs(previous - value) > 4) values.push_back(value);
    previous = value;
  }
  return values;
}

bool IsRegionBorder(const TableRegion& region, const GraphicElement* line) {
  return line == region.leftBorder || line == region.rightBorder || line == region.topBorder ||
         line == region.bottomBorder;
}

void SortHorizontalGridLines(TableRegion& region) {
  if (LinesRunBy(region.horizontalGridLines, [](const GraphicElement& line) { return line.rect.y; }))
    return;
  std::stable_sort(region.horizontalGridLines.begin(), region.horizontalGridLines.end(),
                   [](const auto& a, const auto& b) { return CompareLinesByY(*a, *b); });
}

void SortVerticalGridLines(TableRegion& region) {
  if (LinesRunBy(region.verticalGridLines, [](const GraphicElement& line) { return line.rect.x; }))
    return;
  std::stable_sort(region.verticalGridLines.begin(), region.verticalGridLines.end(),
                   [](const auto& a, const auto& b) { return CompareLinesByX(*a, *b); });
}

std::unique_ptr<CLogicTable> BuildLogicTableFromLines(TableRegion& region) {
  if (region.horizontalGridLines.empty() || region.verticalGridLines.empty()) return nullptr;
  // A moved line or a rotated area may have left the lists out of order;
  // boundaries taken in list order would then descend.
  SortHorizontalGridLines(region);
  SortVerticalGridLines(region);
  auto table = std::make_unique<CLogicTable>();
  table->columnBoundaries = GridBoundaries(region.verticalGridLines, false);
  table->rowBoundaries = GridBoundaries(region.horizontalGridLines, true);
  const std::vector<float>& rows = table->rowBoundaries;
  const std::vector<float>& columns = table->columnBoundaries;
  table->box = FloatRect{columns.front(), rows.front(), columns.back() - columns.front(),
                         rows.back() - rows.front()};
  return table;
}

bool CanExtendCellDown(const TableRegion& region, float yFrom, float yTo, float xLeft,
                       float xRight) {
  const GridLines& lines = region.horizontalGridLines;
  return SeparatedByNothing(lines, FirstLineFrom(lines, yFrom, HorizontalPosition), yTo,
                            HorizontalPosition,
                            [&](const GraphicElement& l) { return CrossesColumn(l, xLeft, xRight); });
}

bool CanExtendCellRight(const TableRegion& region, float yTop, float yBottom, float xFrom,
                        float xTo) {
  const GridLines& lines = region.verticalGridLines;
  return SeparatedByNothing(lines, FirstLineFrom(lines, xFrom, VerticalPosition), xTo,
                            VerticalPosition,
                            [&](const GraphicElement& l) { return CrossesRow(l, yTop, yBottom); });
}

void BuildLogicTableCells(CLogicTable& table, TableRegion& region) {
  SortHorizontalGridLines(region);
  SortVerticalGridLines(region);
  const std::size_t rowBoundaries = table.rowBoundaries.size();
  const std::size_t columnBoundaries = table.columnBoundaries.size();
  if (rowBoundaries < 2 || columnBoundaries < 2) return;
  const int rows = static_cast<int>(rowBoundaries) - 1;
  const int columns = static_cast<int>(columnBoundaries) - 1;
  OccupiedSquares occupied(rows, columns);
  const MiddleStarts starts(region, table.rowBoundaries, table.columnBoundaries);
  // A cell starts at each square no cell covers yet, most squares on a
  // ruled grid: the list is made room for once rather than grown through
  // its doublings (a grid of squares beyond the first few thousand grows
  // past that room as before).
  constexpr std::size_t kCellsRoomedAtOnce = 4096;
  table.cells.reserve(table.cells.size() +
                      std::min((rowBoundaries - 1) * (columnBoundaries - 1), kCellsRoomedAtOnce));
  for (int r = 1; r <= rows; ++r) {
    for (int c = 1; c <= columns; ++c) {
      if (!occupied.Taken(r, c)) CreateMergedCell(table, occupied, r, c, region, starts);
    }
  }
}

std::unique_ptr<CLogicTable> BuildBorderTable(TableRegion& region) {
  TrimDanglingLines(region);
  auto table = BuildLogicTableFromLines(region);
  if (table) BuildLogicTableCells(*table, region);
  return table;
}

FloatRect CellRect(const CLogicTable& table, const LogicTableCell& cell) {
  const std::vector<float>& rows = table.rowBoundaries;
  const std::vector<float>& columns = table.columnBoundaries;
  if (cell.rowStart < 1 || cell.colStart < 1 || cell.rowEnd < cell.rowStart ||
      cell.colEnd < cell.colStart || static_cast<std::size_t>(cell.rowEnd) >= rows.size() ||
      static_cast<std::size_t>(cell.colEnd) >= columns.size())
    return FloatRect{};
  const float left = columns[static_cast<std::size_t>(cell.colStart) - 1];
  const float top = rows[static_cast<std::size_t>(cell.rowStart) - 1];
  return FloatRect{left, top, columns[static_cast<std::size_t>(cell.colEnd)] - left,
                   rows[static_cast<std::size_t>(cell.rowEnd)] - top};
}
