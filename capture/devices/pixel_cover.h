#pragma once
// The whole pixels a box covers and the meeting of two pixel boxes,
// computed inline with the engine's results: every node of a page is culled
// by its pixels and every text node's glyphs are checked against the clip,
// and the engine's calls for a few comparisons cost more than the work.
#include <mupdf/fitz.h>

namespace capture {

namespace pixel_cover_detail {

// The engine keeps pixel edges within the integers a float holds exactly.
constexpr float kLargestEdge = 16777216.0f;

// floorf(x) clamped to the edges, as an int; x is not NaN.
inline int FloorEdge(float x) {
  if (!(x > -kLargestEdge)) return -16777216;
  if (x >= kLargestEdge) return 16777216;
  const int i = static_cast<int>(x);  // exact: |x| < 2^24
  return static_cast<float>(i) > x ? i - 1 : i;
}

// ceilf(x) clamped to the edges, as an int; x is not NaN.
inline int CeilEdge(float x) {
  if (x <= -kLargestEdge) return -16777216;
  if (!(x < kLargestEdge)) return 16777216;
  const int i = static_cast<int>(x);  // exact: |x| < 2^24
  return static_cast<float>(i) < x ? i + 1 : i;
}

}  // namespace pixel_cover_detail

// What fz_irect_from_rect gives: the infinite box stays infinite, a box
// that is not valid (inverted, or with a NaN edge) becomes the engine's
// invalid box (0, 0, -1, -1), any other covers its edges out to whole pixels, clamped.
inline fz_irect PixelsCovering(fz_rect r) {
  if (fz_is_infinite_rect(r)) return fz_infinite_irect;
  if (!fz_is_valid_rect(r)) return {0, 0, -1, -1};
  return {pixel_cover_detail::FloorEdge(r.x0), pixel_cover_detail::FloorEdge(r.y0),
          pixel_cover_detail::CeilEdge(r.x1), pixel_cover_detail::CeilEdge(r.y1)};
}

// What fz_intersect_irect gives: an infinite box leaves the other as it is,
// else each edge moves inwards to the other box's.
inline fz_irect MeetPixels(fz_irect a, fz_irect b) {
  if (fz_is_infinite_irect(b)) return a;
  if (fz_is_infinite_irect(a)) return b;
  if (a.x0 < b.x0) a.x0 = b.x0;
  if (a.y0 < b.y0) a.y0 = b.y0;
  if (a.x1 > b.x1) a.x1 = b.x1;
  if (a.y1 > b.y1) a.y1 = b.y1;
  return a;
}

}  // namespace capture
