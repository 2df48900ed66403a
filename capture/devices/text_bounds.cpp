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

// Folds the box {x0, y0, x1, y1} of a glyph with its origin {e, f, e, f}.
[[gnu::always_inline]] inline void Fold(GlyphHulls& hulls, __m128 glyph, __m128 origin) {
  hulls.invalid = _mm_or_ps(hulls.invalid, InvertedEdges(glyph));
  FoldIntoHull(glyph, hulls.extent);
  FoldIntoHull(origin, hulls.origins);
}

// Notes a span with glyphs in the hulls (its text matrix's size summed)
// and in the largest text-matrix size, as every fold of a span begins.
inline void NoteSpan(const fz_text_span& span, GlyphHulls& hulls, float& largestSize) {
  largestSize = std::max(largestSize, Size(span.trm));
  hulls.sum += Size(span.trm);
}

// Notes the glyph at `item` in the hulls, as every fold of a glyph begins.
[[gnu::always_inline]] inline void NoteGlyph(GlyphHulls& hulls, const fz_text_item& item) {
  hulls.farthest = std::max(hulls.farthest, std::fabs(item.x) + std::fabs(item.y));
  hulls.anyGlyph = true;
}

// Folds each glyph VisitGlyphBoxes gives into the hulls, with the values
// of a glyph the engine bounded summed.
struct HullFolder {
  GlyphHulls hulls;

  [[gnu::always_inline]] void operator()(int, const fz_text_item& item, fz_point origin,
                                         __m128 glyph, bool byEngine) {
    NoteGlyph(hulls, item);
    if (byEngine) [[unlikely]] {
      const fz_rect box = RectOfLanes(glyph);
      hulls.sum += item.x + item.y + box.x0 + box.y0 + box.x1 + box.y1;
    }
    Fold(hulls, glyph, _mm_setr_ps(origin.x, origin.y, origin.x, origin.y));
  }
};

// What FoldKeptBoxes checks of the glyphs it folds from their kept boxes,
// for all of them at once at the end of the text.
struct KeptBoxChecks {
  // The kept boxes' hull, {x0, y0, -x1, -y1}.
  __m128 keptHull = _mm_set1_ps(INFINITY);

  // Whether the kept box {x0, y0, x1, y1} has some width and height (no
  // NaN edge): an empty one is a glyph the engine has not measured yet.
  [[gnu::always_inline]] static bool HasArea(__m128 kept) {
    return (_mm_movemask_ps(_mm_cmplt_ps(kept, _mm_movehl_ps(kept, kept))) & 3) == 3;
  }

  [[gnu::always_inline]] void Note(__m128 kept) { FoldIntoHull(kept, keptHull); }

  // Whether RunGlyphBounds takes every glyph folded into `hulls` from a
  // kept box with area as FoldKeptBoxes took it, with the same arithmetic:
  // no such box reaches the engine's infinite edges (so none is its
  // infinite box), nor does an origin's term lie beyond kLargestOrigin, so
  // that a kept box's edges and its glyph's origin sum without overflowing;
  // no glyph box has a NaN, which a NaN origin leaves (an infinite one lies
  // on the origins' hull).
  bool Passed(const GlyphHulls& hulls) const {
    constexpr float kLargestOrigin = 1.0e38f;
    const __m128 keptWithin =
        _mm_cmpgt_ps(keptHull, _mm_set1_ps(static_cast<float>(FZ_MIN_INF_RECT)));
    const __m128 originsWithin = _mm_cmpgt_ps(hulls.origins, _mm_set1_ps(-kLargestOrigin));
    return _mm_movemask_ps(hulls.invalid) == 0 &&
           _mm_movemask_ps(_mm_and_ps(keptWithin, originsWithin)) == 0xF;
  }
};

// Folds the glyph at `item` (placed at `origin` under `ctm`) as the visit of
// every glyph box folds it, in a run whose linear terms `linear` mirror the
// boxes as the template's arguments say: for a glyph whose kept box has no
// area (the engine has not measured it yet), so out of line.
template <bool kMirrorX, bool kMirrorY>
[[gnu::noinline, gnu::cold]] void FoldGlyphByRun(fz_context* ctx, fz_font* font,
                                                 const fz_matrix& linear,
                                                 const fz_text_item& item, const fz_matrix& ctm,
                                                 GlyphHulls& hulls) {
  const RunGlyphBounds run(font, linear);
  const __m128 ab = _mm_setr_ps(linear.a, linear.b, linear.a, linear.b);
  const __m128 cd = _mm_setr_ps(linear.c, linear.d, linear.c, linear.d);
  HullFolder folder{hulls};
  VisitGlyphBox<kMirrorX, kMirrorY>(ctx, run, linear, ab, cd, 0, item,
                                    GlyphOrigin(item.x, item.y, ctm), folder);
  hulls = folder.hulls;
}

