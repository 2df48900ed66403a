/*
 * Cuts rectangles out of captured page pixels and edits packed RGB bitmaps. ImageRegionPixels
 * turns a rectangle in points into pixel bounds at a given resolution. CutImageRegion uses those
 * bounds to copy the region into a packed RGB buffer that replaces the box's bytes and is written
 * as a JPEG. RotateRectInPage maps rectangles into a rotated page frame, and BlackOutRect zeroes
 * pixels in a bitmap. A packed bitmap is read as three bytes per pixel with rows of the box's
 * truncated width, and only when its bytes hold that many rows.
 */
#include "capture/images/image_cutouts.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "capture/devices/path_records.h"
#include "capture/images/jpeg_writer.h"

namespace {

// The bitmap's size in pixels; 0 by 0 when its bytes do not hold it.
void BitmapSize(const ImageBox& bitmap, int& width, int& height) {
  width = std::max(0, capture::TruncateToInt(bitmap.box.width));
  height = std::max(0, capture::TruncateToInt(bitmap.box.height));
  // Dividing instead of multiplying avoids overflow: a 10 by 4 box with 100 bytes gives 100 / 3 /
  // 10 = 3 rows, fewer than 4, so the size becomes 0 by 0.
  if (bitmap.bytes.size() / 3 / std::max(width, 1) < static_cast<std::size_t>(height)) {
    width = 0;
    height = 0;
  }
}

}  // namespace

bool CutImageRegion(ImageBox& box, const std::filesystem::path& path, const ImageBox& bitmap,
                    float resolution) {
  PixelRows pixels;
  BitmapSize(bitmap, pixels.width, pixels.height);
  pixels.samples = bitmap.bytes.data();
  // Rows are packed, so the stride is exactly three bytes per pixel.
  pixels.stride = static_cast<std::ptrdiff_t>(pixels.width) * 3;
  return CutImageRegion(box, path, pixels, resolution);
}

bool ImageRegionPixels(const FloatRect& r, float resolution, int width, int height, int& x0,
                       int& y0, int& x1, int& y1) {
  if (width <= 0 || height <= 0) return false;
  // Converts points to pixels, since a point is 1/72 inch.
  const float s = resolution / 72;
  if (!(std::isfinite(s) && s > 0 && std::isfinite(r.x) && std::isfinite(r.y) &&
        std::isfinite(r.width) && std::isfinite(r.height)))
    return false;
  using capture::TruncateToInt;
  x0 = TruncateToInt(s * r.x);
  y0 = TruncateToInt(s * r.y);
  // The end is rounded up so a partly covered pixel stays inside: at resolution 144 (s = 2), x
  // 10.2 and width 5 give x0 = 20 and x1 = ceil(30.4) = 31.
  x1 = TruncateToInt(std::ceil((r.x + r.width) * s));
  y1 = TruncateToInt(std::ceil((r.y + r.height) * s));
  x1 = std::min(x1, width);
  y1 = std::min(y1, height);
  // Rejects regions that are empty after clamping or lie wholly left of or above the image; the
  // 64-bit difference cannot overflow.
  if (static_cast<long long>(x1) - x0 <= 0 || static_cast<long long>(y1) - y0 <= 0 || x1 <= 0 ||
      y1 <= 0)
    return false;
  // The start is clamped only after the test, so a rectangle that begins off the image keeps its
  // visible part.
  x0 = std::max(x0, 0);
  y0 = std::max(y0, 0);
  return true;
}

