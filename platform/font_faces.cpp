#include "platform/font_faces.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H

#include <algorithm>
#include <cstring>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <tuple>
#include <utility>

#include "platform/address_sanitizer.h"
#include "platform/font_family_map.h"
#include "platform/unicode.h"

namespace platform {

MeasureFace::MeasureFace(FT_Face face)
    : face_(face), unitsPerEm_(face->units_per_EM), lineSpacing_(face->height) {}

namespace {

// The advance of `character` in a face that has it, other than `lacking`,
// in design units of a face of `unitsPerEm`; nothing when no installed
// font has it.
std::optional<int32_t> FallbackAdvance(char32_t character, const MeasureFace* lacking,
                                       int unitsPerEm);

bool IsPrivateUse(char32_t character) {
  return (character >= 0xE000 && character <= 0xF8FF) || character >= 0xF0000;
}

}  // namespace

MeasureFace::~MeasureFace() {
  for (std::atomic<AdvancePage*>& page : pages_) delete page.load(std::memory_order_relaxed);
}

namespace {

// Hands each character of UTF-16 text to `use` until it returns false; an
// unpaired surrogate is handed out as U+FFFD.
template <typename Use>
void ForEachUtf16Character(std::u16string_view text, const Use& use) {
  constexpr char32_t kReplacement = 0xFFFD;
  for (size_t pos = 0; pos < text.size();) {
    if (!use(NextUtf16(text, pos).value_or(kReplacement))) return;
  }
}

}  // namespace

inline int32_t MeasureFace::KnownAdvance(char32_t character) {
  if (character >= kPlaneEnd) return KnownAdvanceBeyondPlane(character);
  const AdvancePage* page = pages_[character / kPageSize].load(std::memory_order_acquire);
  return page == nullptr ? -1 : (*page)[character % kPageSize].load(std::memory_order_acquire);
}

int32_t MeasureFace::KnownAdvanceBeyondPlane(char32_t character) {
  std::shared_lock lock(mutex_);
  const auto known = advances_.find(character);
  return known == advances_.end() ? -1 : known->second;
}

int32_t MeasureFace::KeepAdvance(char32_t character, int32_t units) {
  if (character >= kPlaneEnd) return advances_.emplace(character, units).first->second;
  std::atomic<AdvancePage*>& slot = pages_[character / kPageSize];
  AdvancePage* page = slot.load(std::memory_order_relaxed);
  if (page == nullptr) {
    page = new AdvancePage;
    for (std::atomic<int32_t>& entry : *page) entry.store(-1, std::memory_order_relaxed);
    slot.store(page, std::memory_order_release);
  }
  std::atomic<int32_t>& entry = (*page)[character % kPageSize];
  // Another thread may have kept it meanwhile: the first answer stays.
  if (const int32_t kept = entry.load(std::memory_order_relaxed); kept >= 0) return kept;
  entry.store(units, std::memory_order_release);
  return units;
}

template <typename ForEachCharacter>
std::optional<int64_t> MeasureFace::SumOfKnownAdvances(const ForEachCharacter& forEach) {
  int64_t sum = 0;
  bool allKnown = true;
  forEach([&](char32_t c) {
    const int32_t units = KnownAdvance(c);
    if (units < 0) allKnown = false;
    sum += units;
    return allKnown;
  });
  if (!allKnown) return std::nullopt;
  return sum;
}

template <typename ForEachCharacter>
int64_t MeasureFace::SumOfAdvancesOf(const ForEachCharacter& forEach) {
  if (const std::optional<int64_t> known = SumOfKnownAdvances(forEach)) return *known;
  int64_t sum = 0;
  forEach([&](char32_t c) {
    sum += AdvanceOf(c);
    return true;
  });
  return sum;
}

int64_t MeasureFace::SumOfAdvances(std::u32string_view characters) {
  return SumOfAdvancesOf([characters](const auto& use) {
    for (const char32_t c : characters) {
      if (!use(c)) return;
    }
  });
}

int64_t MeasureFace::SumOfAdvances(std::u16string_view text) {
  return SumOfAdvancesOf([text](const auto& use) { ForEachUtf16Character(text, use); });
}

std::optional<int64_t> MeasureFace::SumOfKnownPlainAdvances(std::u16string_view text) const {
  int64_t sum = 0;
  for (const char16_t unit : text) {
    if (unit >= kPlainTextEnd) return std::nullopt;
    const AdvancePage* page = pages_[unit / kPageSize].load(std::memory_order_acquire);
    if (page == nullptr) return std::nullopt;
    const int32_t units = (*page)[unit % kPageSize].load(std::memory_order_acquire);
    if (units < 0) return std::nullopt;
    sum += units;
  }
  return sum;
}

std::optional<int32_t> MeasureFace::OwnAdvance(char32_t character) {
  std::unique_lock lock(mutex_);
  const FT_UInt glyph = FT_Get_Char_Index(face_, character);
  if (glyph == 0) return std::nullopt;
  return GlyphAdvance(glyph);
}

int32_t MeasureFace::AdvanceOf(char32_t character) {
  {
    if (const int32_t known = KnownAdvance(character); known >= 0) return known;
    std::unique_lock lock(mutex_);
    const FT_UInt glyph = FT_Get_Char_Index(face_, character);
    if (glyph != 0) {
      return KeepAdvance(character, GlyphAdvance(glyph));
    }
  }
  // The face lacks it: the fallback face is asked without this face's lock
  // held, so that two faces never wait for each other. A private-use
  // character means something else in every font that has one, so another
  // font's glyph for it says nothing of how a reader shows it.
  const std::optional<int32_t> fallback =
      IsPrivateUse(character) ? std::nullopt : FallbackAdvance(character, this, unitsPerEm_);
  std::unique_lock lock(mutex_);
  // Glyph 0, the font's missing-glyph symbol, stands in for a character no
  // font has.
  return KeepAdvance(character, fallback ? *fallback : GlyphAdvance(0));
}

int32_t MeasureFace::GlyphAdvance(unsigned glyph) {
  // Unscaled advances are design units, free of any hinting.
  FT_Fixed advance = 0;
  if (FT_Get_Advance(face_, glyph, FT_LOAD_NO_SCALE, &advance) != 0 || advance < 0) advance = 0;
  return static_cast<int32_t>(std::min<FT_Fixed>(advance, std::numeric_limits<int32_t>::max()));
}

namespace {

// The fonts asked for so far, by request and by file. One FreeType library
// serves every face; creating a face and asking fontconfig take the cache's
// lock alone, while looking up a face already found shares it.
class FaceCache {
 public:
  FaceCache() {
    if (FT_Init_FreeType(&library_) != 0) library_ = nullptr;
    FcInit();
  }

