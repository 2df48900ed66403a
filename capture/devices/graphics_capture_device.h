#pragma once
// The capture render: the recorded page replayed into the engine's draw
// device through a wrapper device that forwards every call and, while the
// process-wide CaptureSwitch is not above 0, captures from the arguments:
// paths (path_records.h), regions of images, image masks, shadings and
// tiled patterns, and notes of glyphs the clip cuts noticeably. Text is not
// painted while capturing, so the capture bitmap holds graphics and images
// only. Inside a tile nothing is captured; the tile's painted area becomes
// one region instead.
#include <mupdf/fitz.h>

#include <string>
#include <vector>

#include "capture/devices/captured_graphics.h"
#include "capture/devices/path_records.h"
#include "capture/devices/recording_device.h"

namespace capture {

// A device forwarding to `target`: a draw device painting into a pixmap
// whose box is `pixmapBox` when `paints`, else a device that does nothing,
// which is then passed no call at all (the capture then reads images only
// to know that they would paint).
// `paths` and `regions` must outlive it.
fz_device* NewGraphicsCaptureDevice(fz_context* ctx, fz_device* target, bool paints,
                                    fz_irect pixmapBox, PathCaptureList& paths,
                                    std::vector<CapturedRegion>& regions);

// The largest capture bitmap made, in pixels.
inline constexpr double kMaxCapturePixels = 1 << 27;

// The page's box in device pixels at `resolution` dots per inch.
fz_irect CapturePixelBox(fz_rect bounds, float resolution);

// What every capture render starts with: `box`, the page's box in device
// pixels at the process-wide RenderResolution, and, when capturing
// (CaptureSwitch 0 or below), the CoveringRectList and HiddenGlyphTable
// emptied. False with a message when the page is too large for a bitmap of
// kMaxCapturePixels.
bool BeginCaptureRender(fz_rect bounds, fz_irect& box, std::string& error);

// Whether the recording paints a tiled pattern.
bool PaintsTiles(const RecordedPage& recording);

// Whether a node of this command paints something that can become an image
// region: an image, an image mask, a shading or a tiled pattern.
bool PaintsImageRegion(NodeCommand command);

// Whether the recording paints anything that can become an image region
// (PaintsImageRegion).
bool PaintsImageRegions(const RecordedPage& recording);

// The capture render of a recorded page: a white RGB pixmap with alpha over
// the page's bounds at the process-wide RenderResolution, a draw device on
// it, and the replay of the recording through the capture wrapper with the
// scale RenderResolution / 72 and the pixmap's box as the culling limit.
// A capture render (CaptureSwitch 0) empties the CoveringRectList and the
// HiddenGlyphTable first; with CaptureSwitch above 0 it is a plain render
// that captures nothing and leaves them as they are. On success
// `paths` and `regions` hold what was captured and `*bitmap` the painted
// pixmap (the caller drops it). With `bitmap` null nothing is painted and
// no pixmap is made, for a caller that needs no pixels: what is captured
// is the same. False with a message when the page is too large for a
// bitmap of kMaxCapturePixels or the engine failed. Hold the capture lock.
bool CaptureGraphics(fz_context* ctx, const RecordedPage& recording, fz_rect bounds,
                     std::vector<CapturedPath>& paths, std::vector<CapturedRegion>& regions,
                     fz_pixmap** bitmap, std::string& error);

// The pixels the capture render at `resolution` paints in `area` (device
// pixels counted from the top left of the page's box, cut to it) and
// nowhere else: a white RGB pixmap with alpha over that area, each pixel as
// the capture render of the whole page paints it (a page with a tiled
// pattern is painted whole: the pixmap's own box tells which part it
// holds). Nothing is captured, noted or emptied, and CaptureSwitch and
// RenderResolution are as they were after. Null with a message when the
// area holds no pixel of the page or the engine failed (the caller drops
// the pixmap). Hold the capture lock.
fz_pixmap* PaintCaptureArea(fz_context* ctx, const RecordedPage& recording, fz_rect bounds,
                            float resolution, fz_irect area, std::string& error);

}  // namespace capture
