/*
 * Builds and edits 32-bit pixel pictures held as one row-major vector of width x height entries.
 * It can make a picture in one colour, convert a bottom-up BGRA byte box, rescale a band of rows
 * by nearest pixel, turn a picture by quarter turns, and copy or fill blocks clipped to the
 * pictures. Every pixel write indexes row * width + x. The pictures these functions create all
 * come from Filled, which sizes the vector to match.
 */
#include "app/preview/page_bitmap.h"

#include <algorithm>
#include <cmath>

PageBitmap PageBitmap::Filled(int width, int height, std::uint32_t colour) {
  PageBitmap bitmap;
  // A zero or negative size gives a 0 by 0 picture with no pixels, which Empty reports.
  if (width <= 0 || height <= 0) return bitmap;
  bitmap.width = width;
  bitmap.height = height;
  // The size_t product keeps width * height from overflowing int before the vector is sized.
  bitmap.pixels.assign(static_cast<size_t>(width) * height, colour);
  return bitmap;
}

PageBitmap BitmapFromBottomUpBgra(const ImageBox& box) {
  const int width = static_cast<int>(box.pixelWidth);
  const int height = static_cast<int>(box.pixelHeight);
  PageBitmap bitmap;
  // A box with fewer than width * height * 4 bytes yields an empty picture instead of being read
  // past its end. Extra bytes are ignored.
  if (width <= 0 || height <= 0 ||
      box.bytes.size() < static_cast<size_t>(width) * height * 4) {
    return bitmap;
  }
  bitmap = PageBitmap::Filled(width, height, 0);
  for (int row = 0; row < height; ++row) {
    // Output row 0 reads the box's last row because the box stores its rows bottom up: with height
    // 3, row 0 takes box row 2.
    const unsigned char* source = box.bytes.data() + static_cast<size_t>(height - 1 - row) * width * 4;
    std::uint32_t* target = bitmap.pixels.data() + static_cast<size_t>(row) * width;
    for (int x = 0; x < width; ++x, source += 4) {
      // The bytes come as B, G, R, A, so A lands in the top byte and B in the bottom, giving
      // 0xAARRGGBB.
      target[x] = static_cast<std::uint32_t>(source[3]) << 24 |
                  static_cast<std::uint32_t>(source[2]) << 16 |
                  static_cast<std::uint32_t>(source[1]) << 8 | source[0];
    }
  }
  return bitmap;
}

PageBitmap ScaleBitmap(const PageBitmap& source, int width, int height, int firstRow, int rows) {
  // The band is clamped to the output height. firstRow is kept within 0..height, and a negative
  // rows means every row from firstRow down.
  firstRow = std::clamp(firstRow, 0, std::max(height, 0));
  rows = rows < 0 ? height - firstRow : std::min(rows, height - firstRow);
  if (source.Empty() || width <= 0 || height <= 0 || rows <= 0) return {};
  PageBitmap scaled = PageBitmap::Filled(width, rows, 0);
  std::vector<int> columns(static_cast<size_t>(width));
  for (int x = 0; x < width; ++x) {
    // Each output column samples the source column under its centre. Shrinking 100 columns to 50,
    // x 0 takes 0.5 * 100 / 50 = 1 and x 49 takes 99. The min guards against rounding at the right
    // edge.
    columns[x] = std::min(source.width - 1, static_cast<int>((x + 0.5) * source.width / width));
  }
  for (int y = 0; y < rows; ++y) {
    // Rows use the same rule but count from firstRow within the full output height, so a band
    // matches the same rows of a whole scaled picture.
    const int sourceY =
        std::min(source.height - 1, static_cast<int>((firstRow + y + 0.5) * source.height / height));
    const std::uint32_t* from = source.pixels.data() + static_cast<size_t>(sourceY) * source.width;
    std::uint32_t* to = scaled.pixels.data() + static_cast<size_t>(y) * width;
    for (int x = 0; x < width; ++x) to[x] = from[columns[x]];
  }
  return scaled;
}

PageBitmap RotateBitmap(const PageBitmap& source, int degrees) {
  // Degrees round to quarters and wrap into 0..3: -90 gives -1, then 3, the same as 270.
  const int quarters = ((static_cast<int>(std::lround(degrees / 90.0)) % 4) + 4) % 4;
  if (quarters == 0 || source.Empty()) return source;
  const int w = source.width;
  const int h = source.height;
  // Quarter turns swap width and height; a half turn keeps them.
  PageBitmap turned = quarters == 2 ? PageBitmap::Filled(w, h, 0) : PageBitmap::Filled(h, w, 0);
  // Each source pixel is written once to its turned place. With one quarter, the top-left (0, 0)
  // goes to (0, w - 1) at the bottom left.
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      int tx = 0;
      int ty = 0;
      switch (quarters) {
        case 1: tx = y; ty = w - 1 - x; break;          // a quarter turn left
        case 2: tx = w - 1 - x; ty = h - 1 - y; break;
        default: tx = h - 1 - y; ty = x; break;         // a quarter turn right
      }
      turned.pixels[static_cast<size_t>(ty) * turned.width + tx] = source.At(x, y);
    }
  }
  return turned;
}

void BlitBitmap(const PageBitmap& source, PageBitmap& target, int targetX, int targetY, int width,
                int height, int sourceX, int sourceY) {
  // Clip the block to the source, then to the target, moving both corners.
  const auto clip = [](int& from, int& to, int& length, int limit) {
    // A negative start moves the other corner forward by the same amount and shortens the block:
    // sourceX -3, targetX 10, width 20 become 0, 13, 17.
    if (from < 0) {
      to -= from;
      length += from;
      from = 0;
    }
    length = std::min(length, limit - from);
  };
  // The source is clipped first. The same lambda with the roles swapped then clips to the target,
  // moving the source corner in step.
  clip(sourceX, targetX, width, source.width);
  clip(sourceY, targetY, height, source.height);
  clip(targetX, sourceX, width, target.width);
  clip(targetY, sourceY, height, target.height);
  if (width <= 0 || height <= 0) return;
  for (int row = 0; row < height; ++row) {
    const std::uint32_t* from = source.pixels.data() + static_cast<size_t>(sourceY + row) * source.width + sourceX;
    std::copy(from, from + width,
              target.pixels.data() + static_cast<size_t>(targetY + row) * target.width + targetX);
  }
}

void FillBlock(PageBitmap& target, int x, int y, int width, int height, std::uint32_t colour) {
  const int left = std::max(x, 0);
  const int top = std::max(y, 0);
  // The sums are done in long long so that a large x + width does not overflow before it is cut to
  // the picture.
  const int right = std::min<long long>(static_cast<long long>(x) + width, target.width);
  const int bottom = std::min<long long>(static_cast<long long>(y) + height, target.height);
  for (int row = top; row < bottom; ++row) {
    std::uint32_t* line = target.pixels.data() + static_cast<size_t>(row) * target.width;
    // When the block lies wholly left of or past the picture, right is at most left and the fill
    // range is empty.
    std::fill(line + left, line + std::max(left, right), colour);
  }
}
