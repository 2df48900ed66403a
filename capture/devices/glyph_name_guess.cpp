#include "capture/devices/glyph_name_guess.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstring>
#include <exception>
#include <functional>
#include <iterator>
#include <new>
#include <string>
#include <string_view>
#include <unordered_map>

#include "capture/devices/capture_state.h"
#include "capture/devices/freetype_lock.h"
#include "capture/devices/resource_walk.h"

namespace capture {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsHexLetter(char c) { return (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
bool IsHexDigit(char c) { return IsDigit(c) || IsHexLetter(c); }
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

int HexValue(char c) {
  if (IsDigit(c)) return c - '0';
  return (c | 0x20) - 'a' + 10;
}

// The number formed by the run of digits at `text`, or -1 above 0xFFFF.
int ReadNumber(const char* text, int radix) {
  long value = 0;
  for (; radix == 16 ? IsHexDigit(*text) : IsDigit(*text); ++text) {
    value = value * radix + (radix == 16 ? HexValue(*text) : *text - '0');
    if (value > 0xFFFF) return -1;
  }
  return static_cast<int>(value);
}

// The answers given so far on this thread, by name: a document's fonts
// repeat the same few hundred names page after page, and the list is
// searched name by name. Emptied when it holds kMaxNames.
class AdobeNameAnswers {
 public:
  static constexpr std::size_t kMaxNames = 8192;

  const bool* Find(std::string_view name) const {
    const auto found = answers_.find(name);
    return found == answers_.end() ? nullptr : &found->second;
  }
  void Add(std::string_view name, bool answer) {
    if (answers_.size() >= kMaxNames) answers_.clear();
    answers_.emplace(name, answer);
  }

 private:
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const {
      return std::hash<std::string_view>()(name);
    }
  };
  std::unordered_map<std::string, bool, Hash, std::equal_to<>> answers_;
};

bool LooksUpAdobeGlyphName(const char* name) {
  if (fz_unicode_from_glyph_name_strict(name) != 0) return true;
  const char* period = std::strchr(name, '.');
  if (period == nullptr || period == name) return false;
  char base[64];
  const size_t length = static_cast<size_t>(period - name);
  if (length >= sizeof base) return false;
  std::memcpy(base, name, length);
  base[length] = '\0';
  return fz_unicode_from_glyph_name_strict(base) != 0;
}

}  // namespace

bool IsAdobeGlyphName(const char* name) {
  thread_local AdobeNameAnswers answers;
  if (const bool* known = answers.Find(name)) return *known;
  const bool answer = LooksUpAdobeGlyphName(name);
  try {
    answers.Add(name, answer);
  } catch (const std::bad_alloc&) {
    // Unremembered: the next page asks the list again.
  }
  return answer;
}

bool LooksLikeHexGlyphNames(const char* const names[256]) {
  for (int code = 0; code < 256; ++code) {
    const char* n = names[code];
    if (n == nullptr) continue;
    const size_t length = std::strlen(n);
    if (length == 3 && IsLetter(n[0]) && IsHexDigit(n[1]) && IsHexDigit(n[2]) &&
        (IsHexLetter(n[1]) || IsHexLetter(n[2])))
      return true;
    if (length == 2 && IsHexDigit(n[0]) && IsHexDigit(n[1]) &&
        (IsHexLetter(n[0]) || IsHexLetter(n[1])))
      return true;
  }
  return false;
}

int GuessUnicodeFromGlyphName(const char* n, bool hexNames) {
  const size_t length = std::strlen(n);
  if (hexNames) {
    if (length == 3 && IsLetter(n[0]) && IsHexDigit(n[1]) && IsHexDigit(n[2]))
      return ReadNumber(n + 1, 16);
    if (length == 2 && IsHexDigit(n[0]) && IsHexDigit(n[1])) return ReadNumber(n, 16);
  } else if (length >= 2 && length <= 4 && IsDigit(n[0]) && IsDigit(n[1])) {
    return ReadNumber(n, 10);
  }
  if (length >= 3 && length <= 5 && IsDigit(n[1]) && IsDigit(n[2])) return ReadNumber(n + 1, 10);
  if (length >= 4 && length <= 6 && IsDigit(n[2]) && IsDigit(n[3])) return ReadNumber(n + 2, 10);
  if (length >= 7 && std::strncmp(n, "uni", 3) == 0 && IsHexDigit(n[3]) && IsHexDigit(n[4]) &&
      IsHexDigit(n[5]) && IsHexDigit(n[6]))
    return ReadNumber(n + 3, 16);
  return -1;
}

int LigatureOfGlyphName(const char* name) {
  static const struct {
    const char* name;
    int unicode;
  } kLigatures[] = {
      {"f_f", 0xFB00}, {"f_i", 0xFB01},   {"f_l", 0xFB02},     {"f_f_i", 0xFB03},
      {"f_f_l", 0xFB04}, {"longs_t", 0xFB05}, {"s_t", 0xFB06},
  };
  for (const auto& ligature : kLigatures) {
    if (std::strcmp(name, ligature.name) == 0) return ligature.unicode;
  }
  return -1;
}

PageFonts::~PageFonts() { Clear(); }

const PageFontInfo* PageFonts::Find(fz_font* font) const {
  const auto found = fonts_.find(font);
  return found == fonts_.end() ? nullptr : &found->second;
}

void PageFonts::Clear() {
  for (pdf_font_desc* desc : loaded_) pdf_drop_font(ctx_, desc);
  loaded_.clear();
  fonts_.clear();
}

void PageFonts::TakeOver(PageFonts& other) {
  std::vector<pdf_font_desc*> pageFonts;
  std::vector<pdf_font_desc*> kept;
  try {
    pageFonts = other.loaded_;
    kept.reserve(loaded_.size() + other.loaded_.size());
  } catch (const std::bad_alloc&) {
    // Without room to merge, only the other's fonts are kept.
    Clear();
    loaded_.swap(other.loaded_);
    fonts_.swap(other.fonts_);
    return;
  }
  std::sort(pageFonts.begin(), pageFonts.end());
  // The fonts of earlier pages that the other's page did not load, oldest
  // first; a font it loaded again is held by the other's reference.
  for (pdf_font_desc* desc : loaded_) {
    if (std::binary_search(pageFonts.begin(), pageFonts.end(), desc)) {
      pdf_drop_font(ctx_, desc);
    } else {
      kept.push_back(desc);
    }
  }
  // The longest unused go beyond kMaxEarlierFonts, with what was learnt.
  const std::size_t dropped = kept.size() > kMaxEarlierFonts ? kept.size() - kMaxEarlierFonts : 0;
  for (std::size_t i = 0; i < dropped; ++i) {
    pdf_font_desc* desc = kept[i];
    const auto found = fonts_.find(desc->font);
    if (found != fonts_.end() && found->second.desc == desc) fonts_.erase(found);
    pdf_drop_font(ctx_, desc);
  }
  kept.erase(kept.begin(), kept.begin() + static_cast<std::ptrdiff_t>(dropped));
  kept.insert(kept.end(), other.loaded_.begin(), other.loaded_.end());
  loaded_.swap(kept);
  other.loaded_.clear();
  try {
    for (auto& [font, info] : other.fonts_) fonts_[font] = std::move(info);
  } catch (const std::bad_alloc&) {
    // What was not kept is learnt again when a page loads the font.
  }
  other.fonts_.clear();
}

bool PageFonts::HandOver(pdf_font_desc* desc, std::size_t& budget, PageFonts& into) {
  const auto found = fonts_.find(desc->font);
  if (found == fonts_.end() || found->second.desc != desc || !found->second.widths.known() ||
      found->second.widthCost > budget)
    return false;
  budget -= found->second.widthCost;
  into.fonts_[desc->font] = std::move(found->second);
  fonts_.erase(found);
  return true;
}

namespace {

// The font dictionaries reachable from a page, each with the resource
// dictionary it was found in, in the order the walk meets them.
class FontWalk : public ResourceVisitor {
 public:
  void OnResources(fz_context*, pdf_obj*) noexcept override {}
  void OnFont(fz_context*, pdf_obj* font, pdf_obj* resources) noexcept override {
    try {
      fonts.emplace_back(font, resources);
    } catch (...) {
      outOfMemory = true;
    }
  }

