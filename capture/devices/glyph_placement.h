#pragma once
// A glyph's matrix and boxes, computed inline with the engine's own float
// arithmetic, term for term and in its order, so that the results are the
// engine's bit for bit: the text capture places and bounds every glyph of a
// page, and an engine call per glyph for a few multiplications cost more
// than the work itself. (The project builds without contracting multiplications and
// additions into fused ones, as the engine is built.)
#include <mupdf/fitz.h>
#include <xmmintrin.h>

#include <cfloat>
#include <cmath>
#include <utility>

namespace capture {

// What fz_concat gives: `one` followed by `two`. The capture combines a
// node's or span's matrix with the device's for every node and span, and an
// engine call that takes both matrices through memory cost more than the
// arithmetic. (Where two terms are NaN, which of them the sum passes on is
// the compiler's choice.)
inline fz_matrix ConcatMatrices(const fz_matrix& one, const fz_matrix& two) {
  return {one.a * two.a + one.b * two.c,        one.a * two.b + one.b * two.d,
          one.c * two.a + one.d * two.c,        one.c * two.b + one.d * two.d,
          one.e * two.a + one.f * two.c + two.e, one.e * two.b + one.f * two.d + two.f};
}

// The translation of what fz_concat gives for a text matrix whose
// translation is the glyph's position (x, y), followed by `ctm`: the
// glyph's origin on the page. GlyphMatrix adds the linear part.
//
// What fz_concat gives for a text matrix whose translation is the glyph's
// position (x, y), followed by `ctm`, when `linear` already holds that
// product for the text matrix without its translation (its translation is
// ignored): the linear part does not depend on the position. (Where two
// terms are NaN, which of them the sum passes on is the compiler's choice.)
inline fz_point GlyphOrigin(float x, float y, const fz_matrix& ctm) {
  return {x * ctm.a + y * ctm.c + ctm.e, x * ctm.b + y * ctm.d + ctm.f};
}

inline fz_matrix GlyphMatrix(fz_matrix linear, float x, float y, fz_matrix ctm) {
  const fz_point origin = GlyphOrigin(x, y, ctm);
  linear.e = origin.x;
  linear.f = origin.y;
  return linear;
}

// GlyphOrigin as four floats side by side, {e, f, e, f}, each lane the same
// arithmetic in the same order, where the matrix's terms are given as
// {a, b, a, b}, {c, d, c, d} and {e, f, e, f}.
[[gnu::always_inline]] inline __m128 GlyphOriginLanes(float x, float y, __m128 ab, __m128 cd,
                                                      __m128 ef) {
  return _mm_add_ps(_mm_add_ps(_mm_mul_ps(_mm_set1_ps(x), ab), _mm_mul_ps(_mm_set1_ps(y), cd)), ef);
}

// What fz_is_infinite_rect gives, deciding with one comparison for a
// rectangle whose left edge is not the engine's infinite one (every glyph
// box), where the engine's test takes four.
inline bool IsInfiniteBox(const fz_rect& r) {
  if (__builtin_expect(r.x0 != static_cast<float>(FZ_MIN_INF_RECT), 1)) return false;
  return fz_is_infinite_rect(r);
}

// Whether fz_transform_rect treats the matrix as a plain scale and shift
// (neither turn nor skew beyond its threshold). A glyph's matrix shares
// these terms with its text matrix, so a run of glyphs decides it once.
inline bool IsUprightMatrix(const fz_matrix& m) {
  return std::fabs(m.b) < FLT_EPSILON && std::fabs(m.c) < FLT_EPSILON;
}

// What fz_transform_rect gives for a rectangle that is not infinite under
// an upright matrix (IsUprightMatrix). A rectangle or matrix with a term
// that is not finite is left to the engine: which of two NaNs a sum passes
// on depends on the order the compiler gave its operands.
inline fz_rect TransformFiniteBoxUpright(fz_rect r, const fz_matrix& m);

inline fz_rect TransformBoxUpright(fz_rect r, const fz_matrix& m) {
  if (!std::isfinite(m.a + m.d + m.e + m.f + r.x0 + r.y0 + r.x1 + r.y1)) [[unlikely]]
    return fz_transform_rect(r, m);
  return TransformFiniteBoxUpright(r, m);
}

// TransformBoxUpright for a rectangle and an upright matrix whose terms are
// all finite, the engine's arithmetic in its order.
inline fz_rect TransformFiniteBoxUpright(fz_rect r, const fz_matrix& m) {
  if (m.a < 0) std::swap(r.x0, r.x1);
  if (m.d < 0) std::swap(r.y0, r.y1);
  return {r.x0 * m.a + r.y0 * m.c + m.e, r.x0 * m.b + r.y0 * m.d + m.f,
          r.x1 * m.a + r.y1 * m.c + m.e, r.x1 * m.b + r.y1 * m.d + m.f};
}

// A rectangle as four floats side by side, {x0, y0, x1, y1}: the glyph
// loops make a box's four edges with one multiplication and two additions
// lane by lane, and store it with one write.
static_assert(sizeof(fz_rect) == 4 * sizeof(float));

inline __m128 LanesOfRect(const fz_rect& r) { return _mm_loadu_ps(&r.x0); }

inline fz_rect RectOfLanes(__m128 lanes) {
  fz_rect r;
  _mm_storeu_ps(&r.x0, lanes);
  return r;
}

// The signs that turn {x0, y0, x1, y1} into {x0, y0, -x1, -y1} (and back):
// a hull of such lanes is folded with one lane-wise minimum, each edge
// taken from the box only where it lies strictly further out.
inline __m128 FarEdgeSigns() { return _mm_setr_ps(0.0f, 0.0f, -0.0f, -0.0f); }

// The box {x0, y0, x1, y1} as {x0, y0, -x1, -y1}, and back.
inline __m128 HullLanes(__m128 box) { return _mm_xor_ps(box, FarEdgeSigns()); }
inline fz_rect RectOfHull(__m128 hull) { return RectOfLanes(HullLanes(hull)); }

// Folds the box {x0, y0, x1, y1} into the hull {x0, y0, -x1, -y1}: each
// edge is taken from the box only where it lies strictly further out, never
// a NaN of the box's, as std::min and std::max take it.
inline void FoldIntoHull(__m128 box, __m128& hull) { hull = _mm_min_ps(HullLanes(box), hull); }

// Every bit set in a lane of the box {x0, y0, x1, y1} whose edge lies after
// its opposite one, or is NaN.
inline __m128 InvertedEdges(__m128 box) { return _mm_cmpnle_ps(box, _mm_movehl_ps(box, box)); }

// The boxes of a run of glyphs whose matrices share their linear terms and
// whose boxes in the font share their lower and upper edges: what
// fz_transform_rect gives for {x0, bottom, x1, top} under a glyph's matrix,
// with the products of the shared terms made once for the run (the sums
// are the engine's, term for term). Serves only upright matrices whose
// shared terms are finite; a glyph whose own terms are not finite, or
// whose box is the engine's infinite one, is left to the caller.
class UprightRunBoxes {
 public:
  UprightRunBoxes(const fz_matrix& linear, float bottom, float top, bool upright)
      : mirrored_(linear.a < 0) {
    serves_ = upright && std::isfinite(linear.a + linear.d + bottom + top);
    if (linear.d < 0) std::swap(bottom, top);
    scale_ = _mm_setr_ps(linear.a, linear.b, linear.a, linear.b);
    shared_ = _mm_setr_ps(bottom * linear.c, bottom * linear.d, top * linear.c, top * linear.d);
  }

