#include "capture/devices/text_bounds.h"

#include <xmmintrin.h>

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

// The hulls BoundText folds every glyph into, four floats side by side:
// the glyph boxes' {x0, y0, -x1, -y1} and the origins' {e, f, -e, -f}, so
// that one lane-wise minimum per glyph takes each edge where std::min and
// std::max would (from the glyph only where it lies strictly further out;
// never a NaN of the glyph's). Before the first glyph every lane is
// +infinity: folding valid boxes from there gives what starting from the
// first box gives.
struct GlyphHulls {
  __m128 extent = _mm_set1_ps(INFINITY);
  __m128 origins = _mm_set1_ps(INFINITY);
  // A lane with every bit set once a box had an edge before its opposite
  // one, or a NaN.
  __m128 invalid = _mm_setzero_ps();
  // The largest |x| + |y| of a glyph's position.
  float farthest = 0;
  // The values of every glyph the engine bounds, summed (see BoundText).
  float sum = 0;
  bool anyGlyph = false;
};

// Folds the box {x0, y0, x1, y1} of a glyph with its origin at (e, f).
[[gnu::always_inline]] inline void Fold(GlyphHulls& hulls, __m128 glyph, float e, float f) {
  hulls.invalid = _mm_or_ps(hulls.invalid, InvertedEdges(glyph));
  FoldIntoHull(glyph, hulls.extent);
  FoldIntoHull(_mm_setr_ps(e, f, e, f), hulls.origins);
}

// Folds each glyph VisitGlyphBoxes gives into the hulls, with the values
// of a glyph the engine bounded summed.
struct HullFolder {
  GlyphHulls hulls;

  [[gnu::always_inline]] void operator()(int, const fz_text_item& item, fz_point origin,
                                         __m128 glyph, bool byEngine) {
    hulls.farthest = std::max(hulls.farthest, std::fabs(item.x) + std::fabs(item.y));
    hulls.anyGlyph = true;
    if (byEngine) [[unlikely]] {
      const fz_rect box = RectOfLanes(glyph);
      hulls.sum += item.x + item.y + box.x0 + box.y0 + box.x1 + box.y1;
    }
    Fold(hulls, glyph, origin.x, origin.y);
  }
};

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
  // The glyph boxes' hull, and whether every box is valid (no edge before
  // its opposite one, no NaN): the engine's union of the boxes then takes
  // each edge where the hull does. With them, the hull of the origins, the
  // farthest position, and the matrices' values and those of every glyph
  // the engine bounds, summed: a NaN or an infinity among them (which the
  // comparisons below would pass over) leaves the sum not finite. A glyph
  // bounded from its kept box has a finite position and a box without NaN
  // (BoundFinite): an infinite edge of a valid one lies on the hull, where
  // the comparisons below see it, so its values need not be summed.
  GlyphHulls hulls;
  hulls.sum = ctmSize + ctm.e + ctm.f;
  for (const fz_text_span* span = text->head; span; span = span->next) {
    if (span->len <= 0) continue;
    const fz_matrix tm = span->trm;
    largestSize = std::max(largestSize, Size(tm));
    hulls.sum += Size(tm);
    hulls = VisitGlyphBoxes(ctx, *span, ctm, HullFolder{hulls}).hulls;
  }
  const bool anyGlyph = hulls.anyGlyph;
  const bool allValid = _mm_movemask_ps(hulls.invalid) == 0;
  const fz_rect extent = RectOfHull(hulls.extent);
  const fz_rect origins = RectOfHull(hulls.origins);
  const float farthest = hulls.farthest;
  const float sum = hulls.sum;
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
      std::isfinite(sum) && allValid && largestSize * ctmSize <= kModerate &&
      farthest * ctmSize + std::fabs(ctm.e) + std::fabs(ctm.f) <= kModerate &&
      extent.x1 - origins.x0 <= kModerate && origins.x1 - extent.x0 <= kModerate &&
      extent.y1 - origins.y0 <= kModerate && origins.y1 - extent.y0 <= kModerate;
  bounds.glyphExtent = moderate ? fz_rect{extent.x0 - 1, extent.y0 - 1, extent.x1 + 1, extent.y1 + 1}
                                : fz_infinite_rect;
  return bounds;
}

}  // namespace capture
