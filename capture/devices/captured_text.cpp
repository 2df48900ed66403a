/*
 * The sheet behind text capture: FindStyle answers from a ring of the last four found styles when
 * the question is asked again exactly, and otherwise walks the styles listed under the same font,
 * size and writing mode, newest first. AddStyle appends a style, empties the ring because the new
 * style may be a newer match, lists it under its key and only then takes a reference to its font,
 * which the destructor drops.
 */
#include "capture/devices/captured_text.h"

#include <bit>
#include <cmath>
#include <functional>

namespace capture {

TextSheet::~TextSheet() {
  // Each style holds one font reference, taken at the end of AddStyle.
  for (const auto& style : styles_) fz_drop_font(ctx_, style->font);
}

TextSheet::StyleKey TextSheet::KeyOf(fz_font* font, float size, int writingMode) {
  // Sizes that compare equal share a key: -0 counts as 0. A size that is
  // not a number matches no style, whatever key it gets.
  return {font, std::bit_cast<uint32_t>(size == 0 ? 0.0f : size), writingMode};
}

size_t TextSheet::StyleKeyHash::operator()(const StyleKey& key) const {
  const size_t font = std::hash<const void*>()(key.font);
  return font ^ (std::hash<uint32_t>()(key.sizeBits) * 31 + static_cast<size_t>(key.writingMode));
}

TextStyle* TextSheet::FindStyle(fz_font* font, float size, int writingMode, double red,
                                double green, double blue) {
  // The ring compares colours exactly, so a colour within 0.001 of a remembered one but not equal
  // to it misses here and is found through the map instead.
  for (const FoundStyle& known : recentlyFound_) {
    if (known.style != nullptr && known.font == font && known.size == size &&
        known.writingMode == writingMode && known.red == red && known.green == green &&
        known.blue == blue)
      return known.style;
  }
  const auto found = byKey_.find(KeyOf(font, size, writingMode));
  if (found == byKey_.end()) return nullptr;
  const std::vector<TextStyle*>& candidates = found->second;
  // Newest first, so that among several matching styles the one made last wins.
  for (auto it = candidates.rbegin(); it != candidates.rend(); ++it) {
    TextStyle& style = **it;
    if (style.font != font || style.size != size || style.writingMode != writingMode ||
        style.script != 0)
      continue;
    // A red below -1 accepts any colour, so a caller passing (-2, 0, 0) takes the newest style of
    // that font, size and mode whatever its colour.
    if (red < -1 || (std::fabs(style.red - red) < 0.001 && std::fabs(style.green - green) < 0.001 &&
                     std::fabs(style.blue - blue) < 0.001)) {
      // The oldest of the four entries is overwritten.
      recentlyFound_[nextFound_] = {font, size, writingMode, red, green, blue, &style};
      nextFound_ = (nextFound_ + 1) % kRecentlyFound;
      return &style;
    }
  }
  return nullptr;
}

TextStyle& TextSheet::AddStyle(fz_font* font, float size, int writingMode, double red, double green,
                               double blue, const TextFontInfo& fontInfo) {
  auto style = std::make_unique<TextStyle>();
  style->id = static_cast<int>(styles_.size());
  style->fontInfo = fontInfo;
  style->size = size;
  style->writingMode = writingMode;
  style->red = red;
  style->green = green;
  style->blue = blue;
  styles_.push_back(std::move(style));
  // The new style may be the newest match of a question answered before.
  for (FoundStyle& known : recentlyFound_) known = FoundStyle();
  TextStyle& added = *styles_.back();
  try {
    byKey_[KeyOf(font, size, writingMode)].push_back(&added);
  } catch (...) {
    // Keeps the id of the next style equal to the count of styles.
    styles_.pop_back();  // listed in both places or in neither
    throw;
  }
  // The reference is taken only once both lists hold the style, so a throw above leaves none to
  // drop.
  added.font = fz_keep_font(ctx_, font);
  return added;
}

}  // namespace capture
