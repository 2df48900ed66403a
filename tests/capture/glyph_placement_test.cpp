// The glyph matrix and boxes computed inline are the engine's, bit for bit,
// whatever the matrix: scaled, mirrored, turned, skewed by less or more
// than the engine's threshold for a plain scale, degenerate, or carrying
// infinities and NaNs; for the engine's infinite rectangle; and for the
// glyphs of a font before and after the engine has measured them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <limits>
#include <random>
#include <vector>

#include "capture/devices/glyph_placement.h"
#include "capture/reader/engine_context.h"

namespace {

using capture::BoundGlyph;
using capture::ConcatMatrices;
using capture::FloatHypot;
using capture::GlyphMatrix;
using capture::StepReach;
using capture::StepSurelyWithin;
using capture::TransformGlyphBox;
using capture::UnionOfAll;
using capture::UnionOfBoxes;
using capture::UprightRunBoxes;

template <typename T>
bool SameBits(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// The same bits, or both NaN: which of two NaNs a sum passes on depends on
// the order the compiler gave its operands.
bool SameValue(float a, float b) { return SameBits(a, b) || (std::isnan(a) && std::isnan(b)); }

bool SameMatrix(const fz_matrix& a, const fz_matrix& b) {
  return SameValue(a.a, b.a) && SameValue(a.b, b.b) && SameValue(a.c, b.c) &&
         SameValue(a.d, b.d) && SameValue(a.e, b.e) && SameValue(a.f, b.f);
}

// Values a glyph's matrix or box may hold, ordinary ones most often.
class Values {
 public:
  explicit Values(unsigned seed) : random_(seed) {}

  float Any() {
    static const float kSpecial[] = {0.0f,
                                     -0.0f,
                                     1.0f,
                                     -1.0f,
                                     FLT_EPSILON,
                                     -FLT_EPSILON,
                                     FLT_EPSILON * 0.5f,
                                     -FLT_EPSILON * 0.99f,
                                     1e-30f,
                                     3e38f,
                                     -3e38f,
                                     std::numeric_limits<float>::infinity(),
                                     -std::numeric_limits<float>::infinity(),
                                     std::numeric_limits<float>::quiet_NaN()};
    switch (Pick(8)) {
      case 0: return kSpecial[Pick(std::size(kSpecial))];
      case 1: return Uniform(-1e6f, 1e6f);
      default: return Uniform(-800, 800);
    }
  }
  // A skew term: zero, within the threshold, or beyond it.
  float Skew() {
    switch (Pick(4)) {
      case 0: return 0.0f;
      case 1: return Uniform(-FLT_EPSILON, FLT_EPSILON);
      case 2: return Any();
      default: return -0.0f;
    }
  }
  fz_matrix Matrix() { return {Any(), Skew(), Skew(), Any(), Any(), Any()}; }

 private:
  unsigned Pick(size_t count) {
    return std::uniform_int_distribution<unsigned>(0, static_cast<unsigned>(count) - 1)(random_);
  }
  float Uniform(float low, float high) {
    return std::uniform_real_distribution<float>(low, high)(random_);
  }
  std::mt19937 random_;
};

TEST(GlyphPlacement, TheInlineHypotIsTheLibrarys) {
  Values values(5);
  std::mt19937 random(11);
  for (int i = 0; i < 300000; ++i) {
    const float x = values.Any();
    const float y = values.Any();
    EXPECT_TRUE(SameValue(FloatHypot(x, y), std::hypot(x, y))) << x << " " << y;
    // Any finite bits: tiny (subnormal) and huge values, whose squares only
    // a double holds, and sums whose root a float cannot hold.
    float bitsX = 0;
    float bitsY = 0;
    const uint32_t rawX = random();
    const uint32_t rawY = random();
    std::memcpy(&bitsX, &rawX, sizeof bitsX);
    std::memcpy(&bitsY, &rawY, sizeof bitsY);
    EXPECT_TRUE(SameValue(FloatHypot(bitsX, bitsY), std::hypot(bitsX, bitsY)))
        << bitsX << " " << bitsY;
    // Steps along an axis, either zero's sign.
    EXPECT_TRUE(SameValue(FloatHypot(bitsX, 0.0f), std::hypot(bitsX, 0.0f))) << bitsX;
    EXPECT_TRUE(SameValue(FloatHypot(-0.0f, bitsY), std::hypot(-0.0f, bitsY))) << bitsY;
  }
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_EQ(FloatHypot(3, 4), 5.0f);
  EXPECT_EQ(FloatHypot(-0.0f, 0.0f), 0.0f);
  EXPECT_EQ(FloatHypot(FLT_MAX, FLT_MAX), inf);
  EXPECT_EQ(FloatHypot(nan, inf), inf);
  EXPECT_EQ(FloatHypot(-inf, 1), inf);
  EXPECT_TRUE(std::isnan(FloatHypot(nan, 1)));
}

// A step told surely within a limit is never longer than it, whatever its
// terms and the limit; and the short steps of a run of glyphs are told so.
TEST(GlyphPlacement, AStepSurelyWithinALimitIsNoLongerThanIt) {
  Values values(17);
  std::mt19937 random(23);
  const auto anyBits = [&random] {
    float value = 0;
    const uint32_t raw = random();
    std::memcpy(&value, &raw, sizeof value);
    return value;
  };
  int told = 0;
  for (int i = 0; i < 300000; ++i) {
    const float dx = i % 2 ? values.Any() : anyBits();
    const float dy = i % 3 ? values.Any() : anyBits();
    // Limits at the step's own length and just around it, and any others.
    const float length = FloatHypot(dx, dy);
    const double limits[] = {length, std::nextafter(length, 0.0f),
                             std::nextafter(length, FLT_MAX), length * 1.002, length * 1.0021,
                             static_cast<double>(values.Any()), static_cast<double>(anyBits())};
    for (const double limit : limits) {
      if (!StepSurelyWithin(dx, dy, StepReach(limit))) continue;
      ++told;
      EXPECT_TRUE(static_cast<double>(length) <= limit) << dx << " " << dy << " " << limit;
    }
  }
  EXPECT_GT(told, 10000);
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    float dx, dy;
    double limit;
    bool within;
  };
  const Case cases[] = {
      {0, 0, 2.0, true},          {1e-4f, -1e-5f, 2.0, true}, {1.5f, 0, 2.0, true},
      {-1.2f, 0.7f, 2.0, true},   {1.999f, 0, 2.0, false},    {2.5f, 0, 2.0, false},
      {0, 0, 0.0, false},         {0, 0, FLT_MIN, false},     {1, 1, inf, true},
      {nan, 0, 2.0, false},       {0, inf, 2.0, false},       {0, 0, nan, false},
      {0, 0, -1.0, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(StepSurelyWithin(c.dx, c.dy, StepReach(c.limit)), c.within)
        << c.dx << " " << c.dy << " " << c.limit;
}

TEST(GlyphPlacement, TheConcatenationIsTheEngines) {
  Values values(3);
  for (int i = 0; i < 200000; ++i) {
    const fz_matrix one = values.Matrix();
    fz_matrix two = values.Matrix();
    if (i % 2) std::swap(two.b, two.d);  // turned and skewed device matrices too
    EXPECT_TRUE(SameMatrix(ConcatMatrices(one, two), fz_concat(one, two)));
  }
  const fz_matrix turned = ConcatMatrices(fz_scale(2, 3), fz_rotate(90));
  EXPECT_TRUE(SameMatrix(turned, fz_concat(fz_scale(2, 3), fz_rotate(90))));
}

TEST(GlyphPlacement, TheGlyphMatrixIsTheEnginesConcatenation) {
  Values values(7);
  for (int i = 0; i < 200000; ++i) {
    const fz_matrix text = values.Matrix();
    const fz_matrix ctm = values.Matrix();
    const float x = values.Any();
    const float y = values.Any();
    fz_matrix placed = text;
    placed.e = x;
    placed.f = y;
    const fz_matrix engine = fz_concat(placed, ctm);
    // The linear part comes from any product of the same linear terms.
    const fz_matrix linear = fz_concat(fz_matrix{text.a, text.b, text.c, text.d, 0, 0}, ctm);
    const fz_matrix ours = GlyphMatrix(linear, x, y, ctm);
    ASSERT_TRUE(SameMatrix(ours, engine)) << "case " << i;
  }
}

TEST(GlyphPlacement, TheGlyphBoxIsTheEnginesTransformedRectangle) {
  Values values(11);
  int plainScales = 0;
  for (int i = 0; i < 300000; ++i) {
    const fz_matrix m = values.Matrix();
    const fz_rect r = {values.Any(), values.Any(), values.Any(), values.Any()};
    const fz_rect ours = TransformGlyphBox(r, m);
    const fz_rect engine = fz_transform_rect(r, m);
    ASSERT_TRUE(SameBits(ours, engine))
        << "case " << i << ": rect " << r.x0 << " " << r.y0 << " " << r.x1 << " " << r.y1
        << ", matrix " << m.a << " " << m.b << " " << m.c << " " << m.d << " " << m.e << " "
        << m.f << ": ours " << ours.x0 << " " << ours.y0 << " " << ours.x1 << " " << ours.y1
        << ", engine's " << engine.x0 << " " << engine.y0 << " " << engine.x1 << " " << engine.y1;
    if (std::fabs(m.b) < FLT_EPSILON && std::fabs(m.c) < FLT_EPSILON) ++plainScales;
  }
  // Most cases took the inline path, not the engine's.
  EXPECT_GT(plainScales, 100000);
  const fz_matrix mirror = {-2, 0, 0, -3, 10, 20};
  EXPECT_TRUE(SameBits(TransformGlyphBox(fz_infinite_rect, mirror), fz_infinite_rect));
  // A mirrored glyph's box still runs from its smaller to its larger edges.
  const fz_rect mirrored = TransformGlyphBox(fz_make_rect(0, -0.2f, 0.5f, 0.8f), mirror);
  EXPECT_FLOAT_EQ(mirrored.x0, 9);
  EXPECT_FLOAT_EQ(mirrored.y0, 17.6f);
  EXPECT_FLOAT_EQ(mirrored.x1, 10);
  EXPECT_FLOAT_EQ(mirrored.y1, 20.6f);
}

TEST(GlyphPlacement, ARunsGlyphBoxIsTheEnginesTransformedRectangle) {
  Values values(23);
  int placed = 0;
  for (int i = 0; i < 300000; ++i) {
    const fz_matrix m = values.Matrix();
    const float bottom = values.Any();
    const float top = values.Any();
    const float advance = values.Any();
    const float x0 = std::min(0.0f, advance);
    const float x1 = std::max(0.0f, advance);
    const UprightRunBoxes run(m, bottom, top, capture::IsUprightMatrix(m));
    fz_rect ours;
    if (!run.Place(x0, x1, m.e, m.f, ours)) continue;
    ++placed;
    const fz_rect engine = fz_transform_rect(fz_make_rect(x0, bottom, x1, top), m);
    ASSERT_TRUE(SameBits(ours, engine))
        << "case " << i << ": " << x0 << " " << bottom << " " << x1 << " " << top << ", matrix "
        << m.a << " " << m.b << " " << m.c << " " << m.d << " " << m.e << " " << m.f;
  }
  // Most cases were placed, not left to the caller.
  EXPECT_GT(placed, 100000);
  // Left to the caller: a skewed run, a glyph placed at NaN, a box from the
  // engine's infinite left edge.
  fz_rect box;
  EXPECT_FALSE(UprightRunBoxes({1, 0.5f, 0, 1, 0, 0}, -0.2f, 0.8f, false).Place(0, 1, 0, 0, box));
  const UprightRunBoxes plain(fz_identity, -0.2f, 0.8f, true);
  EXPECT_FALSE(plain.Place(0, 1, std::numeric_limits<float>::quiet_NaN(), 0, box));
  EXPECT_FALSE(plain.Place(static_cast<float>(FZ_MIN_INF_RECT), 0, 0, 0, box));
  ASSERT_TRUE(UprightRunBoxes({-2, 0, 0, -3, 0, 0}, -0.2f, 0.8f, true).Place(0, 0.5f, 10, 20, box));
  EXPECT_FLOAT_EQ(box.x0, 9);
  EXPECT_FLOAT_EQ(box.y0, 17.6f);
  EXPECT_FLOAT_EQ(box.x1, 10);
  EXPECT_FLOAT_EQ(box.y1, 20.6f);
}

TEST(GlyphPlacement, TheUnionIsTheEngines) {
  Values values(17);
  // Rectangles the engine treats apart: empty, infinite, of no area, with
  // an edge before its opposite one, with NaNs; and ordinary ones.
  const auto rect = [&values](int kind) -> fz_rect {
    switch (kind) {
      case 0: return fz_empty_rect;
      case 1: return fz_infinite_rect;
      case 2: {
        const float x = values.Any();
        const float y = values.Any();
        return {x, y, x, y};
      }
      case 3: return {values.Any(), values.Any(), values.Any(), values.Any()};
      default: {
        const float x = values.Any();
        const float y = values.Any();
        return {x, y, x + std::fabs(values.Any()), y + std::fabs(values.Any())};
      }
    }
  };
  for (int i = 0; i < 300000; ++i) {
    const fz_rect a = rect(i % 7);
    const fz_rect b = rect((i / 7) % 7);
    ASSERT_TRUE(SameBits(UnionOfBoxes(a, b), fz_union_rect(a, b))) << "case " << i;
  }
  const fz_rect joined = UnionOfBoxes({0, 0, 10, 5}, {-2, 1, 4, 8});
  EXPECT_TRUE(SameBits(joined, fz_rect{-2, 0, 10, 8}));
  // Hulls that reach the engine's infinite edges: at them, beyond them, and
  // the infinite rectangle itself with a box beyond it.
  const float minEdge = static_cast<float>(FZ_MIN_INF_RECT);
  const float maxEdge = static_cast<float>(FZ_MAX_INF_RECT);
  const fz_rect reaching[][2] = {
      {{minEdge, 0, 5, 5}, {0, 0, 1, 1}},
      {{0, 0, 1, 1}, {0, minEdge, 1, maxEdge}},
      {{minEdge, minEdge, maxEdge, 1}, {0, 0, 1, maxEdge}},
      {fz_infinite_rect, {-1e10f, 0, 1, 1}},
      {{0, 0, 3e9f, 1}, fz_infinite_rect},
  };
  for (const auto& pair : reaching)
    EXPECT_TRUE(SameBits(UnionOfBoxes(pair[0], pair[1]), fz_union_rect(pair[0], pair[1])));
}

TEST(GlyphPlacement, TheUnionOfARunIsTheEnginesUnionBoxByBox) {
  Values values(19);
  const float minEdge = static_cast<float>(FZ_MIN_INF_RECT);
  const float maxEdge = static_cast<float>(FZ_MAX_INF_RECT);
  // Ordinary boxes mostly, now and then an empty, infinite, inverted or
  // NaN one, or one at or beyond the infinite edges.
  const auto box = [&](unsigned kind) -> fz_rect {
    switch (kind % 12) {
      case 0: return fz_empty_rect;
      case 1: return fz_infinite_rect;
      case 2: return {values.Any(), values.Any(), values.Any(), values.Any()};
      case 3: return {minEdge, 0, 1, 1};
      case 4: return {0, 0, maxEdge, 1};
      case 5: return {-1e10f, 0, 1, 1};
      default: {
        const float x = values.Any();
        const float y = values.Any();
        return {x, y, x + std::fabs(values.Any()), y + std::fabs(values.Any())};
      }
    }
  };
  std::mt19937 random(29);
  int runsInside = 0;
  for (int i = 0; i < 100000; ++i) {
    std::vector<fz_rect> run(random() % 6);
    // Half of the runs hold ordinary boxes only.
    for (fz_rect& r : run) r = box(i % 2 ? random() : 6);
    fz_rect engine = fz_empty_rect;
    for (const fz_rect& r : run) engine = fz_union_rect(engine, r);
    const fz_rect ours = UnionOfAll(run, [](const fz_rect& r) -> const fz_rect& { return r; });
    ASSERT_TRUE(SameBits(ours, engine)) << "case " << i;
    if (!run.empty() && !fz_is_infinite_rect(engine) && !fz_is_empty_rect(engine)) ++runsInside;
  }
  EXPECT_GT(runsInside, 30000);
}

// The glyph's bound in `font` by BoundGlyph and in `twin` by the engine;
// false when the engine failed.
bool BoundBoth(fz_context* ctx, fz_font* font, fz_font* twin, int gid, fz_matrix trm, fz_rect& ours,
               fz_rect& engine) {
  bool failed = false;
  fz_var(failed);
  fz_try(ctx) {
    ours = BoundGlyph(ctx, font, gid, trm);
    engine = fz_bound_glyph(ctx, twin, gid, trm);
  }
  fz_catch(ctx) { failed = true; }
  return !failed;
}

TEST(GlyphPlacement, TheGlyphBoundIsTheEngines) {
  fz_context* ctx = NewEngineContext();
  ASSERT_NE(ctx, nullptr);
  fz_font* font = nullptr;
  fz_font* twin = nullptr;  // the same font, bounded by the engine alone
  fz_var(font);
  fz_var(twin);
  fz_try(ctx) {
    font = fz_new_base14_font(ctx, "Times-Roman");
    twin = fz_new_base14_font(ctx, "Times-Roman");
  }
  fz_catch(ctx) {}
  ASSERT_NE(font, nullptr);
  ASSERT_NE(twin, nullptr);
  Values values(13);
  const int glyphs = std::min(font->glyph_count, 400);
  // Twice over every glyph (out of range and negative ids too): first the
  // engine measures each glyph, then its kept box is transformed inline.
  for (int round = 0; round < 2; ++round) {
    for (int gid = -2; gid < glyphs + 2; ++gid) {
      for (int i = 0; i < 4; ++i) {
        const fz_matrix trm = values.Matrix();
        fz_rect ours = fz_empty_rect;
        fz_rect engine = fz_infinite_rect;
        ASSERT_TRUE(BoundBoth(ctx, font, twin, gid, trm, ours, engine));
        ASSERT_TRUE(SameBits(ours, engine)) << "glyph " << gid << ", round " << round;
      }
    }
  }
  // The engine kept a box for the glyphs measured, which the second round
  // transformed inline.
  ASSERT_NE(font->bbox_table, nullptr);
  ASSERT_NE(font->bbox_table[0], nullptr);
  EXPECT_FALSE(fz_is_empty_rect(font->bbox_table[0][36]));
  fz_drop_font(ctx, twin);
  fz_drop_font(ctx, font);
  fz_drop_context(ctx);
}

}  // namespace
