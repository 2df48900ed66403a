// The direction the word builder reads from a span's text matrix, in whole
// degrees.
#include <gtest/gtest.h>

#include <limits>

#include "capture/extraction/spans_to_words.h"

namespace {

// One text matrix (a, b, c, d, without translation) and the whole degrees TextAngleDegrees must
// return for it; `what` names the case in failure messages.
struct AngleCase {
  const char* what;
  float a;
  float b;
  float c;
  float d;
  int degrees;
};

TEST(TextAngleDegrees, EveryKindOfMatrix) {
  const float infinity = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // "thirty degrees" holds cos 30 = 0.8660254 and sin 30 = 0.5. Extreme floats (3e38, 1e-45),
  // zero, infinite and NaN entries are all expected to read as 0 degrees.
  const AngleCase cases[] = {
      {"upright", 12, 0, 0, 12, 0},
      {"upright, zeros of either sign", 12, -0.0f, -0.0f, 12, 0},
      {"upright, flipped top to bottom", 12, 0, 0, -12, 0},
      {"upright, the largest size", 3e38f, 0, 0, 3e38f, 0},
      {"upright, the least size", 1e-45f, 0, 0, 1e-45f, 0},
      {"upside down", -12, 0, 0, -12, 180},
      {"mirrored left to right", -12, 0, 0, 12, 180},
      {"a quarter turn one way", 0, -1, 1, 0, 90},
      {"a quarter turn the other way", 0, 1, -1, 0, 270},
      {"an eighth turn", 1, -1, 1, 1, 45},
      {"thirty degrees", 0.8660254f, -0.5f, 0.5f, 0.8660254f, 30},
      {"slanted", 12, 0, 3, 12, 345},
      {"sheared", 12, 3, 0, 12, 0},
      {"no height", 12, 0, 0, 0, 0},
      {"nothing", 0, 0, 0, 0, 0},
      {"infinite", infinity, 0, 0, 12, 0},
      {"not a number", nan, 0, 0, 12, 0},
  };
  for (const AngleCase& test : cases) {
    // Streaming `what` tags any mismatch with its case, since the loop stops at none.
    EXPECT_EQ(TextAngleDegrees(test.a, test.b, test.c, test.d), test.degrees) << test.what;
  }
}

}  // namespace
