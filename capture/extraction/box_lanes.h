#pragma once
// A box as four floats worked on side by side, for the loop over a span's
// characters: a character's corners are checked, turned into x, y, width
// and height and joined into its word's box in a few vector steps rather
// than a dozen scalar ones each. Every lane does the scalar routines'
// operations in their order (IsFiniteRect, RectFromCorners, UnionRects of
// model/geometry.h), so the results are theirs bit for bit.
#include <mupdf/fitz.h>

#include <cstdint>
#include <cstring>

#include "model/model_types.h"

namespace box_lanes {

// x0, y0, x1, y1 as loaded from corners; x, y, width, height for a box.
using Lanes = float __attribute__((vector_size(16)));

static_assert(sizeof(fz_rect) == sizeof(Lanes) && sizeof(FloatRect) == sizeof(Lanes));

inline Lanes Load(const fz_rect& corners) {
  Lanes lanes;
  std::memcpy(&lanes, &corners, sizeof lanes);
  return lanes;
}

// Every corner is finite: a finite value less itself is +0, whose bits are
// all zero; an infinite or undefined one gives an undefined value.
inline bool AllFinite(Lanes corners) {
  const Lanes zeros = corners - corners;
  uint64_t halves[2];
  std::memcpy(halves, &zeros, sizeof halves);
  return (halves[0] | halves[1]) == 0;
}

// x0, y0, x1 - x0, y1 - y0: x0 less +0 is x0 itself, either sign of zero
// kept.
inline Lanes BoxOfCorners(Lanes corners) {
  const Lanes zero = {0, 0, 0, 0};
  return corners - __builtin_shufflevector(zero, corners, 0, 1, 4, 5);
}

// UnionRects(a, b): the lesser x and y (the first where they are equal),
// and the greater right and bottom edges less those.
inline Lanes Union(Lanes a, Lanes b) {
  const Lanes least = b < a ? b : a;
  const Lanes endsA = a + __builtin_shufflevector(a, a, 2, 3, 2, 3);
  const Lanes endsB = b + __builtin_shufflevector(b, b, 2, 3, 2, 3);
  const Lanes ends = endsA < endsB ? endsB : endsA;
  return __builtin_shufflevector(least, ends - least, 0, 1, 4, 5);
}

inline void Store(Lanes box, void* target) { std::memcpy(target, &box, sizeof box); }

inline FloatRect ToRect(Lanes box) {
  FloatRect rect;
  Store(box, &rect);
  return rect;
}

}  // namespace box_lanes
