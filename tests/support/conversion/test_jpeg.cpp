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
      rgb.insert(rgb.end(), {static_cast<unsigned char>(top ? 220 : 30), 40,
                             static_cast<unsigned char>(top ? 40 : 200)});
    }
  }
  return EncodeRgbJpeg(rgb.data(), rgb.size(), kWidth, kHeight).value_or(std::vector<unsigned char>{});
}

}  // namespace testsupport
