#pragma once
// The preview's edits of a table area's grid: add, find, move and remove
// grid lines, select a block of cells, merge it into one cell and split it
// again. The edits change only the region's grid lines; they read the
// region's current table to find boundaries and cells, and the caller
// rebuilds the table after each one (BuildLogicTableFromLines and
// BuildLogicTableCells, table_grid.h). Without a table an edit does
// nothing and a finder answers -1. A grid line belongs to a boundary when
// it lies less than 4 from it.
#include <vector>

#include "model/page_model.h"
#include "model/table_region.h"

// A block of cells the user selected, and the cells it covers.
struct CellSelection {
  // 1-based rows and columns of the block; -1 when not found.
  int32_t rowStart = -1;
  int32_t colStart = -1;
  int32_t rowEnd = -1;
  int32_t colEnd = -1;
  // The corners of the dragged rectangle in page space, in either order.
  float x0 = 0;
  float y0 = 0;
  float x1 = 0;
  float y1 = 0;
  TableRegion* region = nullptr;
  // The table's own cells under the block, each once; not owned.
  std::vector<LogicTableCell*> coveredCells;
};

struct GridPosition {
  int row = -1;
  int column = -1;
};

// Adds a grid line with the rectangle: to the horizontal lines when wider
// than 2 (sorted by y), else to the vertical ones (sorted by x).
void AddTableLine(TableRegion& region, float x, float y, float width, float height);

// The index of the interior row boundary (1 to n - 2) within 4 of y, with
// x inside the table's span; -1 when none. FindColumnLineAt mirrors it.
int FindRowLineAt(const TableRegion& region, float x, float y);
int FindColumnLineAt(const TableRegion& region, float x, float y);

// Removes the grid lines of an interior row (column) boundary; a border
// line the region records stays. Lines are destroyed.
void RemoveRowLine(TableRegion& region, int index);
void RemoveColumnLine(TableRegion& region, int index);

// Moves the grid lines of any row (column) boundary, the outer ones too,
// to the new position.
void MoveRowLine(TableRegion& region, int index, float newY);
void MoveColumnLine(TableRegion& region, int index, float newX);

// The 1-based row and column of the grid cell holding the point; a point
// above (left of) the first boundary counts in the first row (column);
// (-1, -1) below (right of) the last one.
GridPosition CellIndexAt(const nsPDFData::CLogicTable& table, float x, float y);

// Fills the selection's block and covered cells from its rectangle, grown
// until no merged cell sticks out of it.
void SelectTableCells(CellSelection& selection, TableRegion& region);

// One growing pass: every grid position of the block takes in the whole
// span of the cell holding it.
void GrowSelectionOverMergedCells(nsPDFData::CLogicTable& table, GridPosition& start,
                                  GridPosition& end, std::vector<LogicTableCell*>& covered);

// Cuts the grid lines inside the selected block (splitting lines that run
// past it), so that the rebuilt table has the block as one cell.
void MergeTableCells(TableRegion& region, const CellSelection& selection);

// Restores a grid line at every interior boundary of the selected block:
// two pieces a merge left are joined again, one piece is stretched across,
// or a new line is added.
void SplitTableCells(TableRegion& region, const CellSelection& selection);
