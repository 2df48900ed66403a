#pragma once
// Font faces for text measurement: fontconfig chooses the font file for a
// family and style, FreeType reads its metrics. Faces are loaded once and kept
// for the life of the process, each with a table of the advances asked so far.
// Every function here may be called from any thread.
#include <cstdint>
#include <memory>
#include <optional>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <unordered_map>

struct FT_FaceRec_;

namespace platform {

class MeasureFace {
 public:
  // Takes a scalable face (units per em above 0); the face lives as long as
  // the FreeType library that made it.
  explicit MeasureFace(FT_FaceRec_* face);
  MeasureFace(const MeasureFace&) = delete;
  MeasureFace& operator=(const MeasureFace&) = delete;

  // Design units per em.
  int UnitsPerEm() const { return unitsPerEm_; }

  // The distance between baselines in design units: ascender - descender +
  // line gap, as the font states them for horizontal layout.
  int LineSpacing() const { return lineSpacing_; }

  // The sum of the unhinted advances of the characters, in design units,
  // without kerning. A character the font lacks counts with its advance in
  // the face fontconfig finds for it (scaled to this face's units), as a
  // reader shows it in a font that has it; only a character no installed
  // font has counts with the advance of the font's missing-glyph symbol.
  int64_t SumOfAdvances(std::u32string_view characters);

  // The character's advance in design units when the font has it; nothing
  // when it lacks it.
  std::optional<int32_t> OwnAdvance(char32_t character);

 private:
  int32_t AdvanceOf(char32_t character);
  // The advance of glyph `glyph`; the caller holds the lock exclusively.
  int32_t GlyphAdvance(unsigned glyph);

  FT_FaceRec_* face_;
  int unitsPerEm_;
  int lineSpacing_;
  // A FreeType face serves one thread at a time: lookups of known advances
  // share the lock, a new character takes it alone.
  std::shared_mutex mutex_;
  std::unordered_map<char32_t, int32_t> advances_;
};

// The face fontconfig chooses for `family` (after the Windows names are
// mapped to their metric twins), bold and italic; for a family no installed
// font carries, fontconfig's closest match. Null for an empty family name or
// when no scalable face can be loaded at all.
std::shared_ptr<MeasureFace> FindMeasureFace(const std::u16string& family, bool bold, bool italic);

}  // namespace platform
