#include "capture/devices/page_capture.h"

#include <exception>

#include "capture/devices/capture_state.h"
#include "capture/devices/graphics_capture_device.h"
#include "capture/devices/live_capture.h"
#include "capture/devices/resource_walk.h"
#include "capture/devices/text_block_finder.h"
#include "capture/devices/text_capture_device.h"
#include "capture/devices/upright_turn.h"

namespace capture {
namespace {

bool BoundPage(fz_context* ctx, fz_page* page, fz_rect& bounds, std::string& error) {
  bool failed = false;
  fz_var(failed);
  fz_try(ctx) { bounds = fz_bound_page(ctx, page); }
  fz_catch(ctx) { failed = true; }
  if (failed) error = fz_caught_message(ctx);
  return !failed;
}

// Damaged content (a stream cut off, an unknown operator, a missing
// resource) was skipped by the interpreter, which went on with the rest:
// the page keeps what could be read, as a viewer shows it.
void WarnOfDamage(fz_context* ctx, const RecordedPage& recording) {
  if (recording.contentErrors() > 0)
    fz_warn(ctx, "the page's content is damaged: %d parts could not be read",
            recording.contentErrors());
}

}  // namespace

PageCapture::~PageCapture() { TextBlockFinder::GiveBackBlocks(textPage.blocks); }

bool CapturePage(fz_context* ctx, fz_page* page, float resolution, CaptureBitmap bitmap,
                 PageCapture& out, std::string& error, int turn) {
  CaptureLock lock;
  CaptureState& state = GlobalCaptureState();
  try {
    state.RenderResolution = resolution;
    state.CaptureSwitch = 0;
    if (!BoundPage(ctx, page, out.bounds, error)) return false;
    out.turn = QuarterTurnMatrix(out.bounds, turn);
    out.bounds = fz_transform_rect(out.bounds, out.turn);
    PreparePageFonts(ctx, page, out.fonts, out.previousFonts);
    out.firstDrawingCounter = state.DrawingCounter;
    // Pixels are painted from the recording once the page's image boxes
    // are known. A page whose resources hold a picture keeps its recording
    // and is captured from replays of it. Any other page is captured as it
    // is interpreted and keeps none: its text and paths leave the cache
    // once captured rather than wait for the replays. Should such a page
    // paint an image written inline in its content, the recording is made
    // when its pixels are wanted (RecordPageAgain).
    const bool forPixels = bitmap != CaptureBitmap::None;
    if (!forPixels || !PageResourcesHoldPictures(ctx, page)) {
      if (!CaptureLive(ctx, page, out.keepRecording, out, error)) return false;
      WarnOfDamage(ctx, out.recording);
      out.recordingHeld = out.keepRecording;
      if (!forPixels) out.paintsImageRegions = false;
      return true;
    }
    if (!RecordPage(ctx, page, out.turn, out.recording, error)) return false;
    out.recordingHeld = true;
    WarnOfDamage(ctx, out.recording);
    out.opaque = OpaquePaints(ctx, out.recording);
    if (!CaptureText(ctx, out.recording, out.bounds, &out.fonts, out.sheet, out.textPage, error))
      return false;
    out.paintsImageRegions = PaintsImageRegions(out.recording);
    return CaptureGraphics(ctx, out.recording, out.bounds, out.paths, out.regions, nullptr, error);
  } catch (const std::exception&) {
    error = "out of memory while capturing the page";
    return false;
  }
}

bool RecordPageAgain(fz_context* ctx, fz_page* page, PageCapture& capture, std::string& error) {
  if (capture.recordingHeld) return true;
  CaptureLock lock;
  CaptureState& state = GlobalCaptureState();
  // The nodes get the drawing numbers the capture gave them; the pages
  // after this one go on from where the capture left the counter.
  const int counterAfterCapture = state.DrawingCounter;
  state.DrawingCounter = capture.firstDrawingCounter;
  bool recorded = false;
  try {
    recorded = RecordPage(ctx, page, capture.turn, capture.recording, error);
  } catch (const std::exception&) {
    error = "out of memory while recording the page";
  }
  state.DrawingCounter = counterAfterCapture;
  capture.recordingHeld = recorded;
  return recorded;
}

}  // namespace capture
