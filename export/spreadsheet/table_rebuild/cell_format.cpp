/*
 * Compares cell formats field by field. The fill and border tests share one colour test with a
 * fixed tolerance, and the whole-format test combines them with the alignment fields and the
 * number format.
 */
#include "export/spreadsheet/table_rebuild/cell_format.h"

#include <cmath>

namespace nsPDFData {
namespace {

constexpr double kColourTolerance = 1e-10;

// The test is a strict less-than, so a NaN component never matches, not even itself.
bool Near(double a, double b) { return std::fabs(a - b) < kColourTolerance; }

bool ColoursEqual(const RgbaColour& a, const RgbaColour& b) {
  return Near(a.red, b.red) && Near(a.green, b.green) && Near(a.blue, b.blue) &&
         Near(a.alpha, b.alpha);
}

}  // namespace

bool CellFillEquals(const CCellFillAttr& a, const CCellFillAttr& b) {
  return ColoursEqual(a.colour, b.colour) && a.pattern == b.pattern;
}

bool CellBorderEquals(const CCellBorderAttr& a, const CCellBorderAttr& b) {
  // Stops at the first side whose colour or style differs; a side styled kBorderNone still has its
  // colour compared.
  for (int side = 0; side < kCellSideCount; ++side) {
    if (!ColoursEqual(a.colour[side], b.colour[side]) || a.style[side] != b.style[side]) {
      return false;
    }
  }
  return true;
}

bool CellFmtEquals(const CCellFmt& a, const CCellFmt& b) {
  return CellFillEquals(a.fill, b.fill) && CellBorderEquals(a.border, b.border) &&
         a.alignment.horizontal == b.alignment.horizontal &&
         a.alignment.vertical == b.alignment.vertical &&
         a.alignment.wrapText == b.alignment.wrapText && a.numberFormat == b.numberFormat;
}

}  // namespace nsPDFData
