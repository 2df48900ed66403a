#pragma once
// Small questions export B's header and record passes ask of page boxes.
#include <algorithm>

#include "model/model_types.h"

inline float CentreX(const FloatRect& box) { return box.x + box.width / 2; }
inline float CentreY(const FloatRect& box) { return box.y + box.height / 2; }

// True when the two boxes share some stretch of x (touching is not enough).
inline bool OverlapHorizontally(const FloatRect& a, const FloatRect& b) {
  return std::min(a.Right(), b.Right()) > std::max(a.x, b.x);
}
