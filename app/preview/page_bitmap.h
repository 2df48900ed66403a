#pragma once
// The preview's pictures: 32-bit pixels 0xAARRGGBB in rows from the top
// down, the layout the window's image type takes as it is. Copies between
// pictures are clipped to both.
#include <cstdint>
#include <vector>

#include "model/graphic_records.h"

struct PageBitmap {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;  // width x height, row by row from the top

  // A picture of the given size in one colour.
  static PageBitmap Filled(int width, int height, std::uint32_t colour);
  bool Empty() const { return width <= 0 || height <= 0; }
  std::uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

inline constexpr std::uint32_t kWhite = 0xFFFFFFFF;

// The picture of a page render: an image box whose bytes are BGRA rows from
// the bottom row up (PdfDocumentReader::RenderPageBitmap). Empty when the
// box holds fewer bytes than its size needs.
PageBitmap BitmapFromBottomUpBgra(const ImageBox& box);

// The picture turned by a multiple of 90 degrees; a positive angle turns it
// counter-clockwise on screen (90 is a quarter turn to the left). An angle
// that is no multiple of 90 is taken to the nearest one.
PageBitmap RotateBitmap(const PageBitmap& source, int degrees);

// Rows `firstRow` to `firstRow + rows` (all rows when `rows` is negative)
// of the picture stretched or shrunk to `width` x `height`, each pixel
// taking the source pixel under its centre; empty for an empty source or
// size or when no row is asked for.
PageBitmap ScaleBitmap(const PageBitmap& source, int width, int height, int firstRow = 0, int rows = -1);

// Fills the `width` x `height` block at (x, y) with a colour, within the
// picture.
void FillBlock(PageBitmap& target, int x, int y, int width, int height, std::uint32_t colour);

// Copies the `width` x `height` block at (sourceX, sourceY) of `source` to
// (targetX, targetY) of `target`; what falls outside either picture is
// left out.
void BlitBitmap(const PageBitmap& source, PageBitmap& target, int targetX, int targetY, int width,
                int height, int sourceX, int sourceY);
