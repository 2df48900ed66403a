#include "capture/devices/declared_widths.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>

namespace capture {
namespace {

// Glyph ids of a font program fit in 16 bits.
constexpr int kGlyphIdLimit = 0x10000;

// Calls `use(range, gid)` with the glyph of every character the font's
// width ranges name and the index of its range, in range order. False when
// the engine fails. `use` must not throw.
template <typename Use>
bool ForEachGlyph(fz_context* ctx, pdf_font_desc* desc, Use&& use) {
  bool failed = false;
  fz_var(failed);
  fz_try(ctx) {
    for (int e = 0; e < desc->hmtx_len; ++e) {
      for (int cid = desc->hmtx[e].lo; cid <= desc->hmtx[e].hi; ++cid)
        use(e, pdf_font_cid_to_gid(ctx, desc, cid));
    }
  }
  fz_catch(ctx) { failed = true; }
  return !failed;
}

}  // namespace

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

  // The glyphs are looked up twice, for their count and for their widths,
  // rather than kept: a CID font's ranges may name tens of thousands.
  int glyphs = 0;
  if (!ForEachGlyph(ctx, desc, [&glyphs](int, int gid) {
        if (gid >= 0 && gid < kGlyphIdLimit) glyphs = std::max(glyphs, gid + 1);
      }))
    return widths;
  const std::size_t cost = characters + static_cast<std::size_t>(glyphs);
  if (cost > budget) return widths;
  budget -= cost;

  // A glyph no character names yet holds NaN (a declared width never is).
  try {
    widths.ems_.assign(static_cast<std::size_t>(glyphs), std::numeric_limits<float>::quiet_NaN());
  } catch (const std::bad_alloc&) {
    return DeclaredWidths();
  }
  widths.defaultEms_ = desc->dhmtx.w / 1000.0f;
  std::vector<float>& ems = widths.ems_;
  const bool read = ForEachGlyph(ctx, desc, [desc, glyphs, &ems](int range, int gid) {
    if (gid < 0 || gid >= glyphs) return;
    const float width = desc->hmtx[range].w / 1000.0f;
    if (std::isnan(ems[gid]) || width > ems[gid]) ems[gid] = width;
  });
  if (!read) return DeclaredWidths();
  for (float& width : ems) {
    if (std::isnan(width)) width = widths.defaultEms_;
  }
  widths.known_ = true;
  return widths;
}

}  // namespace capture