  // Whether `box` was set to the box from x0 to x1 of the glyph placed at
  // (e, f).
  bool Place(float x0, float x1, float e, float f, fz_rect& box) const {
    __m128 lanes;
    if (!PlaceLanes(x0, x1, e, f, lanes)) return false;
    box = RectOfLanes(lanes);
    return true;
  }

  // Place, the box {x0, y0, x1, y1} given as four floats side by side,
  // each lane the engine's arithmetic in its order:
  // {x0 a + bottom c + e, x0 b + bottom d + f, x1 a + top c + e, x1 b + top d + f}.
  [[gnu::always_inline]] bool PlaceLanes(float x0, float x1, float e, float f,
                                         __m128& box) const {
    if (!serves_ || !std::isfinite(x0 + x1 + e + f) ||
        x0 == static_cast<float>(FZ_MIN_INF_RECT)) [[unlikely]]
      return false;
    if (mirrored_) std::swap(x0, x1);
    const __m128 xs = _mm_setr_ps(x0, x0, x1, x1);
    box = _mm_add_ps(_mm_add_ps(_mm_mul_ps(xs, scale_), shared_), _mm_setr_ps(e, f, e, f));
    return true;
  }

 private:
  __m128 scale_;   // {a, b, a, b}
  __m128 shared_;  // {bottom c, bottom d, top c, top d}, bottom and top swapped where d mirrors
  bool mirrored_;
  bool serves_ = false;
};

// What fz_transform_rect gives, where `upright` is IsUprightMatrix(m),
// decided once for a run of glyphs. A matrix that turns or skews the
// rectangle (the rare case) is left to the engine, and so is an infinite
// rectangle.
inline fz_rect TransformRunBox(fz_rect r, const fz_matrix& m, bool upright) {
  if (IsInfiniteBox(r) || !upright) [[unlikely]]
    return fz_transform_rect(r, m);
  return TransformBoxUpright(r, m);
}

// What fz_transform_rect gives.
inline fz_rect TransformGlyphBox(fz_rect r, fz_matrix m) {
  return TransformRunBox(r, m, IsUprightMatrix(m));
}

// Whether every edge lies strictly between the engine's infinite ones.
inline bool WithinInfiniteEdges(const fz_rect& r) {
  constexpr float kMin = static_cast<float>(FZ_MIN_INF_RECT);
  constexpr float kMax = static_cast<float>(FZ_MAX_INF_RECT);
  return r.x0 > kMin && r.y0 > kMin && r.x1 < kMax && r.y1 < kMax;
}

// The smallest rectangle holding both, each edge taken from `b` only where
// it lies strictly further out.
inline fz_rect HullOfBoxes(const fz_rect& a, const fz_rect& b) {
  return {b.x0 < a.x0 ? b.x0 : a.x0, b.y0 < a.y0 ? b.y0 : a.y0, b.x1 > a.x1 ? b.x1 : a.x1,
          b.y1 > a.y1 ? b.y1 : a.y1};
}

// What fz_union_rect gives: `a` when `b` is not a valid rectangle (an edge
// before its opposite one, or NaN), `b` when `a` is not; either one when it
// is infinite; else their hull (HullOfBoxes). A hull strictly inside the
// engine's infinite edges holds no infinite rectangle, so only a hull that
// reaches one of them looks for one.
inline fz_rect UnionOfBoxes(fz_rect a, fz_rect b) {
  if (!(b.x0 <= b.x1) || !(b.y0 <= b.y1)) return a;
  if (!(a.x0 <= a.x1) || !(a.y0 <= a.y1)) return b;
  const fz_rect hull = HullOfBoxes(a, b);
  if (WithinInfiniteEdges(hull)) [[likely]] return hull;
  if (IsInfiniteBox(a)) return a;
  if (IsInfiniteBox(b)) return b;
  return hull;
}

// What folding UnionOfBoxes over the boxes gives, starting from the empty
// rectangle, where `boxOf` gives each element's box. While no box reaches
// the engine's infinite edges the fold is the hull of the valid boxes,
// taken without looking for infinite ones at every step: a hull strictly
// inside those edges holds none of them (and no box takes the empty
// rectangle's edges). Otherwise the boxes are folded one by one.
//
// The hull is taken four edges at a time, {x0, y0, -x1, -y1} folded with
// one lane-wise minimum per box (each edge taken from the box only where it
// lies strictly further out, as HullOfBoxes takes it), while every box is
// valid; a run with a box that is not is taken again box by box.
template <typename Range, typename BoxOf>
fz_rect UnionOfAll(const Range& range, BoxOf boxOf) {
  {
    constexpr float kMin = static_cast<float>(FZ_MIN_INF_RECT);
    constexpr float kMax = static_cast<float>(FZ_MAX_INF_RECT);
    __m128 lanes = _mm_setr_ps(kMax, kMax, -kMin, -kMin);  // the empty rectangle's
    __m128 invalid = _mm_setzero_ps();
    for (const auto& element : range) {
      const __m128 b = LanesOfRect(boxOf(element));
      invalid = _mm_or_ps(invalid, InvertedEdges(b));
      FoldIntoHull(b, lanes);
    }
    if (_mm_movemask_ps(invalid) == 0) [[likely]] {
      const fz_rect hull = RectOfHull(lanes);
      if (WithinInfiniteEdges(hull)) [[likely]] return hull;
    }
  }
  fz_rect hull = fz_empty_rect;
  for (const auto& element : range) {
    const fz_rect& b = boxOf(element);
    if (!(b.x0 <= b.x1) || !(b.y0 <= b.y1)) continue;
    hull = HullOfBoxes(hull, b);
  }
  if (WithinInfiniteEdges(hull)) [[likely]] return hull;
  fz_rect folded = fz_empty_rect;
  for (const auto& element : range) folded = UnionOfBoxes(folded, boxOf(element));
  return folded;
}

// What std::hypot gives for two floats (the C library squares and adds
// them in double, exactly for finite values, and rounds the root back):
// the text capture measures the pen's step before every glyph. Infinities
// and NaNs are left to the library. A step along an axis (most steps of
// upright text) is its other term's magnitude without a root: the root of
// a float's exact square is that float.
inline float FloatHypot(float x, float y) {
  if (!std::isfinite(x) || !std::isfinite(y)) return std::hypot(x, y);
  if (y == 0) return std::fabs(x);
  if (x == 0) return std::fabs(y);
  const double dx = x;
  const double dy = y;
  return static_cast<float>(std::sqrt(dx * dx + dy * dy));
}

// The pen's steps between the glyphs of a run are nearly all far shorter
// than any jump the text capture looks for, and telling that needs no root:
// the step's length never exceeds |dx| + |dy|. StepReach(limit) is a float
// a little below `limit` (0 for a limit too small to keep the margin, NaN
// for a NaN limit), and StepSurelyWithin(dx, dy, reach) tells, with one sum
// and one comparison, that FloatHypot(dx, dy) is not above that limit. It
// gives false, deciding nothing, for steps near the limit or beyond it and
// for steps with a term that is not finite.
inline float StepReach(double limit) {
  if (limit < 2.0 * FLT_MIN) return 0;
  // The margin covers the rounding of the sum, of the root and of this
  // float, each below a few parts in 2^24.
  return static_cast<float>(limit * 0.998);
}

inline bool StepSurelyWithin(float dx, float dy, float reach) {
  return std::fabs(dx) + std::fabs(dy) < reach;
}

// fz_bound_glyph out of line, the matrix passed term by term: the inline
// callers then keep a glyph's matrix in registers instead of writing it to
// memory for a call that is rarely made, and reading it back wider than it
// was written (which stalls the processor on every glyph).
[[gnu::noinline, gnu::cold]] inline fz_rect EngineGlyphBound(fz_context* ctx, fz_font* font,
                                                           int gid, float a, float b, float c,
                                                           float d, float e, float f) {
  return fz_bound_glyph(ctx, font, gid, fz_matrix{a, b, c, d, e, f});
}

// fz_transform_rect out of line, the matrix passed term by term, for the
// same reason.
[[gnu::noinline, gnu::cold]] inline fz_rect EngineTransformedBox(const fz_rect& box, float a,
                                                               float b, float c, float d, float e,
                                                               float f) {
  return fz_transform_rect(box, fz_matrix{a, b, c, d, e, f});
}

// The glyph boxes the engine keeps for a font, in the font's space, read
// for a run of glyphs of that font.
class KnownGlyphBoxes {
 public:
  explicit KnownGlyphBoxes(const fz_font* font)
      : rows_(font->use_glyph_bbox ? font->bbox_table : nullptr), count_(font->glyph_count) {}

