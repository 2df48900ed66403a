#pragma once
// The cells of export B (tables rebuilt from text positions): the candidate
// cell used while a grid is being found, the output cell, the grid entry and
// the grid position. They fill an nsPDFData::CTable (cell_format.h).
//
// Rows and columns are 1-based everywhere: grid position (r, c) is entry
// c - 1 of grid row r - 1. A table that export B built or merged keeps these
// invariants:
//  - every grid row has one entry per column;
//  - a positive cellNumber k names cells[k - 1], whose start is that
//    position; every cell is named by exactly one entry;
//  - every cell has end.row == start.row, and end.column >= start.column;
//    the grid entries right of a cell's start up to its end are empty
//    positions (a heading spread over the columns it heads);
//  - cells and grid entries live and die with their table (OwnedTable);
//    a cell never releases its content line.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "export/spreadsheet/table_rebuild/cell_format.h"
#include "model/page_model.h"

namespace nsPDFData {

// One grid position; 0 until set.
struct CCellNum {
  int32_t row = 0;
  int32_t column = 0;
};

// One output cell of a table.
class CShowCell {
 public:
  // The line (or line piece) whose words are the cell's text; borrowed.
  CTextLine* content = nullptr;
  CCellNum start;  // top-left grid position
  CCellNum end;    // bottom-right grid position
  CCellFmt format;
  // The lines of a heading gathered from a ruled header cell: each starts a
  // line of its own, without the gaps and indents of its spread-out layout.
  bool stackedLines = false;
};

// Grid entry values besides a 1-based cell number.
inline constexpr int32_t kEmptyPosition = -1;   // inside a table, no cell
inline constexpr int32_t kFillerPosition = -2;  // belongs to no source table (merging only)

// One entry of a table's grid.
class CExcelCell {
 public:
  int32_t cellNumber = kEmptyPosition;
  bool skip = false;  // never set by export B; carried over when tables merge
};

// A candidate cell while a table is being rebuilt; held by value.
class CSortCell {
 public:
  CTextLine* item = nullptr;  // the line or line piece; its box is the position
  uint32_t row = 0;           // 1-based, 0 while unassigned
  uint32_t column = 0;        // 1-based, 0 while unassigned
  uint32_t lastColumn = 0;    // the last column it spans; 0: its own column only
  int32_t byRightEdge = 0;    // sort key: 0 the bottom edge, otherwise the right edge
  int32_t aloneInRow = 1;     // cleared once another candidate shares the row
  bool stackedLines = false;  // see CShowCell::stackedLines
};

// Releases a table together with its cells and grid entries.
struct TableReleaser {
  void operator()(CTable* table) const;
};
using OwnedTable = std::unique_ptr<CTable, TableReleaser>;

// A new empty table, owned.
OwnedTable MakeOwnedTable();

// The cell a grid entry names; null for an empty or filler position, and
// for a number outside the table's cells.
const CShowCell* CellAt(const CTable& table, const CExcelCell* entry);

// The number of columns of the table's grid: one less than its column
// boundaries, 0 without any.
inline size_t GridColumnCount(const CTable& table) {
  return table.columnBoundaries.size() >= 2 ? table.columnBoundaries.size() - 1 : 0;
}

}  // namespace nsPDFData
