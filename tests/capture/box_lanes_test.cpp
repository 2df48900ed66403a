// The word builder's four-lane box steps give the scalar routines' results
// bit for bit: zeros keep their sign, ties take the same side, rounding and
// undefined values come out the same.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "capture/extraction/box_lanes.h"
#include "model/geometry.h"

namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();
constexpr float kNan = std::numeric_limits<float>::quiet_NaN();

// Comparing raw bytes, unlike ==, tells -0.0 from 0.0 and matches a NaN with the same bits.
bool SameBits(const FloatRect& a, const FloatRect& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

struct CornerCase {
  const char* what;
  fz_rect corners;
};

// Each case is x0, y0, x1, y1 corners. The cases cover signed zeros, a difference that rounds,
// swapped edges, the extreme and least values, infinities and NaN.
const CornerCase kCorners[] = {
    {"ordinary", {72.5f, 100.25f, 80.125f, 112.0f}},
    {"zeros of either sign", {-0.0f, 0.0f, 0.0f, -0.0f}},
    {"a difference that rounds", {0.1f, 1e7f, 16777217.0f, 1e7f + 0.3f}},
    {"edges out of order", {50, 40, 10, 20}},
    {"the largest values", {-3.4e38f, -3.4e38f, 3.4e38f, 3.4e38f}},
    {"the least values", {1e-45f, -1e-45f, 2e-45f, 0}},
    {"an infinite edge", {0, 0, kInfinity, 10}},
    {"an infinite edge of the other sign", {0, -kInfinity, 10, 10}},
    {"an undefined edge", {0, 0, 10, kNan}},
};

// AllFinite must agree with isfinite on all four corners. Only finite cases go on to compare
// BoxOfCorners with RectFromCorners.
TEST(BoxLanes, CornersCheckedAndTurnedIntoABoxAsTheScalarStepsDo) {
  for (const CornerCase& c : kCorners) {
    SCOPED_TRACE(c.what);
    const fz_rect& r = c.corners;
    const bool finite =
        std::isfinite(r.x0) && std::isfinite(r.y0) && std::isfinite(r.x1) && std::isfinite(r.y1);
    const box_lanes::Lanes corners = box_lanes::Load(r);
    EXPECT_EQ(box_lanes::AllFinite(corners), finite);
    if (!finite) continue;
    const FloatRect scalar = RectFromCorners(r.x0, r.y0, r.x1, r.y1);
    const FloatRect lanes = box_lanes::ToRect(box_lanes::BoxOfCorners(corners));
    EXPECT_TRUE(SameBits(lanes, scalar))
        << lanes.x << " " << lanes.y << " " << lanes.width << " " << lanes.height;
  }
}

struct UnionCase {
  const char* what;
  FloatRect a;
  FloatRect b;
};

// The cases cover equal edges of either sign, right edges that round, sums that overflow, and NaN
// and infinite fields. The result must match UnionRects bit for bit.
TEST(BoxLanes, UnionIsTheScalarUnionBitForBit) {
  const UnionCase cases[] = {
      {"apart", {10, 20, 5, 8}, {30, 18, 4, 12}},
      {"b first and inside", {30, 18, 4, 12}, {10, 20, 5, 8}},
      {"equal x of either sign: a's is kept", {0.0f, -0.0f, 1, 1}, {-0.0f, 0.0f, 1, 1}},
      {"the same the other way round", {-0.0f, 0.0f, 1, 1}, {0.0f, -0.0f, 1, 1}},
      {"right edges that round", {0.1f, 0.7f, 1e7f, 0.3f}, {0.2f, 0.1f, 9999999.0f, 0.9f}},
      {"equal right edges of either sign", {-1, -1, 1, 1}, {-2, -2, 2, 2}},
      {"sums that overflow", {3e38f, 3e38f, 3e38f, 3e38f}, {0, 0, 1, 1}},
      {"an undefined x in a", {kNan, 0, 1, 1}, {5, 5, 1, 1}},
      {"an undefined width in b", {0, 0, 1, 1}, {5, 5, kNan, 1}},
      {"an infinite height", {0, 0, 1, kInfinity}, {5, 5, 1, 1}},
  };
  for (const UnionCase& c : cases) {
    SCOPED_TRACE(c.what);
    box_lanes::Lanes a;
    box_lanes::Lanes b;
    // The lanes are filled with the FloatRect's bytes, so each lane holds one field in FloatRect's
    // memory order.
    std::memcpy(&a, &c.a, sizeof a);
    std::memcpy(&b, &c.b, sizeof b);
    const FloatRect scalar = UnionRects(c.a, c.b);
    const FloatRect lanes = box_lanes::ToRect(box_lanes::Union(a, b));
    EXPECT_TRUE(SameBits(lanes, scalar))
        << lanes.x << " " << lanes.y << " " << lanes.width << " " << lanes.height;
  }
}

}  // namespace