  // Whether the font keeps boxes at all.
  bool keepsBoxes() const { return rows_ != nullptr; }

  // The place of the glyph's box in a font that keeps boxes (keepsBoxes),
  // for a `gid` not below 0; null when no box is kept in its row. What the
  // place holds may be a box not measured yet or distrusted (Find).
  const fz_rect* Place(int gid) const {
    if (gid >= count_) return nullptr;
    const fz_rect* row = rows_[gid >> 8];
    return row == nullptr ? nullptr : &row[gid & 255];
  }

  // The glyph's box as the engine keeps it once measured; null when it has
  // not measured the glyph yet, keeps no box for it or distrusts its box
  // (infinite or empty).
  const fz_rect* Find(int gid) const {
    if (rows_ == nullptr || gid < 0) return nullptr;
    const fz_rect* box = Place(gid);
    if (box == nullptr) return nullptr;
    if (fz_is_empty_rect(*box)) return nullptr;
    if (box->x0 == static_cast<float>(FZ_MIN_INF_RECT) && IsInfiniteKept(box)) [[unlikely]]
      return nullptr;
    return box;
  }

 private:
  // The other edges of a kept box whose left edge is the engine's infinite
  // one, compared out of line from the table (the glyph loops then make one
  // comparison per glyph, not four).
  [[gnu::noinline, gnu::cold]] static bool IsInfiniteKept(const fz_rect* box) {
    return fz_is_infinite_rect(*box);
  }

