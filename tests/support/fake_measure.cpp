/*
 * Three text measures with the signature that a page's measureCallback takes: two fixed formulas
 * that always report success, and one that reports failure with zero width and height.
 */
#include "support/fake_measure.h"

namespace testsupport {

bool FakeMeasureText(const std::u16string& text, const std::u16string& /*fontFamily*/,
                     float sizePoints, bool /*bold*/, bool /*italic*/, float& width, float& height) {
  // A word of 4 UTF-16 units at 10 points comes out 0.5 x 10 x 4 = 20 points wide.
  width = 0.5f * sizePoints * static_cast<float>(text.size());
  height = 1.2f * sizePoints;
  return true;
}

bool FakeMeasureTextAtSize(const std::u16string& text, const std::u16string& fontFamily,
                           float sizePoints, bool bold, bool italic, float& width, float& height) {
  FakeMeasureText(text, fontFamily, sizePoints, bold, italic, width, height);
  height = sizePoints;
  return true;
}

bool FailingMeasureText(const std::u16string& /*text*/, const std::u16string& /*fontFamily*/,
                        float /*sizePoints*/, bool /*bold*/, bool /*italic*/, float& width,
                        float& height) {
  width = 0;
  height = 0;
  return false;
}

}  // namespace testsupport
