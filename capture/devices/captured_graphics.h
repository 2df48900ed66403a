#pragma once
// What the capture render records besides text: one CapturedPath per
// subpath of each painted path, made of CapturedSegments, and one
// CapturedRegion per painted image, image mask, shading or tiled pattern.
// Coordinates are page points (device pixels times 72 / RenderResolution).
#include <mupdf/fitz.h>

#include <cstdint>
#include <vector>

#include "capture/devices/covering_rects.h"
#include "capture/devices/segment_storage.h"

namespace capture {

// The records are written by the hundred per page into storage that has
// gone cold since the last page, so they are kept small: colours are bytes
// (a colour over white is a whole number from 0 to 255) and so are flags.
struct CapturedSegment {
  // Min and max of the start and end points, with the width added to the
  // maxima.
  fz_rect box = {0, 0, 0, 0};
  fz_point start = {0, 0};
  fz_point end = {0, 0};
  // Bezier control points; both equal the start for straight segments.
  fz_point firstControl = {0, 0};
  fz_point secondControl = {0, 0};
  float width = 1.0f;  // points; 1 until a stroke sets it
  // 0 to 255; 0 until a stroke sets them.
  std::uint8_t strokeRed = 0;
  std::uint8_t strokeGreen = 0;
  std::uint8_t strokeBlue = 0;
  std::uint8_t curve = 0;
  std::uint8_t stroked = 0;
  std::uint8_t dashClass = 0;  // 0 solid ... 4 (DashClass)
};

struct CapturedPath {
  std::vector<CapturedSegment, SegmentAllocator<CapturedSegment>> segments;
  IntBox box;         // extent of the segments' end points, truncated
  IntBox visibleBox;  // the rasterised path cut to the clip
  int drawingNumber = -2;
  int replayIndex = 0;  // 0 in stroke-only records
  // Fill colour over white, 0 to 255; 0 in stroke-only records.
  std::uint8_t fillRed = 0;
  std::uint8_t fillGreen = 0;
  std::uint8_t fillBlue = 0;
  // A subpath with a curve or slanted edge followed by another subpath,
  // geometry more than 6 points beyond its visible box inside a clip, or
  // the first subpath of a path that repeats it: read its visible box.
  std::uint8_t irregular = 0;
  std::uint8_t closed = 0;
  // 1 for records made by a fill; 0 for stroke-only records, an open
  // single-segment subpath and a thin filled bar turned into a line.
  std::uint8_t filled = 0;
  std::uint8_t keep = 1;  // 0: a near-white fill that covers nothing painted
};

struct CapturedRegion {
  IntBox box;  // points: x0, y0 truncated; x1, y1 truncated after adding 1
  float width = 0;   // device pixels
  float height = 0;  // device pixels
  int drawingNumber = 0;
  int replayIndex = 0;
  // 1 for shadings, tiled patterns and images drawn inside a clip, soft
  // mask or group; such an area never counts as covering text.
  int masked = 0;
};

}  // namespace capture