  fz_rect* const* rows_;
  int count_;
};

// What fz_bound_glyph gives for the glyphs of a run of one font whose
// matrices share their linear terms (and so the engine's choice of how to
// transform a box): the font's table of boxes is read, and that choice
// made, once for the run.
class RunGlyphBounds {
 public:
  RunGlyphBounds(fz_font* font, const fz_matrix& linear)
      : font_(font), known_(font),
        uprightAndFinite_(IsUprightMatrix(linear) && std::isfinite(linear.a + linear.d)) {}

  // The box of the glyph `gid` under its matrix `trm`. The run's shared
  // terms were found finite once; a glyph's own terms are tested here.
  [[gnu::always_inline]] fz_rect Bound(fz_context* ctx, int gid, const fz_matrix& trm) const {
    fz_rect glyph;
    if (BoundFinite(gid, trm, glyph)) [[likely]] return glyph;
    return BoundByEngine(ctx, gid, trm.a, trm.b, trm.c, trm.d, trm.e, trm.f);
  }

  // Whether `glyph` was set to the box of the glyph `gid` under its matrix
  // `trm` from the font's kept box and finite terms only (the common case):
  // `trm`'s translation was found finite, and the box holds no NaN (each
  // edge sums a finite translation, a product of a finite term with one
  // below FLT_EPSILON, which cannot overflow, and one product that can), so
  // an edge of it is infinite only where that product or the sum overflowed.
  // False when the engine is to bound the glyph (BoundByEngine).
  [[gnu::always_inline]] bool BoundFinite(int gid, const fz_matrix& trm, fz_rect& glyph) const {
    const fz_rect* box = FiniteKeptBox(gid, trm.e, trm.f);
    if (box == nullptr) [[unlikely]] return false;
    glyph = TransformFiniteBoxUpright(*box, trm);
    return true;
  }

