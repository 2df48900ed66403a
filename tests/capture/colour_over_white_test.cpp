// The remembered colour conversion gives what a fresh conversion gives, for
// a run of paintings where each differs from the one before in one thing
// only (a component, the alpha, the colour space with the same components,
// a missing colour, a negative zero), so that a wrong repeat would show.
#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <limits>

#include "capture/devices/colour_over_white.h"
#include "capture/reader/engine_context.h"

namespace {

using capture::ColourOverWhite;
using capture::LastColourOverWhite;

struct Painting {
  int space;  // 0 none, 1 gray, 2 RGB, 3 BGR, 4 CMYK
  bool hasColor;
  float color[4];
  float alpha;
};

fz_colorspace* SpaceOf(fz_context* ctx, int space) {
  switch (space) {
    case 1: return fz_device_gray(ctx);
    case 2: return fz_device_rgb(ctx);
    case 3: return fz_device_bgr(ctx);
    case 4: return fz_device_cmyk(ctx);
    default: return nullptr;
  }
}

TEST(LastColourOverWhite, GivesWhatAFreshConversionGives) {
  fz_context* ctx = NewEngineContext();
  ASSERT_NE(ctx, nullptr);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const Painting paintings[] = {
      {2, true, {0.2f, 0.4f, 0.6f}, 1},  {2, true, {0.2f, 0.4f, 0.6f}, 1},
      {3, true, {0.2f, 0.4f, 0.6f}, 1},  {2, true, {0.2f, 0.4f, 0.7f}, 1},
      {2, true, {0.2f, 0.4f, 0.7f}, 0.5f}, {2, true, {0.2f, 0.4f, 0.7f}, 0.5f},
      {1, true, {0.2f}, 0.5f},           {1, true, {0.9f}, 0.5f},
      {1, false, {0.9f}, 0.5f},          {1, true, {0.9f}, 0.5f},
      {0, true, {0.9f}, 0.5f},           {0, true, {0.9f}, 1},
      {4, true, {0, 0, 0, 1}, 1},        {4, true, {0, 0, 0, 0}, 1},
      {1, true, {-0.0f}, 1},             {1, true, {0.0f}, 1},
      {1, true, {nan}, 1},               {1, true, {nan}, 1},
      {1, true, {1}, 1},                 {1, true, {1}, 1},
  };
  LastColourOverWhite last;
  int checked = 0;
  fz_try(ctx) {
    for (const Painting& painting : paintings) {
      fz_colorspace* space = SpaceOf(ctx, painting.space);
      const float* color = painting.hasColor ? painting.color : nullptr;
      int fresh[3];
      int remembered[3];
      ColourOverWhite(ctx, space, color, painting.alpha, fz_default_color_params, fresh);
      last.Convert(ctx, space, color, painting.alpha, fz_default_color_params, remembered);
      EXPECT_EQ(remembered[0], fresh[0]) << checked;
      EXPECT_EQ(remembered[1], fresh[1]) << checked;
      EXPECT_EQ(remembered[2], fresh[2]) << checked;
      ++checked;
    }
    last.Release(ctx);
  }
  fz_catch(ctx) { ADD_FAILURE() << fz_caught_message(ctx); }
  EXPECT_EQ(checked, static_cast<int>(std::size(paintings)));
  fz_drop_context(ctx);
}

}  // namespace