// A matrix's terms side by side, as GlyphOriginLanes takes them.
struct MatrixLanes {
  explicit MatrixLanes(const fz_matrix& m)
      : ab(_mm_setr_ps(m.a, m.b, m.a, m.b)), cd(_mm_setr_ps(m.c, m.d, m.c, m.d)),
        ef(_mm_setr_ps(m.e, m.f, m.e, m.f)) {}
  __m128 ab;
  __m128 cd;
  __m128 ef;
};

// FoldKeptBoxes for a span whose linear terms `linear` mirror the boxes as
// the template's arguments say; false at its first glyph whose box the
// font keeps no place for.
template <bool kMirrorX, bool kMirrorY>
[[gnu::always_inline]] inline bool FoldKeptRun(fz_context* ctx, const fz_text_span& span,
                                               const KnownGlyphBoxes& known,
                                               const fz_matrix& linear, const fz_matrix& ctm,
                                               const MatrixLanes& ctmLanes, GlyphHulls& hulls,
                                               KeptBoxChecks& checks) {
  const __m128 ab = _mm_setr_ps(linear.a, linear.b, linear.a, linear.b);
  const __m128 cd = _mm_setr_ps(linear.c, linear.d, linear.c, linear.d);
  const fz_text_item* const items = span.items;
  const int length = span.len;
  for (int i = 0; i < length; ++i) {
    const fz_text_item& item = items[i];
    if (item.gid < 0) continue;
    const fz_rect* place = known.Place(item.gid);
    if (place == nullptr) [[unlikely]] return false;
    const __m128 kept = LanesOfRect(*place);
    if (!KeptBoxChecks::HasArea(kept)) [[unlikely]] {
      FoldGlyphByRun<kMirrorX, kMirrorY>(ctx, span.font, linear, item, ctm, hulls);
      continue;
    }
    checks.Note(kept);
    const __m128 origin = GlyphOriginLanes(item.x, item.y, ctmLanes.ab, ctmLanes.cd, ctmLanes.ef);
    NoteGlyph(hulls, item);
    Fold(hulls, TransformKeptBoxLanes<kMirrorX, kMirrorY>(kept, ab, cd, origin), origin);
  }
  return true;
}

// Folds every glyph of the text into the hulls as the visit of every glyph
// box folds them, where the fonts keep the glyphs' boxes and the text runs
// upright (the common case): a glyph whose kept box has area is taken from
// it with what RunGlyphBounds checks of it made once for the whole text at
// its end; any other glyph as the visit takes it. False when a glyph's box
// has no place in its font's table or the checks at the end fail; the
// hulls are then to be made again glyph by glyph.
bool FoldKeptBoxes(fz_context* ctx, const fz_text& text, fz_matrix ctm, GlyphHulls& hulls,
                   float& largestSize) {
  const MatrixLanes ctmLanes(ctm);
  KeptBoxChecks checks;
  for (const fz_text_span* span = text.head; span; span = span->next) {
    if (span->len <= 0) continue;
    NoteSpan(*span, hulls, largestSize);
    const fz_matrix linear = ConcatMatrices(span->trm, ctm);
    const KnownGlyphBoxes known(span->font);
    if (!known.keepsBoxes() || !IsUprightMatrix(linear) || !std::isfinite(linear.a + linear.d))
      return false;
    const bool folded = WithRunMirroring(linear, [&]<bool kMirrorX, bool kMirrorY>() {
      return FoldKeptRun<kMirrorX, kMirrorY>(ctx, *span, known, linear, ctm, ctmLanes, hulls,
                                             checks);
    });
    if (!folded) return false;
  }
  return checks.Passed(hulls);
}

// Folds every glyph of the text into the hulls glyph by glyph, as
// VisitGlyphBoxes bounds each.
void FoldEveryGlyph(fz_context* ctx, const fz_text& text, fz_matrix ctm, GlyphHulls& hulls,
                    float& largestSize) {
  for (const fz_text_span* span = text.head; span; span = span->next) {
    if (span->len <= 0) continue;
    NoteSpan(*span, hulls, largestSize);
    hulls = VisitGlyphBoxes(ctx, *span, ctm, HullFolder{hulls}).hulls;
  }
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
  // The glyph boxes' hull, and whether every box is valid (no edge before
  // its opposite one, no NaN): the engine's union of the boxes then takes
  // each edge where the hull does. With them, the hull of the origins, the
  // farthest position, and the matrices' values and those of every glyph
  // the engine bounds, summed: a NaN or an infinity among them (which the
  // comparisons below would pass over) leaves the sum not finite. A glyph
  // bounded from its kept box has a finite position and a box without NaN
  // (BoundFinite): an infinite edge of a valid one lies on the hull, where
  // the comparisons below see it, so its values need not be summed.
  GlyphHulls none;
  none.sum = ctmSize + ctm.e + ctm.f;
  GlyphHulls hulls = none;
  if (!FoldKeptBoxes(ctx, *text, ctm, hulls, largestSize)) [[unlikely]] {
    // Folded again from nothing, glyph by glyph.
    largestSize = 0;
    hulls = none;
    FoldEveryGlyph(ctx, *text, ctm, hulls, largestSize);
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
