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

// What fz_bound_text unions the glyph boxes into, box by box as the engine
// does (before widening it for the stroke and the glyph cache).
fz_rect EngineUnionOfGlyphs(fz_context* ctx, const fz_text* text, fz_matrix ctm) {
  fz_rect bound = fz_empty_rect;
  for (const fz_text_span* span = text->head; span; span = span->next) {
    if (span->len <= 0) continue;
    const fz_matrix linear = ConcatMatrices(span->trm, ctm);
    const RunGlyphBounds run(span->font, linear);
    for (int i = 0; i < span->len; ++i) {
      const fz_text_item& item = span->items[i];
      if (item.gid < 0) continue;
      const fz_rect glyph = run.Bound(ctx, item.gid, GlyphMatrix(linear, item.x, item.y, ctm));
      bound = UnionOfBoxes(bound, glyph);
    }
  }
  return bound;
}

}  // namespace

[[gnu::hot]] TextBounds BoundText(fz_context* ctx, const fz_text* text,
                                  const fz_stroke_state* stroke, fz_matrix ctm) {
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
  // Whether every glyph box is valid (no edge before its opposite one, no
  // NaN): the engine's union of the boxes then takes each edge where the
  // hull does.
  bool allValid = true;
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
    // The glyphs of a span share their matrix's linear terms, and so the
    // engine's choice of how to transform their boxes.
    const fz_matrix linear = ConcatMatrices(tm, ctm);
    const RunGlyphBounds run(span->font, linear);
    for (int i = 0; i < span->len; ++i) {
      const fz_text_item& item = span->items[i];
      if (item.gid < 0) continue;
      const fz_matrix trm = GlyphMatrix(linear, item.x, item.y, ctm);
      const fz_rect glyph = run.Bound(ctx, item.gid, trm);
      allValid = allValid && glyph.x0 <= glyph.x1 && glyph.y0 <= glyph.y1;
      farthest = std::max(farthest, std::fabs(item.x) + std::fabs(item.y));
      sum += item.x + item.y + glyph.x0 + glyph.y0 + glyph.x1 + glyph.y1;
      const fz_rect origin = {trm.e, trm.f, trm.e, trm.f};
      if (anyGlyph) [[likely]] {
        extent = Hull(extent, glyph);
        origins = Hull(origins, origin);
      } else {
        extent = glyph;
        origins = origin;
        anyGlyph = true;
      }
    }
  }
  // Valid boxes none of which reaches an infinite edge: the engine's union,
  // taking an edge of the next box only where it lies strictly further out,
  // is the hull. Else (NaNs, boxes inverted or at the engine's infinity) the
  // union is taken box by box.
  if (!anyGlyph) {
    bounds.bound = fz_empty_rect;
  } else if (allValid && WithinInfiniteEdges(extent)) [[likely]] {
    bounds.bound = extent;
  } else {
    bounds.bound = EngineUnionOfGlyphs(ctx, text, ctm);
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

}  // namespace capture
