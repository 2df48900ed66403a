#include "capture/devices/text_bounds.h"

#include <algorithm>
#include <cmath>

#include "capture/devices/glyph_placement.h"

namespace capture {
namespace {

// A bound on every term (72 dpi device units) that goes into a glyph's box:
// float rounding of terms this size stays below a hundredth of a point, so
// the same box computed under a matrix a few times larger differs from
// this one, scaled, by far less than the point the extent spares.
constexpr float kModerate = 1.0e5f;

float Size(fz_matrix m) { return std::fabs(m.a) + std::fabs(m.b) + std::fabs(m.c) + std::fabs(m.d); }

// The smallest box holding both.
fz_rect Hull(fz_rect a, fz_rect b) {
  return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

}  // namespace

TextBounds BoundText(fz_context* ctx, const fz_text* text, const fz_stroke_state* stroke,
                     fz_matrix ctm) {
  TextBounds bounds;
  const float ctmSize = Size(ctm);
  // The largest text-matrix size and glyph position, and the hull of the
  // glyphs' origins under the matrix: together they bound every term of
  // every glyph's box (the boxes' distances from their origins standing for
  // the terms of the glyphs' own boxes in the font, which no caller sees).
  float largestSize = 0;
  float farthest = 0;
  fz_rect extent = fz_empty_rect;
  fz_rect origins = fz_empty_rect;
  // Every value the bound on the terms is made from, summed: a NaN or an
  // infinity among them (which the comparisons below would pass over)
  // leaves it not finite.
  float sum = ctmSize + ctm.e + ctm.f;
  bool anyGlyph = false;
  for (const fz_text_span* span = text->head; span; span = span->next) {
    if (span->len <= 0) continue;
    const fz_matrix tm = span->trm;
    largestSize = std::max(largestSize, Size(tm));
    sum += Size(tm);
    const fz_matrix linear = ConcatMatrices(tm, ctm);
    for (int i = 0; i < span->len; ++i) {
      const fz_text_item& item = span->items[i];
      if (item.gid < 0) continue;
      const fz_matrix trm = GlyphMatrix(linear, item.x, item.y, ctm);
      const fz_rect glyph = BoundGlyph(ctx, span->font, item.gid, trm);
      bounds.bound = UnionOfBoxes(bounds.bound, glyph);
      farthest = std::max(farthest, std::fabs(item.x) + std::fabs(item.y));
      sum += item.x + item.y + glyph.x0 + glyph.y0 + glyph.x1 + glyph.y1;
      const fz_rect origin = {trm.e, trm.f, trm.e, trm.f};
      if (anyGlyph) {
        extent = Hull(extent, glyph);
        origins = Hull(origins, origin);
      } else {
        extent = glyph;
        origins = origin;
        anyGlyph = true;
      }
    }
  }
  if (!fz_is_empty_rect(bounds.bound)) {
    if (stroke) bounds.bound = fz_adjust_rect_for_stroke(ctx, bounds.bound, stroke, ctm);
    // As the engine: room for the glyph cache's limited placing precision.
    bounds.bound.x0 -= 1;
    bounds.bound.y0 -= 1;
    bounds.bound.x1 += 1;
    bounds.bound.y1 += 1;
  }
  if (!anyGlyph) return bounds;
  const bool moderate =
      std::isfinite(sum) && largestSize * ctmSize <= kModerate &&
      farthest * ctmSize + std::fabs(ctm.e) + std::fabs(ctm.f) <= kModerate &&
      extent.x1 - origins.x0 <= kModerate && origins.x1 - extent.x0 <= kModerate &&
      extent.y1 - origins.y0 <= kModerate && origins.y1 - extent.y0 <= kModerate;
  bounds.glyphExtent = moderate ? fz_rect{extent.x0 - 1, extent.y0 - 1, extent.x1 + 1, extent.y1 + 1}
                                : fz_infinite_rect;
  return bounds;
}

bool GlyphsInside(fz_rect extent, fz_irect clip) {
  if (fz_is_infinite_rect(extent) || !fz_is_valid_rect(extent)) return false;
  const fz_irect pixels = fz_irect_from_rect(extent);
  return pixels.x0 >= clip.x0 && pixels.y0 >= clip.y0 && pixels.x1 <= clip.x1 &&
         pixels.y1 <= clip.y1;
}

}  // namespace capture
