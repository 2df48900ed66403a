#pragma once
// Small value types of the page model, the graphic records and the analysis.
//
// Page space: every box is {x, y, width, height} in float points, origin at
// the page's top-left corner, x to the right, y growing downward.
#include <array>
#include <cstdint>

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

// Red, green, blue and alpha of whole values 0 to 255, one byte each: the
// borders and fills of table cells and the strokes of graphic elements,
// made by the hundred per page, whose colours all come from the bytes of
// captured paint (a quarter of an RgbaColour's room).
struct RgbaBytes {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
  std::uint8_t alpha = 0;
};

// The colour with its channels as doubles: exactly the values stored.
inline RgbaColour ToRgbaColour(RgbaBytes colour) {
  return RgbaColour{static_cast<double>(colour.red), static_cast<double>(colour.green),
                    static_cast<double>(colour.blue), static_cast<double>(colour.alpha)};
}

// Red, green and blue of the colour as doubles, exactly the values stored.
inline RgbColour ToRgbColour(RgbaBytes colour) {
  return RgbColour{static_cast<double>(colour.red), static_cast<double>(colour.green),
                   static_cast<double>(colour.blue)};
}

// One channel in a byte: a whole value from 0 to 255 is kept exactly; any
// other is cut toward zero and held within 0 to 255 (not a number gives 0).
inline std::uint8_t ChannelByte(double channel) {
  if (!(channel > 0)) return 0;
  return channel < 255 ? static_cast<std::uint8_t>(channel) : std::uint8_t{255};
}

// The colour in bytes, ToRgbaColour's inverse for whole channels 0 to 255.
inline RgbaBytes ToRgbaBytes(const RgbaColour& colour) {
  return RgbaBytes{ChannelByte(colour.red), ChannelByte(colour.green), ChannelByte(colour.blue),
                   ChannelByte(colour.alpha)};
}

// The placement values carried by pages, graphic groups and image boxes;
// nothing in the capture changes them.
using PlacementValues = std::array<float, 6>;
inline constexpr PlacementValues kDefaultPlacement = {1, 0, 0, 1, 1, 1};
