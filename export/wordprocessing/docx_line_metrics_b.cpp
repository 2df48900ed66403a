#include "export/wordprocessing/docx_line_metrics_b.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>

namespace docx_b {

namespace {

using nsPDFData::CTextLine;
using nsPDFData::CTextWord;

// Font families a failed measurement falls back to, in order.
constexpr std::u16string_view kSerifFallback = u"Times New Roman";
constexpr std::u16string_view kUnicodeFallback = u"Arial Unicode MS";

// A blank narrower than this counts as no width.
constexpr float kLeastBlankWidth = 1e-13f;
// The share of a word's size taken for a blank that cannot be measured.
constexpr float kBlankShareOfSize = 0.2f;

struct Measured {
  bool ok = false;  // the measure succeeded with finite values
  float width = 0;
  float height = 0;
};

// One call of the measure for `text` in the word's font. The values a
// failed call leaves are kept (when finite) but not ok.
Measured MeasureOnce(const std::u16string& text, const CTextWord& word,
                     TextMeasureCallback measure) {
  Measured result;
  if (measure == nullptr) return result;
  const TextAttributes& font = word.attributes;
  const bool measured = measure(text, font.fontFamily, font.size, font.bold, font.italic,
                                result.width, result.height);
  if (!std::isfinite(result.width) || !std::isfinite(result.height)) return Measured{};
  result.ok = measured;
  return result;
}

// Measures `text` in the font of `word`; while the measure fails, the word
// takes the next fallback family and is measured again. The last call's
// result.
Measured MeasureWithFallbacks(const std::u16string& text, CTextWord& word,
                              TextMeasureCallback measure,
                              std::initializer_list<std::u16string_view> fallbacks) {
  Measured measured = MeasureOnce(text, word, measure);
  for (std::u16string_view family : fallbacks) {
    if (measured.ok) break;
    word.attributes.fontFamily = family;
    measured = MeasureOnce(text, word, measure);
  }
  return measured;
}

float GapBefore(const CTextWord& previous, const CTextWord& word) {
  return word.box.x - (previous.box.x + previous.box.width);
}

}  // namespace

float RoundUp20(float x) {
  const double steps = std::trunc(-20.0 * static_cast<double>(x));
  return static_cast<float>((1.0 - steps) / 20.0);
}

float MeasureLineHeight(CTextLine& line, TextMeasureCallback measure) {
  if (line.kind == nsPDFData::kKindTable) return line.box.height;
  float height = -1;
  for (CTextWord* word : line.words) {
    if (word == nullptr) continue;
    const auto measured = MeasureWithFallbacks(word->text, *word, measure, {kSerifFallback});
    if (measured.ok && measured.height > height) height = measured.height;
  }
  return height;
}

float LargestFontSize(const CTextLine& line) {
  float largest = -1;
  for (const CTextWord* word : line.words) {
    if (word != nullptr && word->attributes.size > largest) largest = word->attributes.size;
  }
  return largest;
}

std::optional<int> ComputeLineScale(CTextLine& line, float rightBound,
                                    TextMeasureCallback measure) {
  const float space = rightBound - (line.box.x + line.box.width);
  const float target = line.box.width + 0.8f * space;
  // A line's blank counts are never near this; it only keeps them ints.
  constexpr int kCountCap = 1 << 20;
  float total = 0;
  CTextWord* previous = nullptr;
  for (CTextWord* word : line.words) {
    if (word == nullptr) continue;
    if (previous != nullptr) {
      const auto blank =
          MeasureWithFallbacks(u" ", *previous, measure, {kSerifFallback, kUnicodeFallback});
      if (!blank.ok || !(blank.width > 0)) return std::nullopt;
      total += blank.width * static_cast<float>(GapBlankCount(GapBefore(*previous, *word),
                                                              blank.width, kCountCap));
    }
    const auto measured =
        MeasureWithFallbacks(word->text, *word, measure, {kSerifFallback, kUnicodeFallback});
    // A word no family can measure still counts with a width the last call
    // left, when it left one.
    if (!measured.ok && !(measured.width > 0)) return std::nullopt;
    total += measured.width;
    previous = word;
  }
  if (!(total > 0) || !(target > 0)) return std::nullopt;
  const float ratio = target / total;
  if (ratio > 0.995f) return 100;
  return std::clamp(static_cast<int>(100 * ratio), 1, 100);
}

LineSpacing ComputeLineSpacing(const CTextLine& line, float nextTop, float height,
                               bool multiColumn) {
  LineSpacing spacing;
  const float top = line.box.y;
  if (line.kind == nsPDFData::kKindTable) {
    spacing.rule = kExactSpacing;
    spacing.value = height;
    spacing.bottom = top + line.box.height;
    if (!multiColumn) spacing.bottom += 0.01f * line.box.height;
    return spacing;
  }
  const float pitch = nextTop - top;
  if (pitch >= height) {
    spacing.rule = kExactSpacing;
    spacing.value = RoundUp20(height);
    spacing.bottom = top + spacing.value;
    return spacing;
  }
  const float fontLimit = 1.1f * LargestFontSize(line);
  if (pitch < fontLimit) {
    spacing.rule = kAutoSpacing;
    const float q = -12 * (pitch / height);
    const double steps = std::trunc(20.0 * static_cast<double>(q));
    // A next line above this one (pitch <= 0) still leaves the line the
    // least spacing there is, never a negative one.
    spacing.value = std::max(static_cast<float>((1.0 - steps) / 20.0), RoundUp20(0));
    spacing.bottom = top + height * spacing.value / 12;
    return spacing;
  }
  spacing.rule = kExactSpacing;
  spacing.value = RoundUp20(pitch);
  spacing.bottom = top + spacing.value;
  return spacing;
}

float GapBlankWidth(CTextWord& word, TextMeasureCallback measure) {
  const auto blank = MeasureWithFallbacks(u" ", word, measure, {kSerifFallback, kUnicodeFallback});
  if (blank.ok && blank.width >= kLeastBlankWidth) return blank.width;
  const float share = kBlankShareOfSize * word.attributes.size;
  return share > kLeastBlankWidth ? share : 0;
}

int GapBlankCount(float gap, float blankWidth, int cap) {
  if (!(blankWidth > kLeastBlankWidth)) return gap > 0 ? 1 : 0;
  const float r = gap / blankWidth;
  if (!std::isfinite(r)) return r > 0 ? cap : 0;
  const float whole = std::clamp(std::trunc(r), static_cast<float>(-cap), static_cast<float>(cap));
  int count = static_cast<int>(whole);
  if (count <= 0 && r > 0.5f) count = 1;
  return count;
}

}  // namespace docx_b
