#pragma once
// The cell formats of export B (tables rebuilt from text positions): how one
// output cell looks in the workbook (fill, four borders, alignment, number
// format, and the font it carries along), and the table that holds a
// rebuilt grid. Colours are red, green, blue and alpha as fractions 0 to 1.
// The formats are plain values, copied freely: a copy of a format is what
// the list of distinct formats keeps.
#include <array>
#include <vector>

#include "model/model_types.h"
#include "model/page_model.h"

namespace nsPDFData {

class CShowCell;   // an output cell of a rebuilt table
class CExcelCell;  // one grid position of a rebuilt table

// Fill patterns.
inline constexpr int kFillNone = 0;
inline constexpr int kFillGray125 = 1;
inline constexpr int kFillSolid = 2;

// A border side style: no line, or (any other value) a thin line.
inline constexpr int kBorderNone = -1;
inline constexpr int kBorderThin = 0;

// Border sides, in their order.
enum CellSide : int { kSideLeft = 0, kSideRight = 1, kSideTop = 2, kSideBottom = 3 };
inline constexpr int kCellSideCount = 4;

// Alignments: horizontal 0 left, 1 center, 2 right; vertical 0 top, 1
// center, 2 bottom.
inline constexpr int kAlignStart = 0;
inline constexpr int kAlignCenter = 1;
inline constexpr int kAlignEnd = 2;

inline constexpr RgbaColour kOpaqueBlack{0, 0, 0, 1.0};

// A cell's background.
struct CCellFillAttr {
  RgbaColour colour = kOpaqueBlack;  // painted by the solid pattern
  int pattern = kFillNone;
};

// A cell's four borders, indexed by CellSide. By default a thin black line
// on every side.
struct CCellBorderAttr {
  std::array<RgbaColour, kCellSideCount> colour{kOpaqueBlack, kOpaqueBlack, kOpaqueBlack,
                                                kOpaqueBlack};
  std::array<int, kCellSideCount> style{kBorderThin, kBorderThin, kBorderThin, kBorderThin};
};

// Where the text sits in the cell.
struct CCellAlignment {
  int horizontal = kAlignStart;
  int vertical = kAlignStart;
  bool wrapText = false;
};

// One cell's format. The font travels with the format but takes no part in
// its equality: the fonts of the cell text reach the workbook through the
// shared strings' text runs.
struct CCellFmt {
  TextAttributes font;
  CCellFillAttr fill;
  CCellBorderAttr border;
  CCellAlignment alignment;
  int numberFormat = 0;  // 0: the general format
};

// One rebuilt table. It holds its cells and grid entries without owning
// them: export B's state owns the whole table, and its finish step releases
// the cells, the grid entries and the table together.
struct CTable {
  std::vector<float> rowBoundaries;     // top of the first row, then each row's bottom
  std::vector<float> columnBoundaries;  // left of the first column, then each column's right
  std::vector<CShowCell*> cells;
  std::vector<std::vector<CExcelCell*>> grid;  // rows of entries, one per column
};

// Colours count as equal when each of their four components (alpha
// included) differs by less than 1e-10; a difference of exactly 1e-10 is
// unequal.
bool CellFillEquals(const CCellFillAttr& a, const CCellFillAttr& b);
bool CellBorderEquals(const CCellBorderAttr& a, const CCellBorderAttr& b);
// Fills, borders, both alignments, wrap text and number format equal; the
// font is not compared.
bool CellFmtEquals(const CCellFmt& a, const CCellFmt& b);

}  // namespace nsPDFData