  std::vector<std::pair<pdf_obj*, pdf_obj*>> fonts;  // font, resources
};

pdf_font_desc* LoadFontQuietly(fz_context* ctx, pdf_document* doc, pdf_obj* resources,
                               pdf_obj* font) {
  pdf_font_desc* desc = nullptr;
  fz_var(desc);
  fz_try(ctx) { desc = pdf_load_font(ctx, doc, resources, font); }
  fz_catch(ctx) {
    desc = nullptr;
    fz_warn(ctx, "cannot load a font of the page: %s", fz_caught_message(ctx));
  }
  return desc;
}

// The names of the 256 codes of a simple font and the storage for names
// read from the font program.
struct GlyphNames {
  const char* names[256] = {};
  char builtin[256][64] = {};
};

// The glyph names a simple font's codes show: the base encoding (named, or
// for an embedded symbolic font the font program's own names, else the
// standard encoding; none for Type 3), then the Differences.
void ReadGlyphNames(fz_context* ctx, pdf_obj* font, pdf_font_desc* desc, bool type3,
                    GlyphNames& out) {
  pdf_obj* encoding = pdf_dict_get(ctx, font, PDF_NAME(Encoding));
  pdf_obj* baseName = pdf_is_name(ctx, encoding) ? encoding
                                                  : pdf_dict_get(ctx, encoding, PDF_NAME(BaseEncoding));
  FT_Face face = static_cast<FT_Face>(fz_font_ft_face(ctx, desc->font));
  if (pdf_is_name(ctx, baseName)) {
    pdf_load_encoding(out.names, pdf_to_name(ctx, baseName));
  } else if (!type3 && desc->is_embedded && (desc->flags & PDF_FD_SYMBOLIC) && face) {
    int gids[256];
    for (int code = 0; code < 256; ++code) gids[code] = pdf_font_cid_to_gid(ctx, desc, code);
    FreetypeLock lock(ctx);  // only FreeType calls while it is held
    if (FT_HAS_GLYPH_NAMES(face)) {
      for (int code = 0; code < 256; ++code) {
        const int gid = gids[code];
        if (gid > 0 && FT_Get_Glyph_Name(face, gid, out.builtin[code], sizeof out.builtin[code]) == 0 &&
            out.builtin[code][0] != '\0')
          out.names[code] = out.builtin[code];
      }
    }
  } else if (!type3) {
    pdf_load_encoding(out.names, "StandardEncoding");
  }

  pdf_obj* differences = pdf_dict_get(ctx, encoding, PDF_NAME(Differences));
  int code = 0;
  for (int i = 0, n = pdf_array_len(ctx, differences); i < n; ++i) {
    pdf_obj* item = pdf_array_get(ctx, differences, i);
    if (pdf_is_int(ctx, item)) {
      code = pdf_to_int(ctx, item);
    } else if (pdf_is_name(ctx, item)) {
      if (code >= 0 && code < 256) out.names[code] = pdf_to_name(ctx, item);
      // Past the last code a name counts for nothing, and the count stops
      // there (a code near the int range's end would overflow).
      if (code < 256) ++code;
    }
  }
}

bool IsSimpleFontWithoutToUnicode(fz_context* ctx, pdf_obj* font, bool& type3) {
  pdf_obj* subtype = pdf_dict_get(ctx, font, PDF_NAME(Subtype));
  type3 = pdf_name_eq(ctx, subtype, PDF_NAME(Type3));
  const bool simple = type3 || pdf_name_eq(ctx, subtype, PDF_NAME(Type1)) ||
                      pdf_name_eq(ctx, subtype, PDF_NAME(MMType1)) ||
                      pdf_name_eq(ctx, subtype, PDF_NAME(TrueType));
  return simple && !pdf_dict_get(ctx, font, PDF_NAME(ToUnicode));
}

// Writes the guessed values for the names outside the Adobe Glyph List into
// the font's code-to-Unicode table; true when some value was stored.
bool GuessFontUnicode(const GlyphNames& glyphs, pdf_font_desc* desc) {
  if (desc->cid_to_ucs == nullptr) return false;
  CaptureState& state = GlobalCaptureState();
  bool guessed = false;
  for (int code = 0; code < 256 && static_cast<size_t>(code) < desc->cid_to_ucs_len; ++code) {
    const char* name = glyphs.names[code];
    if (name == nullptr || name[0] == '\0' || std::strcmp(name, ".notdef") == 0 ||
        IsAdobeGlyphName(name))
      continue;
    if (const int ligature = LigatureOfGlyphName(name); ligature > 0) {
      desc->cid_to_ucs[code] = static_cast<unsigned short>(ligature);
      continue;
    }
    if (!state.GuessDecided) {
      state.HexGlyphNames = LooksLikeHexGlyphNames(glyphs.names) ? 1 : 0;
      state.GuessDecided = 1;
    }
    const int value = GuessUnicodeFromGlyphName(name, state.HexGlyphNames != 0);
    // A name that gives nothing keeps what the engine found for the code (a
    // ligature "f_i" that the engine reads as its first letter), so that no
    // glyph the engine reads as a character is lost.
    if (value < 0) continue;
    desc->cid_to_ucs[code] = static_cast<unsigned short>(value);
    guessed = true;
  }
  return guessed;
}

// Reads the names and guesses; engine errors on a broken encoding leave the
// font as the engine loaded it.
bool PrepareFont(fz_context* ctx, pdf_obj* font, pdf_font_desc* desc, GlyphNames& glyphs) {
  bool type3 = false;
  bool read = false;
  fz_var(read);
  fz_try(ctx) {
    if (IsSimpleFontWithoutToUnicode(ctx, font, type3)) {
      ReadGlyphNames(ctx, font, desc, type3, glyphs);
      read = true;
    }
  }
  fz_catch(ctx) {
    read = false;
    fz_warn(ctx, "cannot read the encoding of a font: %s", fz_caught_message(ctx));
  }
  return read && GuessFontUnicode(glyphs, desc);
}

const char* BaseFontName(fz_context* ctx, pdf_obj* font) {
  const char* name = "";
  fz_var(name);
  fz_try(ctx) { name = pdf_to_name(ctx, pdf_dict_get(ctx, font, PDF_NAME(BaseFont))); }
  fz_catch(ctx) { name = ""; }
  return name;
}

// The characters and glyphs whose declared widths one page may read: far
// beyond any real page, small enough to bound a hostile one.
constexpr std::size_t kDeclaredWidthBudget = std::size_t{1} << 22;

}  // namespace

void PreparePageFonts(fz_context* ctx, fz_page* page, PageFonts& out, PageFonts* previous) {
  out.Clear();
  pdf_page* pdfPage = pdf_page_from_fz_page(ctx, page);
  if (pdfPage == nullptr) return;
  FontWalk walk;
  WalkPageResources(ctx, pdfPage, walk, "cannot read the fonts of the page");
  if (walk.outOfMemory) {
    fz_warn(ctx, "out of memory while reading the fonts of the page");
    return;
  }
  // One table of names, large, serves every font of every page: only its
  // pointers are cleared for each font (a name it holds is written before
  // a pointer refers to it).
  thread_local GlyphNames glyphs;
  try {
    std::size_t widthBudget = kDeclaredWidthBudget;
    out.loaded_.reserve(walk.fonts.size());
    for (const auto& [font, resources] : walk.fonts) {
      pdf_font_desc* desc = LoadFontQuietly(ctx, pdfPage->doc, resources, font);
      if (desc == nullptr) continue;
      out.loaded_.push_back(desc);  // within the reserved capacity
      // Prepared for the page before and still loaded: its names and
      // widths are the same, its guesses in place.
      if (previous && desc->font && previous->HandOver(desc, widthBudget, out)) continue;
      std::fill(std::begin(glyphs.names), std::end(glyphs.names), nullptr);
      PageFontInfo info;
      info.unicodeGuessed = PrepareFont(ctx, font, desc, glyphs);
      info.baseFont = BaseFontName(ctx, font);
      const std::size_t budgetBefore = widthBudget;
      info.widths = DeclaredWidths::Read(ctx, desc, widthBudget);
      info.widthCost = budgetBefore - widthBudget;
      info.desc = desc;
      if (desc->font) out.fonts_[desc->font] = std::move(info);
    }
  } catch (const std::exception&) {
    fz_warn(ctx, "out of memory while preparing the fonts of the page");
  }
}

}  // namespace capture
