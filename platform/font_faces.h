#pragma once
// Font faces for text measurement: fontconfig chooses the font file for a
// family and style, FreeType reads its metrics. Faces are loaded once and kept
// for the life of the process, each with a table of the advances asked so far.
// Every function here may be called from any thread.
#include <array>
#include <atomic>
#include <cstdint>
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
  ~MeasureFace();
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
  // The same for UTF-16 text, decoded as it is summed; an unpaired surrogate
  // counts as U+FFFD.
  int64_t SumOfAdvances(std::u16string_view text);

  // Characters below U+0600: no surrogates among them and nothing a reader
  // shapes (the Arabic block begins there).
  static constexpr char16_t kPlainTextEnd = 0x0600;
  // The sum of the advances of `text` when every unit is a character below
  // kPlainTextEnd whose advance is known already: what SumOfAdvances gives
  // for it, summed straight from the units. Nothing otherwise. Most words
  // measured are such text.
  std::optional<int64_t> SumOfKnownPlainAdvances(std::u16string_view text) const;

  // The character's advance in design units when the font has it; nothing
  // when it lacks it.
  std::optional<int32_t> OwnAdvance(char32_t character);

 private:
  // Advances of the Basic Multilingual Plane in pages of 256 characters,
  // made when a character of the page is first asked for; -1 marks one not
  // asked for yet.
  static constexpr char32_t kPageSize = 256;
  static constexpr char32_t kPlaneEnd = 0x10000;
  using AdvancePage = std::array<std::atomic<int32_t>, kPageSize>;

  // Sums the advances of the characters `forEach` hands out, or nothing when
  // one of them is not known yet.
  template <typename ForEachCharacter>
  std::optional<int64_t> SumOfKnownAdvances(const ForEachCharacter& forEach);
  template <typename ForEachCharacter>
  int64_t SumOfAdvancesOf(const ForEachCharacter& forEach);
  // The advance of a character asked for before, else -1.
  int32_t KnownAdvance(char32_t character);
  int32_t KnownAdvanceBeyondPlane(char32_t character);
  // Keeps the advance unless one was kept before, and returns the kept one;
  // the caller holds the lock exclusively.
  int32_t KeepAdvance(char32_t character, int32_t units);
  int32_t AdvanceOf(char32_t character);
  // The advance of glyph `glyph`; the caller holds the lock exclusively.
  int32_t GlyphAdvance(unsigned glyph);

  FT_FaceRec_* face_;
  int unitsPerEm_;
  int lineSpacing_;
  // A FreeType face serves one thread at a time, so asking it takes the lock
  // alone. Known advances of the plane are read from the pages without any
  // lock (a page and its entries are published with release stores and
  // never change afterwards); those of other characters share the lock.
  std::shared_mutex mutex_;
  std::array<std::atomic<AdvancePage*>, kPlaneEnd / kPageSize> pages_{};
  std::unordered_map<char32_t, int32_t> advances_;
};

// The face fontconfig chooses for `family` (after the Windows names are
// mapped to their metric twins), bold and italic; for a family no installed
// font carries, fontconfig's closest match. Null for an empty family name or
// when no scalable face can be loaded at all. A face, once found, lives as
// long as the process.
MeasureFace* FindMeasureFace(const std::u16string& family, bool bold, bool italic);

}  // namespace platform
