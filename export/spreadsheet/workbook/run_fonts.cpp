/*
 * Brings a run's font size, name and colour into what a workbook accepts, for both spreadsheet
 * writers.
 */
#include "export/spreadsheet/workbook/run_fonts.h"

#include <algorithm>
#include <cmath>

#include "model/text_routines.h"

int RunFontSize(float size) {
  // The negated test also catches NaN, so NaN and 0.5 both give 1, while 12.7 truncates to 12.
  if (!(size >= kMinFontSize)) return kMinFontSize;
  if (size >= kMaxFontSize) return kMaxFontSize;
  return static_cast<int>(size);
}

std::u16string RunFontName(std::u16string_view family) {
  std::u16string_view kept = family;
  if (kept.size() > kMaxFontNameLength) {
    kept = kept.substr(0, kMaxFontNameLength);
    // A cut at 31 units can end on a high surrogate whose partner was cut away; dropping it leaves
    // 30 units.
    if (kept.back() >= 0xD800 && kept.back() <= 0xDBFF) kept.remove_suffix(1);
  }
  std::u16string name = EscapeXmlText(kept);
  if (name.empty()) return std::u16string(kFallbackFont);
  return name;
}

bool IsUnreadableOnWhite(const RgbaColour& colour) {
  // Relative luminance of an sRGB colour; channels outside 0..1 or not
  // numbers count as their nearest end.
  auto linear = [](double channel) {
    const double c = std::isfinite(channel) ? std::clamp(channel, 0.0, 1.0) : 0.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  const double luminance =
      0.2126 * linear(colour.red) + 0.7152 * linear(colour.green) + 0.0722 * linear(colour.blue);
  constexpr double kWhiteLuminance = 1.0;
  constexpr double kFlare = 0.05;
  constexpr double kReadableContrast = 1.5;
  // The test holds when the luminance is above 0.65 (1.05 / 1.5 − 0.05). Pure yellow has 0.9278, a
  // ratio of about 1.07, so it is unreadable; black has 0, a ratio of 21.
  return (kWhiteLuminance + kFlare) / (luminance + kFlare) < kReadableContrast;
}
