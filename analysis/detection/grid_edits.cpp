/*
 * Edits a table region's grid lines through one GridAxis value per direction, so each edit is
 * written once for rows and columns alike. Finders and row/column edits go from a point or an
 * index to the region's table boundaries, then act on every grid line lying within 4 of that
 * boundary. Selection maps a dragged rectangle to a block of 1-based rows and columns and widens
 * it pass by pass over merged cells. Merging cuts the lines inside the block, and splitting puts
 * one line back at each interior boundary. Scans that stop early rely on the lines being sorted by
 * position first.
 */
#include "analysis/detection/grid_edits.h"

#include <algorithm>
#include <cmath>

#include "analysis/grid/table_grid.h"
#include "model/geometry.h"

using nsPDFData::CLogicTable;

namespace {

using GridLines = std::vector<std::unique_ptr<GraphicElement>>;

// One axis of the grid: rows (horizontal lines, positions y, extents along
// x) or columns (vertical lines, positions x, extents along y).
struct GridAxis {
  // kRows and kColumns are its only instances; every accessor below picks horizontal or vertical
  // fields by this flag.
  bool rows;

  GridLines& Lines(TableRegion& region) const {
    return rows ? region.horizontalGridLines : region.verticalGridLines;
  }
  const std::vector<float>& Boundaries(const CLogicTable& table) const {
    return rows ? table.rowBoundaries : table.columnBoundaries;
  }
  void Sort(TableRegion& region) const {
    if (rows) {
      SortHorizontalGridLines(region);
    } else {
      SortVerticalGridLines(region);
    }
  }
  // These return references, so a caller writes through them: for rows, axis.Start(line) = v sets
  // rect.x.
  float& Position(GraphicElement& line) const { return rows ? line.rect.y : line.rect.x; }
  float& Start(GraphicElement& line) const { return rows ? line.rect.x : line.rect.y; }
  float& Length(GraphicElement& line) const { return rows ? line.rect.width : line.rect.height; }
  float Thickness(const GraphicElement& line) const {
    return rows ? line.rect.height : line.rect.width;
  }
  // A grid line at `position` running from `start` for `length`.
  std::unique_ptr<GraphicElement> MakeLine(float position, float start, float length,
                                           float thickness) const {
    // MakeGridLine takes (x, y, width, height); a row line puts start in x and position in y, and
    // a column line swaps both pairs.
    return rows ? MakeGridLine(start, position, length, thickness)
                : MakeGridLine(position, start, thickness, length);
  }
};

constexpr GridAxis kRows{true};
constexpr GridAxis kColumns{false};

// Searches only the interior boundaries (1 to n - 2), so the table's outer edges are never found,
// and fewer than 3 boundaries finds nothing; the first boundary within 4 wins. Example: row
// boundaries {10, 30, 50}, y = 32: |30 - 32| = 2 < 4, so 1.
int FindLineAt(const TableRegion& region, const GridAxis& axis, float along, float across) {
  if (!region.table) return -1;
  const CLogicTable& table = *region.table;
  const FloatRect& box = table.box;
  const float low = axis.rows ? box.x : box.y;
  const float high = axis.rows ? box.Right() : box.Bottom();
  if (across < low || across > high) return -1;
  const std::vector<float>& boundaries = axis.Boundaries(table);
  if (boundaries.size() < 3) return -1;
  for (std::size_t i = 1; i + 1 < boundaries.size(); ++i) {
    if (std::fabs(boundaries[i] - along) < 4) return static_cast<int>(i);
  }
  return -1;
}

// Visits the grid lines of the axis lying within 4 of boundary `index`, in
// position order; `visit` returns whether the line is removed.
template <typename Visit>
void ForLinesAtBoundary(TableRegion& region, const GridAxis& axis, int index, bool interiorOnly,
                        Visit visit) {
  if (!region.table) return;
  const std::vector<float>& boundaries = axis.Boundaries(*region.table);
  const int count = static_cast<int>(boundaries.size());
  // Removal passes interiorOnly so the outer frame stays; moving passes false so outer edges can
  // move too.
  const int first = interiorOnly ? 1 : 0;
  const int last = interiorOnly ? count - 2 : count - 1;
  if (index < first || index > last) return;
  const float at = boundaries[static_cast<std::size_t>(index)];
  // Sorting first lets the scan stop at the first line past at + 4.
  axis.Sort(region);
  GridLines& lines = axis.Lines(region);
  std::size_t i = 0;
  while (i < lines.size()) {
    const float position = axis.Position(*lines[i]);
    if (position > at + 4) break;
    // On erase i stays put, because the next line has slid into that slot.
    if (std::fabs(position - at) < 4 && visit(*lines[i])) {
      lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
}

// The block's extent along the lines being cut: for rows, its left and right x.
struct Block {
  float low;   // the block's first boundary along the cut axis' extent
  float high;  // its last
};

// Merging along one axis: the grid lines inside the selected block between
// `from` and `to` (positions) stop at the block's sides `side`.
void CutLinesInside(TableRegion& region, const GridAxis& axis, float from, float to,
                    const Block& side) {
  axis.Sort(region);
  GridLines& lines = axis.Lines(region);
  std::size_t i = 0;
  while (i < lines.size()) {
    GraphicElement& line = *lines[i];
    const float position = axis.Position(line);
    // Lines within 4 of `from` or `to` lie on the block's own outer boundaries and are kept; only
    // interior ones are cut.
    if (position < from + 4) {
      ++i;
      continue;
    }
    if (position > to - 4) break;
    const float s = axis.Start(line);
    const float e = s + axis.Length(line);
    // A line that misses the block is kept. A line spanning both sides is split in two: a row line
    // at x 0, length 100, with sides 20 and 60, becomes 0 to 20 plus 60 to 100, and i skips both
    // pieces. A line running past one side is trimmed to it. A line wholly inside is erased unless
    // the region records it as a border.
    if (e < side.low + 4 || s > side.high - 4) {
      ++i;
    } else if (s < side.low - 4 && e > side.high + 4) {
      auto before = axis.MakeLine(position, s, side.low - s, axis.Thickness(line));
      axis.Start(line) = side.high;
      axis.Length(line) = e - side.high;
      lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(i), std::move(before));
      i += 2;
    } else if (s < side.low - 4) {
      axis.Length(line) = side.low - s;
      ++i;
    } else if (e > side.high + 4) {
      axis.Start(line) = side.high;
      axis.Length(line) = e - side.high;
      ++i;
    } else if (IsRegionBorder(region, &line)) {
      ++i;
    } else {
      lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
}

// Splitting along one axis: a grid line across the block at `at`, from the
// pieces a merge left or new.
void RestoreLineAcross(TableRegion& region, const GridAxis& axis, float at, const Block& side) {
  // Expects lines sorted by position. lines.size() marks "not found" for both pieces, and stop
  // ends at the first line past at + 4, which is where a new line keeps the order.
  GridLines& lines = axis.Lines(region);
  std::size_t ending = lines.size();    // E: ends at the block's low side
  std::size_t starting = lines.size();  // F: starts at its high side
  std::size_t stop = 0;
  for (; stop < lines.size(); ++stop) {
    GraphicElement& line = *lines[stop];
    const float position = axis.Position(line);
    if (position < at - 4) continue;
    if (position > at + 4) break;
    const float s = axis.Start(line);
    if (ending == lines.size() && std::fabs(s + axis.Length(line) - side.low) < 4) {
      ending = stop;
    } else if (starting == lines.size() && std::fabs(s - side.high) < 4) {
      starting = stop;
    }
    if (ending != lines.size() && starting != lines.size()) break;
  }
  const bool hasEnding = ending != lines.size();
  const bool hasStarting = starting != lines.size();
  // Joins the two pieces a merge left: e at 0, length 20, and f at 60, length 40, give f at 0,
  // length 100; e goes unless it is a region border.
  if (hasEnding && hasStarting) {
    GraphicElement& e = *lines[ending];
    GraphicElement& f = *lines[starting];
    axis.Length(f) += axis.Start(f) - axis.Start(e);
    axis.Start(f) = axis.Start(e);
    if (!IsRegionBorder(region, &e)) lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(ending));
  } else if (hasEnding) {
    GraphicElement& e = *lines[ending];
    // Only the left piece exists, so it is stretched to end at the block's high side.
    axis.Length(e) = side.high - axis.Start(e);
  } else if (hasStarting) {
    GraphicElement& f = *lines[starting];
    axis.Length(f) += axis.Start(f) - side.low;
    axis.Start(f) = side.low;
  } else {
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(stop),
                 axis.MakeLine(at, side.low, side.high - side.low, 1));
  }
}

// Whether the selection's block lies within the region's table.
bool ValidBlock(const TableRegion& region, const CellSelection& selection) {
  if (!region.table) return false;
  const auto rows = static_cast<int32_t>(region.table->rowBoundaries.size());
  const auto columns = static_cast<int32_t>(region.table->columnBoundaries.size());
  // n boundaries bound n - 1 rows, so a 1-based end index may reach at most size - 1.
  return selection.rowStart >= 1 && selection.colStart >= 1 &&
         selection.rowStart <= selection.rowEnd && selection.colStart <= selection.colEnd &&
         selection.rowEnd <= rows - 1 && selection.colEnd <= columns - 1;
}

struct BlockSides {
  float top, bottom, left, right;
};

// The boundaries around a valid selected block.
BlockSides SidesOf(const CLogicTable& table, const CellSelection& selection) {
  const auto at = [](const std::vector<float>& boundaries, int index) {
    return boundaries[static_cast<std::size_t>(index)];
  };
  // Row k lies between boundaries k - 1 and k: rows 2 to 3 take boundaries[1] as top and
  // boundaries[3] as bottom.
  return BlockSides{at(table.rowBoundaries, selection.rowStart - 1),
                    at(table.rowBoundaries, selection.rowEnd),
                    at(table.columnBoundaries, selection.colStart - 1),
                    at(table.columnBoundaries, selection.colEnd)};
}

// Returns the first i ≥ 1 with value ≤ boundaries[i]. With {10, 30, 50}: 5 and 30 give 1, 31 gives
// 2, and 60 gives -1.
int IndexAtOrAfter(const std::vector<float>& boundaries, float value) {
  if (boundaries.size() < 2) return -1;
  for (std::size_t i = 1; i < boundaries.size(); ++i) {
    if (value <= boundaries[i]) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace

void AddTableLine(TableRegion& region, float x, float y, float width, float height) {
  if (!region.table) return;
  auto line = MakeGridLine(x, y, width, height);
  // Only the width decides the direction: a rectangle 2 or narrower counts as vertical, whatever
  // its height.
  if (width > 2) {
    region.horizontalGridLines.push_back(std::move(line));
    SortHorizontalGridLines(region);
  } else {
    region.verticalGridLines.push_back(std::move(line));
    SortVerticalGridLines(region);
  }
}

int FindRowLineAt(const TableRegion& region, float x, float y) {
  return FindLineAt(region, kRows, y, x);
}

int FindColumnLineAt(const TableRegion& region, float x, float y) {
  return FindLineAt(region, kColumns, x, y);
}

void RemoveRowLine(TableRegion& region, int index) {
  ForLinesAtBoundary(region, kRows, index, true,
                     [&](const GraphicElement& line) { return !IsRegionBorder(region, &line); });
}

void RemoveColumnLine(TableRegion& region, int index) {
  ForLinesAtBoundary(region, kColumns, index, true,
                     [&](const GraphicElement& line) { return !IsRegionBorder(region, &line); });
}

void MoveRowLine(TableRegion& region, int index, float newY) {
  ForLinesAtBoundary(region, kRows, index, false, [&](GraphicElement& line) {
    line.rect.y = newY;
    // Returning false keeps every line; only its position changes.
    return false;
  });
}

void MoveColumnLine(TableRegion& region, int index, float newX) {
  ForLinesAtBoundary(region, kColumns, index, false, [&](GraphicElement& line) {
    line.rect.x = newX;
    return false;
  });
}

GridPosition CellIndexAt(const CLogicTable& table, float x, float y) {
  const int row = IndexAtOrAfter(table.rowBoundaries, y);
  const int column = IndexAtOrAfter(table.columnBoundaries, x);
  if (row < 0 || column < 0) return GridPosition{};
  return GridPosition{row, column};
}

void GrowSelectionOverMergedCells(CLogicTable& table, GridPosition& start, GridPosition& end,
                                  std::vector<LogicTableCell*>& covered) {
  // The block is walked as it stood at the start of the pass while start and end widen; positions
  // uncovered by the widening are checked in the next pass. The break counts each position in the
  // first cell holding it, and the pointer check keeps covered free of repeats.
  const GridPosition from = start;
  const GridPosition to = end;
  for (int r = from.row; r <= to.row; ++r) {
    for (int c = from.column; c <= to.column; ++c) {
      for (const auto& held : table.cells) {
        LogicTableCell* cell = held.get();
        if (!(cell->rowStart <= r && r <= cell->rowEnd && cell->colStart <= c && c <= cell->colEnd))
          continue;
        start.row = std::min(start.row, static_cast<int>(cell->rowStart));
        start.column = std::min(start.column, static_cast<int>(cell->colStart));
        end.row = std::max(end.row, static_cast<int>(cell->rowEnd));
        end.column = std::max(end.column, static_cast<int>(cell->colEnd));
        if (std::find(covered.begin(), covered.end(), cell) == covered.end())
          covered.push_back(cell);
        break;
      }
    }
  }
}

void SelectTableCells(CellSelection& selection, TableRegion& region) {
  selection.coveredCells.clear();
  selection.rowStart = selection.colStart = selection.rowEnd = selection.colEnd = -1;
  if (!region.table) return;
  CLogicTable& table = *region.table;
  // min and max corners make the drag direction irrelevant. CellIndexAt returns -1 in row and
  // column together, so checking the rows is enough.
  GridPosition start = CellIndexAt(table, std::min(selection.x0, selection.x1),
                                   std::min(selection.y0, selection.y1));
  GridPosition end = CellIndexAt(table, std::max(selection.x0, selection.x1),
                                 std::max(selection.y0, selection.y1));
  if (start.row < 0 || end.row < 0) return;
  // Each pass can only widen the block; the loop ends on the first pass that leaves both corners
  // unchanged. The selection fields are written on every pass.
  for (;;) {
    const GridPosition before[2] = {start, end};
    GrowSelectionOverMergedCells(table, start, end, selection.coveredCells);
    selection.rowStart = start.row;
    selection.colStart = start.column;
    selection.rowEnd = end.row;
    selection.colEnd = end.column;
    if (before[0].row == start.row && before[0].column == start.column &&
        before[1].row == end.row && before[1].column == end.column)
      break;
  }
}

void MergeTableCells(TableRegion& region, const CellSelection& selection) {
  if (!ValidBlock(region, selection)) return;
  const BlockSides sides = SidesOf(*region.table, selection);
  // Only a block of two or more rows has interior row lines; they are cut between its top and
  // bottom, within its left and right sides.
  if (selection.rowStart < selection.rowEnd)
    CutLinesInside(region, kRows, sides.top, sides.bottom, {sides.left, sides.right});
  if (selection.colStart < selection.colEnd)
    CutLinesInside(region, kColumns, sides.left, sides.right, {sides.top, sides.bottom});
}

void SplitTableCells(TableRegion& region, const CellSelection& selection) {
  if (!ValidBlock(region, selection)) return;
  const CLogicTable& table = *region.table;
  const BlockSides sides = SidesOf(table, selection);
  if (selection.rowStart < selection.rowEnd) {
    // RestoreLineAcross scans in position order and inserts to keep it, so one sort is enough.
    // Boundary k lies between rows k and k + 1: rows 2 to 4 restore boundaries 2 and 3.
    SortHorizontalGridLines(region);
    for (int k = selection.rowStart; k < selection.rowEnd; ++k)
      RestoreLineAcross(region, kRows, table.rowBoundaries[static_cast<std::size_t>(k)],
                        {sides.left, sides.right});
  }
  if (selection.colStart < selection.colEnd) {
    SortVerticalGridLines(region);
    for (int k = selection.colStart; k < selection.colEnd; ++k)
      RestoreLineAcross(region, kColumns, table.columnBoundaries[static_cast<std::size_t>(k)],
                        {sides.top, sides.bottom});
  }
}
