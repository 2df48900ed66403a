#include "capture/devices/declared_widths.h"

#include <algorithm>
#include <new>

namespace capture {
namespace {

// Glyph ids of a font program fit in 16 bits.
constexpr int kGlyphIdLimit = 0x10000;

// The glyph of every character the font's width ranges name, in range
// order, into `gids` (sized to the count). False when the engine fails.
bool LookUpGlyphs(fz_context* ctx, pdf_font_desc* desc, int* gids) {
  bool failed = false;
  fz_var(failed);
  fz_try(ctx) {
    std::size_t n = 0;
    for (int e = 0; e < desc->hmtx_len; ++e) {
      for (int cid = desc->hmtx[e].lo; cid <= desc->hmtx[e].hi; ++cid)
        gids[n++] = pdf_font_cid_to_gid(ctx, desc, cid);
    }
  }
  fz_catch(ctx) { failed = true; }
  return !failed;
}

}  // namespace

bool DeclaredWidths::Find(int gid, float& ems) const {
  if (!known_) return false;
  ems = gid >= 0 && static_cast<std::size_t>(gid) < ems_.size() ? ems_[gid] : defaultEms_;
  return true;
}

DeclaredWidths DeclaredWidths::Read(fz_context* ctx, pdf_font_desc* desc, std::size_t& budget) {
  DeclaredWidths widths;
  if (desc == nullptr || desc->font == nullptr || fz_font_ft_face(ctx, desc->font) == nullptr ||
      desc->hmtx_len < 0 || (desc->hmtx_len > 0 && desc->hmtx == nullptr))
    return widths;
  std::size_t characters = 0;
  for (int e = 0; e < desc->hmtx_len; ++e) {
    if (desc->hmtx[e].hi >= desc->hmtx[e].lo)
      characters += static_cast<std::size_t>(desc->hmtx[e].hi - desc->hmtx[e].lo) + 1;
  }
  if (characters > budget) return widths;

  std::vector<int> gids;
  try {
    gids.resize(characters);
  } catch (const std::bad_alloc&) {
    return widths;
  }
  if (!LookUpGlyphs(ctx, desc, gids.data())) return widths;

  int glyphs = 0;
  for (int gid : gids) {
    if (gid >= 0 && gid < kGlyphIdLimit) glyphs = std::max(glyphs, gid + 1);
  }
  const std::size_t cost = characters + static_cast<std::size_t>(glyphs);
  if (cost > budget) return widths;
  budget -= cost;

  std::vector<bool> named;
  try {
    widths.ems_.assign(static_cast<std::size_t>(glyphs), 0);
    named.assign(static_cast<std::size_t>(glyphs), false);
  } catch (const std::bad_alloc&) {
    return DeclaredWidths();
  }
  widths.defaultEms_ = desc->dhmtx.w / 1000.0f;
  std::size_t n = 0;
  for (int e = 0; e < desc->hmtx_len; ++e) {
    const float ems = desc->hmtx[e].w / 1000.0f;
    for (int cid = desc->hmtx[e].lo; cid <= desc->hmtx[e].hi; ++cid) {
      const int gid = gids[n++];
      if (gid < 0 || gid >= glyphs) continue;
      if (!named[gid] || ems > widths.ems_[gid]) widths.ems_[gid] = ems;
      named[gid] = true;
    }
  }
  for (int gid = 0; gid < glyphs; ++gid) {
    if (!named[gid]) widths.ems_[gid] = widths.defaultEms_;
  }
  widths.known_ = true;
  return widths;
}

}  // namespace capture
