#pragma once
// capture/devices: the recording of a page and our capture devices. A page
// is recorded once by the recording device (recording_device.h), which
// stamps every painting operation with a drawing number and a replay index,
// and replayed (replay.h) into the text capture device (spans, characters,
// fonts, colours) and into the engine's draw device wrapped by the graphics
// capture device (paths, image regions, glyph clip notes). Their process-wide
// state and the one capture lock live in capture_state.h. This header runs
// them all over one page.
//
// Everything the capture devices collect from one page, in one call: the
// font pre-pass, the recording, the text replay and the capture render.
// The page extraction builds words, graphic groups and image boxes from it.
#include <mupdf/fitz.h>

#include <string>
#include <vector>

#include "capture/devices/captured_graphics.h"
#include "capture/devices/captured_text.h"
#include "capture/devices/glyph_name_guess.h"
#include "capture/devices/paint_opacity.h"
#include "capture/devices/recording_device.h"

namespace capture {

// Holds references into the document (fonts, images, Type 3 glyph
// procedures): destroy it before the document is dropped.
struct PageCapture {
  explicit PageCapture(fz_context* context)
      : ctx(context), fonts(context), recording(context), sheet(context) {}
  // Keeps the text's block list storage for the thread's next page.
  ~PageCapture();
  PageCapture(const PageCapture&) = delete;
  PageCapture& operator=(const PageCapture&) = delete;

  fz_context* ctx;
  fz_rect bounds = fz_empty_rect;  // the page's bounds (rotation and turn applied)
  // The turn the page was captured with (QuarterTurnMatrix); the identity
  // for a page captured as it is.
  fz_matrix turn = fz_identity;
  PageFonts fonts;
  // The fonts of the pages of the same document captured before (may be
  // null): what they learnt is taken over (PreparePageFonts).
  PageFonts* previousFonts = nullptr;
  // The page's recording: kept when `keepRecording` asks for it (a listing
  // of the nodes) and when the capture is asked for a bitmap of a page whose
  // resources hold a picture (the image areas are painted from it later,
  // PaintCaptureArea), else empty until RecordPageAgain makes it.
  bool keepRecording = false;
  RecordedPage recording;
  // Whether `recording` holds the whole page.
  bool recordingHeld = false;
  // The drawing counter when the capture began: the first drawing number
  // of the page's nodes.
  int firstDrawingCounter = 0;
  TextSheet sheet;
  CapturedTextPage textPage;
  std::vector<CapturedPath> paths;
  std::vector<CapturedRegion> regions;
  // Which fills and images paint opaquely (by replay index).
  OpaquePaints opaque;
  // Whether the capture render has pixels to cut image regions from: the
  // capture was asked for a bitmap and the page paints something that can
  // become an image region. The pixels are painted only where they are
  // wanted, from the recording (PaintCaptureArea).
  bool paintsImageRegions = false;
};

// Whether the capture render's pixels will be wanted. Painting a page at the
// capture resolution costs more than all the capturing, and its pixels are
// read only to cut image regions out, so only the areas cut are painted,
// once they are known.
enum class CaptureBitmap {
  None,  // no bitmap: only what the devices capture is wanted
  // Pixels for a page that paints something that can become an image
  // region (an image, an image mask, a shading, a tiled pattern), painted
  // from its recording; none for other pages.
  ForImageRegions,
};

// Captures a loaded page at `resolution` dots per inch (192 for conversion,
// 72 for previews): sets RenderResolution and CaptureSwitch 0, prepares the
// glyph names of the page's fonts, records the page, replays it into the
// text capture (identity, no culling limit) and into the capture render,
// which paints nothing yet; with `bitmap` ForImageRegions
// out.paintsImageRegions tells whether pixels can be cut from the
// recording. What is captured does not depend on `bitmap`. A page captured
// with no bitmap, or whose resources hold no picture
// (PageResourcesHoldPictures), is captured as it is interpreted
// (live_capture.h), with the same result and no recording unless
// out.keepRecording asks for one; RecordPageAgain makes it when its pixels
// are wanted.
// The HiddenGlyphTable and CoveringRectList of the capture state then hold
// this page's notes. Takes the capture lock; the caller holds it too while
// it reads the notes. `out` is a new PageCapture. Content the interpreter
// had to skip (a stream cut off, an unknown operator, a missing resource)
// is counted in out.recording.contentErrors() and the rest is captured.
// False with a message when the page cannot be interpreted or rendered at
// all; `out` then holds nothing usable.
// With `turn` (clockwise degrees: 90, 180 or 270) the page is captured
// turned by it, its bounds those of the turned page (QuarterTurnMatrix):
// everything captured lies in the turned page.
bool CapturePage(fz_context* ctx, fz_page* page, float resolution, CaptureBitmap bitmap,
                 PageCapture& out, std::string& error, int turn = 0);

// Makes capture.recording hold the whole page, as a capture that kept it
// would have: nothing to do when it does (capture.recordingHeld), else the
// page, loaded still, is interpreted again under capture.turn and its nodes
// get the drawing numbers the capture gave them; the drawing counter stays
// where the capture left it. False with a message when the page cannot be
// interpreted; the recording is then empty. Takes the capture lock.
bool RecordPageAgain(fz_context* ctx, fz_page* page, PageCapture& capture, std::string& error);

}  // namespace capture
