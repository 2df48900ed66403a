/*
 * Turns page font data into run fonts. Sizes are clamped and truncated, with NaN giving the
 * minimum. Family names are cut to the length cap without splitting a surrogate pair, escaped, and
 * replaced by the fallback font when empty.
 */
#include "export/spreadsheet/run_fonts.h"

#include "model/text_routines.h"

int RunFontSize(float size) {
  if (!(size >= kMinFontSize)) return kMinFontSize;
  if (size >= kMaxFontSize) return kMaxFontSize;
  return static_cast<int>(size);
}

std::u16string RunFontName(std::u16string_view family) {
  std::u16string_view kept = family;
  if (kept.size() > kMaxFontNameLength) {
    kept = kept.substr(0, kMaxFontNameLength);
    if (kept.back() >= 0xD800 && kept.back() <= 0xDBFF) kept.remove_suffix(1);
  }
  std::u16string name = EscapeXmlText(kept);
  if (name.empty()) return std::u16string(kFallbackFont);
  return name;
}