  // The face fontconfig finds for a font that has the character; null when
  // none has it.
  std::shared_ptr<MeasureFace> FindCovering(char32_t character) {
    {
      std::shared_lock lock(mutex_);
      if (const auto found = byCharacter_.find(character); found != byCharacter_.end())
        return found->second;
    }
    std::unique_lock lock(mutex_);
    if (const auto found = byCharacter_.find(character); found != byCharacter_.end())
      return found->second;
    std::shared_ptr<MeasureFace> face;
    if (library_ != nullptr) {
      if (const auto file = MatchCoveringFile(character)) {
        if (const auto loaded = byFile_.find(*file); loaded != byFile_.end()) {
          face = loaded->second;
        } else {
          face = LoadFace(*file);
          byFile_.emplace(*file, face);
        }
      }
    }
    if (byCharacter_.size() < kMaxCharacters) byCharacter_.emplace(character, face);
    return face;
  }

  std::shared_ptr<MeasureFace> Find(const std::u16string& family, bool bold, bool italic) {
    RequestKey key{family, bold, italic};
    {
      std::shared_lock lock(mutex_);
      if (const auto found = byRequest_.find(key); found != byRequest_.end()) return found->second;
    }
    std::unique_lock lock(mutex_);
    if (const auto found = byRequest_.find(key); found != byRequest_.end()) return found->second;
    auto face = Resolve(family, bold, italic);
    // Family names come from a fixed table; the bound only keeps a flood of
    // odd names from growing the cache without end.
    if (byRequest_.size() < kMaxRequests) byRequest_.emplace(std::move(key), face);
    return face;
  }

 private:
  using RequestKey = std::tuple<std::u16string, bool, bool>;
  using FileKey = std::pair<std::string, int>;
  static constexpr size_t kMaxRequests = 4096;
  static constexpr size_t kMaxCharacters = 65536;

  // The font file of the best scalable match for a font holding the
  // character.
  static std::optional<FileKey> MatchCoveringFile(char32_t character) {
    FcCharSet* characters = FcCharSetCreate();
    FcPattern* pattern = FcPatternCreate();
    std::optional<FileKey> file;
    if (characters != nullptr && pattern != nullptr && FcCharSetAddChar(characters, character)) {
      FcPatternAddCharSet(pattern, FC_CHARSET, characters);
      FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
      FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
      FcDefaultSubstitute(pattern);
      FcResult result = FcResultNoMatch;
      if (FcPattern* match = FcFontMatch(nullptr, pattern, &result)) {
        FcCharSet* held = nullptr;
        FcChar8* path = nullptr;
        int index = 0;
        // The closest match may still lack the character.
        if (FcPatternGetCharSet(match, FC_CHARSET, 0, &held) == FcResultMatch &&
            FcCharSetHasChar(held, character) &&
            FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path != nullptr) {
          if (FcPatternGetInteger(match, FC_INDEX, 0, &index) != FcResultMatch) index = 0;
          file.emplace(reinterpret_cast<const char*>(path), index);
        }
        FcPatternDestroy(match);
      }
    }
    if (pattern != nullptr) FcPatternDestroy(pattern);
    if (characters != nullptr) FcCharSetDestroy(characters);
    return file;
  }

  std::shared_ptr<MeasureFace> Resolve(const std::u16string& family, bool bold, bool italic) {
    const std::string name = MetricCompatibleFamily(family);
    if (name.empty() || library_ == nullptr) return nullptr;
    const auto file = MatchFontFile(name, bold, italic);
    if (!file) return nullptr;
    if (const auto loaded = byFile_.find(*file); loaded != byFile_.end()) return loaded->second;
    auto face = LoadFace(*file);
    byFile_.emplace(*file, face);
    return face;
  }

