#include "platform/text_measure.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

#include "platform/arabic_shaping.h"
#include "platform/font_faces.h"
#include "platform/unicode.h"

namespace {

// The height reported when no font at all can serve the family.
constexpr float kUnmeasuredHeight = 10.0f;

// Extra line height the writers expect of two CJK families (exact names).
float FamilyHeightAddition(std::u16string_view family, float sizePoints) {
  using namespace std::string_view_literals;
  // Views of known length: most names differ in length and are told apart
  // without comparing their characters.
  if (family == u"Arial Unicode MS"sv) return 0.4f * sizePoints;
  if (family == u"\u5B8B\u4F53"sv) return 0.15f * sizePoints;  // 宋体
  return 0.0f;
}

float ToPoints(double value) {
  return static_cast<float>(std::min<double>(value, std::numeric_limits<float>::max()));
}

}  // namespace

bool MeasureText(const std::u16string& text, const std::u16string& fontFamily, float sizePoints,
                 bool bold, bool italic, float& width, float& height) {
  width = 0.0f;
  height = 0.0f;
  // A size that is not a positive number measures nothing at all.
  if (!std::isfinite(sizePoints) || sizePoints <= 0.0f) return true;

  const float addition = FamilyHeightAddition(fontFamily, sizePoints);
  platform::MeasureFace* const face = platform::FindMeasureFace(fontFamily, bold, italic);
  if (!face) {
    height = kUnmeasuredHeight + addition;
    return true;
  }
  const double pointsPerUnit = static_cast<double>(sizePoints) / face->UnitsPerEm();
  // Only text with Arabic letters is turned into shaped characters first;
  // any other text is summed straight from its UTF-16 units, at once when
  // it is plain text of advances asked for before.
  std::optional<int64_t> advances = face->SumOfKnownPlainAdvances(text);
  if (!advances) {
    advances = platform::HasArabicLetter(text)
                   ? face->SumOfAdvances(platform::ShapedArabic(platform::Utf16ToCodePoints(text)))
                   : face->SumOfAdvances(std::u16string_view(text));
  }
  width = ToPoints(static_cast<double>(*advances) * pointsPerUnit);
  height = ToPoints(face->LineSpacing() * pointsPerUnit + addition);
  return true;
}

bool MeasureTextWithReset(const std::u16string& text, const std::u16string& fontFamily,
                          float sizePoints, bool bold, bool italic, float& width, float& height) {
  width = 0.0f;
  height = 0.0f;
  return MeasureText(text, fontFamily, sizePoints, bold, italic, width, height);
}
