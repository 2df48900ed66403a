/*
 * Converts point measures and channel alphas into the integer units of PPTX markup, as numbers or
 * as ASCII decimal text. Each conversion goes through TruncatedWithin, which maps NaN to 0 and
 * clamps before casting; the EMU helpers then narrow the full 32-bit result to their own schema
 * range.
 */
#include "export/rtf_presentation/pptx_units.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace pptx {

namespace {

constexpr double kEmuPerPoint = 12700;
constexpr int32_t kMaxLineWidth = 20116800;
constexpr int32_t kMinSlideSize = 914400;
constexpr int32_t kMaxSlideSize = 51206400;
constexpr int kMinFontSize = 100;
constexpr int kMaxFontSize = 400000;
constexpr int kMaxSpacing = 158400;
constexpr int32_t kMaxIndent = 51206400;

// The value truncated toward zero and kept within [low, high]; NaN counts
// as 0.
int32_t TruncatedWithin(double value, int32_t low, int32_t high) {
  // The bounds are checked before the cast, so infinities and values beyond int32 never reach the
  // float-to-int conversion: 3e9 EMU returns the high bound.
  if (std::isnan(value)) value = 0;
  if (value <= low) return low;
  if (value >= high) return high;
  return static_cast<int32_t>(value);
}

std::string Text(int32_t value) {
  // Twelve bytes hold the longest int32 text, "-2147483648" (11 characters), so to_chars cannot
  // run out of room.
  char digits[12];
  return std::string(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

}  // namespace

int32_t PointsToEmuValue(float points) {
  return TruncatedWithin(static_cast<double>(points) * kEmuPerPoint,
                         std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
}

std::string PointsToEmu(float points) { return Text(PointsToEmuValue(points)); }

std::string ExtentToEmu(float points) { return Text(std::max(0, PointsToEmuValue(points))); }

std::string LineWidthEmu(float points) {
  return Text(std::clamp(PointsToEmuValue(points), 0, kMaxLineWidth));
}

std::string SlideSizeEmu(float points) {
  return Text(std::clamp(PointsToEmuValue(points), kMinSlideSize, kMaxSlideSize));
}

int32_t FontSizeHundredthsValue(float points) {
  // A zero font size gives 0, which is raised to 100, that is 1 point.
  return TruncatedWithin(static_cast<double>(points * 100), kMinFontSize, kMaxFontSize);
}

int32_t SpacingHundredthsValue(float points) {
  return TruncatedWithin(static_cast<double>(points * 100), 0, kMaxSpacing);
}

int32_t IndentEmuValue(float points) {
  return std::clamp(PointsToEmuValue(points), -kMaxIndent, kMaxIndent);
}

std::string RightMarginEmu(float points) {
  return Text(std::clamp(PointsToEmuValue(points), 0, kMaxIndent));
}

std::string AlphaPercentText(double alpha) {
  return Text(TruncatedWithin(alpha / 255 * 100000, 0, 100000));
}

}  // namespace pptx
