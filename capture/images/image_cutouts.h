#pragma once
// Cut-outs of rendered pages: a rectangle of an RGB bitmap copied into an
// image box and encoded as JPEG, the rectangles of a page rendered with a
// rotation, and blacking out a rectangle of a bitmap.
//
// A bitmap is an ImageBox used as a plain RGB picture: its bytes hold the
// rows from the top, 3 bytes a pixel, and its box width and height hold its
// size in pixels (page_render.h makes them).
#include <cstddef>
#include <filesystem>

#include "model/graphic_records.h"

// Copies the box's rectangle (points, scaled by resolution / 72 into the
// bitmap's pixels: left and top truncated, right and bottom rounded up, cut
// to the bitmap) into the box as RGB pixels, snaps the box to the copied
// pixels and encodes it with WritePixmapJpeg. False, leaving the box as it
// was, without a bitmap, for a rectangle that lies outside the bitmap or has
// no area, or for sizes that are not finite. When the encoding fails the
// box keeps no bytes, so no writer takes its raw pixels for a JPEG.
bool CutImageRegion(ImageBox& box, const std::filesystem::path& path, const ImageBox& bitmap,
                    float resolution);

// Pixels read where they lie: `width` by `height` pixels, rows from the top
// `stride` bytes apart, `components` bytes a pixel of which the first three
// are red, green and blue (a render's pixmap, alpha or not).
// A bitmap may be painted only in part: `samples` then starts at pixel
// (left, top) and holds `paintedWidth` by `paintedHeight` pixels (-1: up to
// the bitmap's edge); a cut reaching outside them is refused.
struct PixelRows {
  const unsigned char* samples = nullptr;
  std::ptrdiff_t stride = 0;
  int components = 3;
  int width = 0;
  int height = 0;
  int left = 0;
  int top = 0;
  int paintedWidth = -1;
  int paintedHeight = -1;
};

// The pixels CutImageRegion copies for `rect` from a `width` by `height`
// bitmap: columns x0 to x1 - 1 and rows y0 to y1 - 1. False when there are
// none (the cases in which it leaves the box as it was).
bool ImageRegionPixels(const FloatRect& rect, float resolution, int width, int height, int& x0,
                       int& y0, int& x1, int& y1);

// As above, cut from pixels where they lie, with no RGB copy of the whole
// render first.
bool CutImageRegion(ImageBox& box, const std::filesystem::path& path, const PixelRows& pixels,
                    float resolution);

// A rectangle given in the unrotated page, as left, top, right, bottom in a
// page rendered rotated clockwise by `rotation` (0, 90, 180 or 270) into
// `renderedWidth` by `renderedHeight`. Other rotations count as 0.
struct RotatedRect {
  float left = 0;
  float top = 0;
  float right = 0;
  float bottom = 0;
};
RotatedRect RotateRectInPage(const FloatRect& rect, int rotation, float renderedWidth,
                             float renderedHeight);

// Sets the bitmap's pixels from row trunc(top) to trunc(bottom) - 1 and
// column trunc(left) to trunc(right) - 1 to black, the rectangle cut to the
// bitmap first.
void BlackOutRect(ImageBox& bitmap, const RotatedRect& rect);
