#pragma once
// analysis/grid/ holds what every table builder and the preview's grid
// edits share: the grid of a table area (this file), the grid lines that
// end in mid-air (dangling_lines.h) and the copies of an area's text the
// builders rework (text_copies.h). It sees no other analysis folder.
//
// The grid of a table area: its grid lines turned into the ascending row
// and column boundaries of a CLogicTable and one LogicTableCell per cell,
// a cell spanning several rows or columns where no grid line separates
// them. Used by the borders-only method, the text-driven methods (after
// they add separators) and the preview after every grid edit.
#include <cstddef>
#include <memory>
#include <vector>

#include "model/page_model.h"
#include "model/table_region.h"

// The boundaries of the region's grid lines: both lists are sorted first
// (stable), then each list gives one boundary per run of lines lying within
// 4 of the line before. The table's box runs from the first to the last
// boundaries; it has no cells yet. Null when the region has no horizontal
// or no vertical grid line.
std::unique_ptr<nsPDFData::CLogicTable> BuildLogicTableFromLines(TableRegion& region);

// The boundaries of one grid-line list in list order (y values of
// horizontal lines, x values of vertical ones): a line's value starts a
// boundary when it lies more than 4 from the line before (the first is
// compared with -100).
std::vector<float> GridBoundaries(const std::vector<std::unique_ptr<GraphicElement>>& lines,
                                  bool byY);

// Creates every cell of the table from its boundaries and the region's grid
// lines (which it sorts), row by row: each free position starts a cell that
// grows down while a grid line lies between the row middles and none
// crosses the cell's column, then right likewise over its rows. Nothing
// with fewer than two row or column boundaries.
void BuildLogicTableCells(nsPDFData::CLogicTable& table, TableRegion& region);

// Whether a cell from xLeft to xRight may grow from the row whose middle is
// yFrom into the row whose middle is yTo: some horizontal grid line lies
// between the two (inclusive) and none longer than 6 crosses the cell's
// inside (4 in from its sides). CanExtendCellRight mirrors it.
bool CanExtendCellDown(const TableRegion& region, float yFrom, float yTo, float xLeft,
                       float xRight);
bool CanExtendCellRight(const TableRegion& region, float yTop, float yBottom, float xFrom,
                        float xTo);

// The table by borders only: TrimDanglingLines, BuildLogicTableFromLines,
// BuildLogicTableCells. Null when the region has too few lines for a grid.
std::unique_ptr<nsPDFData::CLogicTable> BuildBorderTable(TableRegion& region);

// The rectangle of a cell from its table's boundaries; a zero rectangle
// for a cell whose indexes lie outside them.
FloatRect CellRect(const nsPDFData::CLogicTable& table, const LogicTableCell& cell);

// Whether the region records the line as one of its four borders.
bool IsRegionBorder(const TableRegion& region, const GraphicElement* line);

// Stable sorts of a region's grid lines by y and by x.
void SortHorizontalGridLines(TableRegion& region);
void SortVerticalGridLines(TableRegion& region);

// Whether the lines (pointers to grid lines or their owners) already run
// by `position`, every one a number: a stable sort by it leaves such a
// list as it is. Line lists are sorted again after steps that move none
// of their lines (joins, drops, a table built from a sorted region).
template <typename Lines, typename Position>
bool LinesRunBy(const Lines& lines, Position position) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const float at = position(*lines[i]);
    if (at != at) return false;
    if (i > 0 && at < position(*lines[i - 1])) return false;
  }
  return true;
}
