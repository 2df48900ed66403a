#pragma once
// What the capture render records besides text: one CapturedPath per
// subpath of each painted path, made of CapturedSegments, and one
// CapturedRegion per painted image, image mask, shading or tiled pattern.
// Coordinates are page points (device pixels times 72 / RenderResolution).
#include <mupdf/fitz.h>

#include <vector>

#include "capture/devices/covering_rects.h"
#include "capture/devices/segment_storage.h"

namespace capture {

struct CapturedSegment {
  // Min and max of the start and end points, with the width added to the
  // maxima.
  fz_rect box = {0, 0, 0, 0};
  fz_point start = {0, 0};
  fz_point end = {0, 0};
  // Bezier control points; both equal the start for straight segments.
  fz_point firstControl = {0, 0};
  fz_point secondControl = {0, 0};
  // 0 to 255; 0 until a stroke sets them.
  float strokeRed = 0;
  float strokeGreen = 0;
  float strokeBlue = 0;
  float width = 1.0f;  // points; 1 until a stroke sets it
  int curve = 0;
  int stroked = 0;
  int dashClass = 0;  // 0 solid ... 4 (DashClass)
};

struct CapturedPath {
  std::vector<CapturedSegment, SegmentAllocator<CapturedSegment>> segments;
  // A subpath with a curve or slanted edge followed by another subpath,
  // geometry more than 6 points beyond its visible box inside a clip, or
  // the first subpath of a path that repeats it: read its visible box.
  int irregular = 0;
  // Fill colour over white, 0 to 255; 0 in stroke-only records.
  float fillRed = 0;
  float fillGreen = 0;
  float fillBlue = 0;
  int closed = 0;
  // 1 for records made by a fill; 0 for stroke-only records, an open
  // single-segment subpath and a thin filled bar turned into a line.
  int filled = 0;
  IntBox box;         // extent of the segments' end points, truncated
  IntBox visibleBox;  // the rasterised path cut to the clip
  int drawingNumber = -2;
  int replayIndex = 0;  // 0 in stroke-only records
  int keep = 1;         // 0: a near-white fill that covers nothing painted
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
