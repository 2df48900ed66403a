// The pixels covering a box and the meeting of two pixel boxes, computed
// inline, are the engine's: for whole and fractional edges, negative zero,
// edges at and beyond the clamp, infinities, NaNs, inverted boxes and the
// engine's infinite box.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>

#include "capture/devices/pixel_cover.h"

namespace {

using capture::MeetPixels;
using capture::PixelsCovering;

bool Same(const fz_irect& a, const fz_irect& b) {
  return a.x0 == b.x0 && a.y0 == b.y0 && a.x1 == b.x1 && a.y1 == b.y1;
}

std::string Describe(const fz_rect& r) {
  return std::to_string(r.x0) + " " + std::to_string(r.y0) + " " + std::to_string(r.x1) + " " +
         std::to_string(r.y1);
}

TEST(PixelCover, CoversAsTheEngine) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float edge = 16777216.0f;
  const float edges[] = {0.0f,   -0.0f,  0.5f,         -0.5f,       1.0f,         -1.0f,
                         2.25f,  -7.75f, 0.999999f,    -0.999999f,  8388607.5f,   -8388607.5f,
                         8388608.0f,     16777215.0f,  -16777215.0f, edge,        -edge,
                         2 * edge,       -2 * edge,    1e30f,       -1e30f,       inf,
                         -inf,   nan,    1e-40f,       -1e-40f};
  for (float a : edges)
    for (float b : edges) {
      // Each pair as the x edges and as the y edges, either way round.
      const fz_rect boxes[] = {{a, 0, b, 1}, {b, 0, a, 1}, {0, a, 1, b}, {a, a, b, b}};
      for (const fz_rect& box : boxes)
        EXPECT_TRUE(Same(PixelsCovering(box), fz_irect_from_rect(box))) << Describe(box);
    }
  EXPECT_TRUE(Same(PixelsCovering(fz_infinite_rect), fz_infinite_irect));
  EXPECT_TRUE(Same(PixelsCovering(fz_empty_rect), fz_irect_from_rect(fz_empty_rect)));

  std::mt19937 random(7);
  std::uniform_real_distribution<float> near(-40.0f, 40.0f);
  for (int i = 0; i < 20000; ++i) {
    const fz_rect box = {near(random), near(random), near(random), near(random)};
    ASSERT_TRUE(Same(PixelsCovering(box), fz_irect_from_rect(box))) << Describe(box);
  }
}

TEST(PixelCover, MeetsAsTheEngine) {
  const fz_irect boxes[] = {fz_infinite_irect, fz_empty_irect, {0, 0, -1, -1}, {0, 0, 10, 10},
                            {5, -3, 8, 20},    {-4, 2, 3, 6},  {10, 10, 12, 12}, {3, 3, 3, 3}};
  for (const fz_irect& a : boxes)
    for (const fz_irect& b : boxes)
      EXPECT_TRUE(Same(MeetPixels(a, b), fz_intersect_irect(a, b)))
          << a.x0 << " " << a.y0 << " " << a.x1 << " " << a.y1 << " / " << b.x0 << " " << b.y0
          << " " << b.x1 << " " << b.y1;
}

}  // namespace