bool CutImageRegion(ImageBox& box, const std::filesystem::path& path, const PixelRows& pixels,
                    float resolution) {
  if (pixels.samples == nullptr || pixels.components < 3) return false;
  int x0 = 0;
  int y0 = 0;
  int x1 = 0;
  int y1 = 0;
  if (!ImageRegionPixels(box.box, resolution, pixels.width, pixels.height, x0, y0, x1, y1))
    return false;
  // A negative painted size means the samples cover the full width or height.
  const long long paintedRight = pixels.paintedWidth < 0
                                     ? pixels.width
                                     : static_cast<long long>(pixels.left) + pixels.paintedWidth;
  const long long paintedBottom = pixels.paintedHeight < 0
                                      ? pixels.height
                                      : static_cast<long long>(pixels.top) + pixels.paintedHeight;
  // Samples begin at left and top and cover only the painted area, so a region reaching outside it
  // cannot be copied.
  if (x0 < pixels.left || y0 < pixels.top || x1 > paintedRight || y1 > paintedBottom) return false;
  const float s = resolution / 72;
  const int w = x1 - x0;
  const int h = y1 - y0;

  std::vector<unsigned char> cut(static_cast<std::size_t>(w) * h * 3);
  const std::size_t components = static_cast<std::size_t>(pixels.components);
  for (int row = 0; row < h; ++row) {
    const unsigned char* in =
        pixels.samples + (static_cast<std::ptrdiff_t>(y0) - pixels.top + row) * pixels.stride +
        static_cast<std::size_t>(x0 - pixels.left) * components;
    unsigned char* out = cut.data() + static_cast<std::size_t>(row) * w * 3;
    // Only the first three components of each pixel are kept; extra components are skipped by the
    // stride of `components`.
    if (components == 3) {
      std::memcpy(out, in, static_cast<std::size_t>(w) * 3);
      continue;
    }
    for (int x = 0; x < w; ++x, in += components, out += 3) std::memcpy(out, in, 3);
  }
  box.bytes = std::move(cut);
  box.pixelWidth = static_cast<float>(w);
  box.pixelHeight = static_cast<float>(h);
  // The box is snapped to the pixel grid it was cut on, in points.
  box.box = FloatRect{x0 / s, y0 / s, w / s, h / s};
  if (WritePixmapJpeg(path, box)) return true;
  // On a failed write the box is left holding no pixels.
  box.bytes.clear();
  return false;
}

RotatedRect RotateRectInPage(const FloatRect& rect, int rotation, float renderedWidth,
                             float renderedHeight) {
  const float W = renderedWidth;
  const float H = renderedHeight;
  RotatedRect result;
  switch (rotation) {
    case 90:
      // At 90 degrees with W = 100, the rectangle x 10, y 20, 5 by 8 becomes left 72, top 10,
      // right 80, bottom 15.
      result = {W - (rect.y + rect.height), rect.x, W - rect.y, rect.x + rect.width};
      break;
    case 180:
      result = {W - (rect.x + rect.width), H - (rect.y + rect.height), W - rect.x, H - rect.y};
      break;
    case 270:
      result = {rect.y, H - (rect.x + rect.width), rect.y + rect.height, H - rect.x};
      break;
    default:
      result = {rect.x, rect.y, rect.x + rect.width, rect.y + rect.height};
      break;
  }
  // Normalising keeps left <= right and top <= bottom for callers such as BlackOutRect.
  if (result.left > result.right) std::swap(result.left, result.right);
  if (result.top > result.bottom) std::swap(result.top, result.bottom);
  return result;
}

void BlackOutRect(ImageBox& bitmap, const RotatedRect& rect) {
  int width = 0;
  int height = 0;
  BitmapSize(bitmap, width, height);
  using capture::TruncateToInt;
  const int left = std::max(0, TruncateToInt(rect.left));
  const int top = std::max(0, TruncateToInt(rect.top));
  const int right = std::min(width, TruncateToInt(rect.right));
  const int bottom = std::min(height, TruncateToInt(rect.bottom));
  // A bitmap whose bytes are too short has width 0, so right is 0 and nothing is touched; rows are
  // skipped when top >= bottom.
  if (left >= right) return;
  for (int row = top; row < bottom; ++row) {
    unsigned char* start =
        bitmap.bytes.data() + (static_cast<std::size_t>(row) * width + left) * 3;
    std::memset(start, 0, static_cast<std::size_t>(right - left) * 3);
  }
}
