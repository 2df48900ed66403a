#pragma once
// The four borders of a table cell. The table writers read them from the
// cells, and the border table of the spreadsheet styles keeps copies.
#include <cstdint>

#include "model/model_types.h"

// Dash classes of a stroke.
inline constexpr int32_t kDashSolid = 0;
inline constexpr int32_t kDashDashed = 1;
inline constexpr int32_t kDashDotted = 2;
inline constexpr int32_t kDashDashDot = 3;
inline constexpr int32_t kDashDashDotDot = 4;

struct CellBorders {
  // 0 to 255 per channel; alpha 0 means that side has no drawn border. A
  // border taken from a stroked page line has the line's colour, alpha 255.
  RgbaBytes leftColour;
  RgbaBytes rightColour;
  RgbaBytes topColour;
  RgbaBytes bottomColour;
  // Dash class of the stroke per side (kDashSolid ... kDashDashDotDot).
  int32_t leftDash = 0;
  int32_t rightDash = 0;
  int32_t topDash = 0;
  int32_t bottomDash = 0;
  // Stroke width in points per side.
  float leftWidth = 0;
  float rightWidth = 0;
  float topWidth = 0;
  float bottomWidth = 0;
};

// Sets every colour, dash class and width to zero.
void ClearCellBorders(CellBorders& borders);

// Copies the whole record: the four colours, then the four dash classes and
// the four widths.
void CopyCellBorders(CellBorders& target, const CellBorders& source);
