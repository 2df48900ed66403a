#pragma once
// Small value types of the page model, the graphic records and the analysis.
//
// Page space: every box is {x, y, width, height} in float points, origin at
// the page's top-left corner, x to the right, y growing downward.
#include <array>

struct FloatPoint {
  float x = 0;
  float y = 0;
};

// A rectangle in page space. An intersection of two rectangles that lie
// apart has a negative width or height; callers test "width > 0".
struct FloatRect {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;

  float Right() const { return x + width; }
  float Bottom() const { return y + height; }
};

// Red, green and blue. The graphic records hold 0 to 255.
struct RgbColour {
  double red = 0;
  double green = 0;
  double blue = 0;
};

// Red, green, blue and alpha. Word text colours hold fractions 0 to 1 (alpha
// 255 once the page builder set them); borders, highlights and underlines
// hold 0 to 255. Alpha 0 on a border means "no border".
struct RgbaColour {
  double red = 0;
  double green = 0;
  double blue = 0;
  double alpha = 0;
};

// The placement values carried by pages, graphic groups and image boxes;
// nothing in the capture changes them.
using PlacementValues = std::array<float, 6>;
inline constexpr PlacementValues kDefaultPlacement = {1, 0, 0, 1, 1, 1};
