/*
 * Keeps a sheet's text styles: AddStyle appends one and takes a font reference that the destructor
 * drops, and FindStyle returns a listed match so callers can reuse it before adding another.
 */
#include "capture/captured_text.h"

#include <cmath>

namespace capture {

TextSheet::~TextSheet() {
  for (const auto& style : styles_) fz_drop_font(ctx_, style->font);
}

TextStyle* TextSheet::FindStyle(fz_font* font, float size, int writingMode, double red,
                                double green, double blue) {
  // Searched newest first, so the latest matching style wins; styles with a nonzero script never
  // match.
  for (auto it = styles_.rbegin(); it != styles_.rend(); ++it) {
    TextStyle& style = **it;
    if (style.font != font || style.size != size || style.writingMode != writingMode ||
        style.script != 0)
      continue;
    // A red below -1 matches any colour; otherwise each channel must lie within 0.001.
    if (red < -1 || (std::fabs(style.red - red) < 0.001 && std::fabs(style.green - green) < 0.001 &&
                     std::fabs(style.blue - blue) < 0.001))
      return &style;
  }
  return nullptr;
}

TextStyle& TextSheet::AddStyle(fz_font* font, float size, int writingMode, double red, double green,
                               double blue, const TextFontInfo& fontInfo) {
  auto style = std::make_unique<TextStyle>();
  // The id is the style's place in the list, e.g. 0 for the first.
  style->id = static_cast<int>(styles_.size());
  style->fontInfo = fontInfo;
  style->size = size;
  style->writingMode = writingMode;
  style->red = red;
  style->green = green;
  style->blue = blue;
  styles_.push_back(std::move(style));
  styles_.back()->font = fz_keep_font(ctx_, font);
  return *styles_.back();
}

}  // namespace capture
