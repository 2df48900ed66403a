/*
 * Builds a small two-colour JPEG with the project's encoder and reads a JPEG's size back by
 * walking its marker segments.
 */
#include "support/conversion/test_jpeg.h"

#include "capture/images/jpeg_writer.h"

namespace testsupport {

std::vector<unsigned char> TwoColourJpeg() {
  constexpr int kWidth = 32;
  constexpr int kHeight = 24;
  std::vector<unsigned char> rgb;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const bool top = y < kHeight / 2;
      // Three bytes per pixel, row by row: (220, 40, 40) in the top 12 rows and (30, 40, 200) in
      // the bottom 12.
      rgb.insert(rgb.end(), {static_cast<unsigned char>(top ? 220 : 30), 40,
                             static_cast<unsigned char>(top ? 40 : 200)});
    }
  }
  // An encoder failure gives an empty vector.
  return EncodeRgbJpeg(rgb.data(), rgb.size(), kWidth, kHeight).value_or(std::vector<unsigned char>{});
}

std::optional<std::pair<int, int>> JpegSize(const std::string& jpeg) {
  for (std::size_t at = 2; at + 9 < jpeg.size();) {
    if (static_cast<unsigned char>(jpeg[at]) != 0xFF) return std::nullopt;
    const auto marker = static_cast<unsigned char>(jpeg[at + 1]);
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(jpeg[at + i]); };
    // In a baseline frame header the height is at bytes 5 and 6 and the width at 7 and 8, both
    // big-endian. Any other segment is skipped by its two-byte length, which counts itself but not
    // the marker.
    if (marker == 0xC0) return std::make_pair(byte(7) << 8 | byte(8), byte(5) << 8 | byte(6));
    at += 2 + (byte(2) << 8 | byte(3));
  }
  return std::nullopt;
}

}  // namespace testsupport