  // The font file and face index fontconfig picks for the family and style.
  static std::optional<FileKey> MatchFontFile(const std::string& family, bool bold, bool italic) {
    FcPattern* pattern = FcPatternCreate();
    if (pattern == nullptr) return std::nullopt;
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (match == nullptr) return std::nullopt;
    std::optional<FileKey> file;
    FcChar8* path = nullptr;
    int index = 0;
    if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path != nullptr) {
      if (FcPatternGetInteger(match, FC_INDEX, 0, &index) != FcResultMatch) index = 0;
      file.emplace(reinterpret_cast<const char*>(path), index);
    }
    FcPatternDestroy(match);
    return file;
  }

  std::shared_ptr<MeasureFace> LoadFace(const FileKey& file) {
    FT_Face face = nullptr;
    if (FT_New_Face(library_, file.first.c_str(), file.second, &face) != 0) return nullptr;
    if (!FT_IS_SCALABLE(face) || face->units_per_EM == 0) {
      FT_Done_Face(face);
      return nullptr;
    }
    return std::make_shared<MeasureFace>(face);
  }

  std::shared_mutex mutex_;
  FT_Library library_ = nullptr;
  std::map<RequestKey, std::shared_ptr<MeasureFace>> byRequest_;
  std::map<FileKey, std::shared_ptr<MeasureFace>> byFile_;
  std::unordered_map<char32_t, std::shared_ptr<MeasureFace>> byCharacter_;
};

FaceCache& Cache() {
  // Never destroyed: a thread may still be measuring while the process exits.
  static FaceCache* const cache = new FaceCache;
  return *cache;
}

std::optional<int32_t> FallbackAdvance(char32_t character, const MeasureFace* lacking,
                                       int unitsPerEm) {
  const std::shared_ptr<MeasureFace> covering = Cache().FindCovering(character);
  if (!covering || covering.get() == lacking) return std::nullopt;
  const std::optional<int32_t> own = covering->OwnAdvance(character);
  if (!own) return std::nullopt;
  const double scaled =
      static_cast<double>(*own) * unitsPerEm / std::max(covering->UnitsPerEm(), 1);
  return static_cast<int32_t>(std::min<double>(scaled, std::numeric_limits<int32_t>::max()));
}

}  // namespace

namespace {

// The last few answers of FindMeasureFace on one thread. Writers measure
// word after word in a handful of fonts (a line's regular and bold words,
// a table's header font); the shared cache gives the same face for a
// request every time and keeps it for the life of the process, so a kept
// answer skips its lock and its keyed search. Plain data, so that the
// thread's copy needs no construction or destruction when it is reached.
class RecentFaces {
 public:
  // True, with the face, when the request was answered lately.
  bool Find(std::u16string_view family, bool bold, bool italic, MeasureFace*& face) const {
    for (int i = 0; i < count_; ++i) {
      const Entry& entry = entries_[(newest_ + kEntries - i) % kEntries];
      if (entry.Matches(family, bold, italic)) {
        face = entry.face;
        return true;
      }
    }
    return false;
  }

  // Keeps an answer in place of the oldest; a family name too long for an
  // entry is not kept.
  void Keep(std::u16string_view family, bool bold, bool italic, MeasureFace* face) {
    if (family.size() > kLongestFamily) return;
    newest_ = (newest_ + 1) % kEntries;
    count_ = count_ < kEntries ? count_ + 1 : kEntries;
    Entry& entry = entries_[newest_];
    std::copy(family.begin(), family.end(), entry.family);
    entry.familySize = static_cast<unsigned char>(family.size());
    entry.bold = bold;
    entry.italic = italic;
    entry.face = face;
  }

 private:
  static constexpr int kEntries = 4;
  static constexpr std::size_t kLongestFamily = 40;

  struct Entry {
    char16_t family[kLongestFamily];
    unsigned char familySize;
    bool bold;
    bool italic;
    MeasureFace* face;

    bool Matches(std::u16string_view name, bool isBold, bool isItalic) const {
      return familySize == name.size() && bold == isBold && italic == isItalic &&
             std::memcmp(family, name.data(), name.size() * sizeof(char16_t)) == 0;
    }
  };

  Entry entries_[kEntries];
  int count_;
  int newest_;
};

}  // namespace

MeasureFace* FindMeasureFace(const std::u16string& family, bool bold, bool italic) {
  // Zero-initialised for each thread: no entries yet.
  thread_local RecentFaces recent;
  MeasureFace* face = nullptr;
  if (recent.Find(family, bold, italic, face)) return face;
  face = Cache().Find(family, bold, italic).get();
  recent.Keep(family, bold, italic, face);
  return face;
}

}  // namespace platform

#if defined(SHEETMILL_ADDRESS_SANITIZER)
// fontconfig 2.14 loses a few hundred bytes while it parses its configuration
// files, once per process. LeakSanitizer reads these hooks at exit; they are the
// one definition in the program (add further patterns here).
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }
#endif
