#include "capture/devices/page_capture.h"

#include <exception>

#include "capture/devices/capture_state.h"
#include "capture/devices/graphics_capture_device.h"
#include "capture/devices/live_capture.h"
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
    if (bitmap == CaptureBitmap::None) {
      if (!CaptureLive(ctx, page, out.keepRecording, out, error)) return false;
      WarnOfDamage(ctx, out.recording);
      return true;
    }
    if (!RecordPage(ctx, page, out.turn, out.recording, error)) return false;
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

}  // namespace capture