  // The kept box BoundFinite transforms for the glyph `gid` placed at
  // (e, f); null when it leaves the glyph to the engine.
  [[gnu::always_inline]] const fz_rect* FiniteKeptBox(int gid, float e, float f) const {
    const fz_rect* box = known_.Find(gid);
    if (box == nullptr || !uprightAndFinite_ ||
        !std::isfinite(e + f + box->x0 + box->y0 + box->x1 + box->y1)) [[unlikely]]
      return nullptr;
    return box;
  }

  // The box of a glyph that BoundFinite leaves, under the matrix {a, b, c,
  // d, e, f}: the engine's own bound of the glyph, or its transform of the
  // kept box. Out of line, the matrix passed term by term, so that the
  // glyph loops keep the matrix in registers.
  [[gnu::noinline, gnu::cold]] fz_rect BoundByEngine(fz_context* ctx, int gid, float a, float b,
                                                     float c, float d, float e, float f) const {
    const fz_rect* box = known_.Find(gid);
    if (box == nullptr) return EngineGlyphBound(ctx, font_, gid, a, b, c, d, e, f);
    return EngineTransformedBox(*box, a, b, c, d, e, f);
  }

 private:
  fz_font* font_;
  KnownGlyphBoxes known_;
  // Upright (IsUprightMatrix), with finite scale terms.
  bool uprightAndFinite_;
};

// The box BoundFinite makes from the kept box {x0, y0, x1, y1} under a
// run's linear terms, given side by side as {a, b, a, b} and {c, d, c, d},
// placed at (e, f): {x0 a + y0 c + e, x0 b + y0 d + f, x1 a + y1 c + e,
// x1 b + y1 d + f}, each lane the engine's arithmetic in its order, x0 and
// x1 swapped where a mirrors the box, y0 and y1 where d does.
//
// The kept box is given as four floats side by side, {x0, y0, x1, y1}, and
// the origin as {e, f, e, f}.
template <bool kMirrorX, bool kMirrorY>
[[gnu::always_inline]] inline __m128 TransformKeptBoxLanes(__m128 edges, __m128 ab, __m128 cd,
                                                           __m128 origin) {
  constexpr int kXs = kMirrorX ? _MM_SHUFFLE(0, 0, 2, 2) : _MM_SHUFFLE(2, 2, 0, 0);
  constexpr int kYs = kMirrorY ? _MM_SHUFFLE(1, 1, 3, 3) : _MM_SHUFFLE(3, 3, 1, 1);
  const __m128 xs = _mm_shuffle_ps(edges, edges, kXs);
  const __m128 ys = _mm_shuffle_ps(edges, edges, kYs);
  return _mm_add_ps(_mm_add_ps(_mm_mul_ps(xs, ab), _mm_mul_ps(ys, cd)), origin);
}

template <bool kMirrorX, bool kMirrorY>
[[gnu::always_inline]] inline __m128 TransformKeptBoxLanes(const fz_rect& box, __m128 ab,
                                                           __m128 cd, float e, float f) {
  return TransformKeptBoxLanes<kMirrorX, kMirrorY>(LanesOfRect(box), ab, cd,
                                                   _mm_setr_ps(e, f, e, f));
}

// What VisitGlyphBoxes does for the glyph at `item` (the `index`th of its
// span, placed at `origin`), in a run whose linear terms `linear` (given
// side by side as {a, b, a, b} and {c, d, c, d}) mirror the boxes as the
// template's arguments say.
template <bool kMirrorX, bool kMirrorY, typename Visit>
[[gnu::always_inline]] inline void VisitGlyphBox(fz_context* ctx, const RunGlyphBounds& run,
                                                 const fz_matrix& linear, __m128 ab, __m128 cd,
                                                 int index, const fz_text_item& item,
                                                 fz_point origin, Visit& visit) {
  if (const fz_rect* kept = run.FiniteKeptBox(item.gid, origin.x, origin.y)) [[likely]] {
    visit(index, item, origin,
          TransformKeptBoxLanes<kMirrorX, kMirrorY>(*kept, ab, cd, origin.x, origin.y), false);
  } else {
    visit(index, item, origin,
          LanesOfRect(run.BoundByEngine(ctx, item.gid, linear.a, linear.b, linear.c, linear.d,
                                        origin.x, origin.y)),
          true);
  }
}

// VisitGlyphBoxes for a run whose linear terms mirror the boxes as the
// template's arguments say.
template <bool kMirrorX, bool kMirrorY, typename Visit>
[[gnu::always_inline]] inline Visit VisitRunGlyphBoxes(fz_context* ctx, const fz_text_span& span,
                                                       const fz_matrix& linear,
                                                       const fz_matrix& ctm, Visit visit) {
  const RunGlyphBounds run(span.font, linear);
  const __m128 ab = _mm_setr_ps(linear.a, linear.b, linear.a, linear.b);
  const __m128 cd = _mm_setr_ps(linear.c, linear.d, linear.c, linear.d);
  for (int i = 0; i < span.len; ++i) {
    const fz_text_item& item = span.items[i];
    if (item.gid < 0) continue;
    VisitGlyphBox<kMirrorX, kMirrorY>(ctx, run, linear, ab, cd, i, item,
                                      GlyphOrigin(item.x, item.y, ctm), visit);
  }
  return visit;
}

// Calls `run.template operator()<kMirrorX, kMirrorY>()` with the template
// arguments that say whether a run's linear terms `linear` mirror its glyph
// boxes across (a below 0) and up and down (d below 0), and gives back what
// it gives: the mirroring is decided once for a run, outside its glyphs'
// loop.
template <typename Run>
[[gnu::always_inline]] inline decltype(auto) WithRunMirroring(const fz_matrix& linear, Run&& run) {
  if (linear.a < 0) {
    if (linear.d < 0) return run.template operator()<true, true>();
    return run.template operator()<true, false>();
  }
  if (linear.d < 0) return run.template operator()<false, true>();
  return run.template operator()<false, false>();
}

// Calls visit(index, item, origin, box, byEngine) for every item of the
// span that has a glyph, in order: `index` is the item's within the span,
// `origin` the glyph's origin under `ctm`, `box` what RunGlyphBounds::Bound
// gives for the glyph as {x0, y0, x1, y1}, and `byEngine` whether the
// engine bounded it (BoundFinite did not: its position and box may then
// be anything). The run's mirroring is decided once for the span. `visit`
// is taken and given back by value, so that what it gathers can stay in
// registers through the loop.
template <typename Visit>
[[gnu::always_inline]] inline Visit VisitGlyphBoxes(fz_context* ctx, const fz_text_span& span,
                                                    const fz_matrix& ctm, Visit visit) {
  const fz_matrix linear = ConcatMatrices(span.trm, ctm);
  return WithRunMirroring(linear, [&]<bool kMirrorX, bool kMirrorY>() {
    return VisitRunGlyphBoxes<kMirrorX, kMirrorY>(ctx, span, linear, ctm, visit);
  });
}

// What fz_bound_glyph gives: the glyph's box in the font, as the engine
// keeps it once measured, transformed as the engine transforms it. A glyph
// the engine has not measured yet (or keeps no box for, or whose box it
// distrusts: infinite or empty) is left to the engine, which measures it.
inline fz_rect BoundGlyph(fz_context* ctx, fz_font* font, int gid, fz_matrix trm) {
  return RunGlyphBounds(font, trm).Bound(ctx, gid, trm);
}

}  // namespace capture
