#pragma once
// The process-wide capture state shared by the recording device, the replay
// and the capture devices, and the one capture lock that guards it.
//
// Every public entry point that records or replays a page (page extraction,
// preview extraction, preview render, page-image render, table detection)
// holds a CaptureLock for its whole run, whichever thread calls it. Nothing
// in this state has a lock of its own.
#include <mupdf/fitz.h>

#include <atomic>
#include <mutex>
#include <vector>

#include "capture/devices/covering_rects.h"
#include "capture/devices/glyph_clip_notes.h"
#include "capture/devices/page_budget.h"

namespace capture {

// What one interpretation of a page may do before it is cut short: its
// budget, and a cancel that must end it in the middle.
struct PaintingLimits : PageBudget {
  // When set and true, the interpretation ends at its next device call or
  // within a few milliseconds; not owned.
  const std::atomic<bool>* cancel = nullptr;
};

// Why an interpretation of a page ended early, keeping what it captured up
// to there.
enum class PageCut : unsigned char { None, TooManyOperations, Cancelled };

struct CaptureState {
  // Paint-order number of the next stamped painting operation. Never reset;
  // numbers grow across pages and documents for the life of the process.
  int DrawingCounter = 0;
  // The drawing number of the last stamped node the replay dispatched.
  // Not reset between replays: unstamped nodes (text, clips, image masks)
  // are captured under the number of the stamped node before them.
  int CurrentDrawingNumber = 0;
  // The replay index of the node being dispatched (1-based, fixed per node
  // at record time, so every replay of one recording agrees on it).
  int ReplayIndex = 0;
  // 1 while an ignore_text node (invisible text) is dispatched, else 0.
  int IgnoreTextFlag = 0;
  // While a filled or stroked text node is dispatched: its glyph extent
  // (every glyph's box with a point to spare) under the replay's matrix;
  // infinite while any other node is dispatched.
  fz_rect DispatchedGlyphExtent = fz_infinite_rect;

  // Dots per inch of the current render into the drawing device; the
  // capture devices convert device pixels to points by 72 / RenderResolution.
  float RenderResolution = 192;
  // 0 (or below): the capture draw device records paths, regions and
  // clipped glyphs and paints no glyphs; above 0: it only paints.
  int CaptureSwitch = 0;
  // Per document: whether the hexadecimal glyph-name reading was decided,
  // and the decision. Reset by ResetGlyphNameGuessing when a document opens.
  int GuessDecided = 0;
  int HexGlyphNames = 0;

  // The limits of every interpretation of a page (set by the reader for
  // each extraction and render), and the worst cut one of them met since
  // the reader last cleared it.
  PaintingLimits Limits;
  PageCut Cut = PageCut::None;

  // Glyphs that the clip cut noticeably during the last capture render.
  HiddenGlyphTable hiddenGlyphs;
  // Boxes of what the capture render painted so far (kept fills, strokes,
  // regions); a near-white fill is kept only when it covers one of them.
  CoveringRectList coveringRects;
};

// The one process-wide state. Read and write it only while holding a
// CaptureLock. Inline: the devices reach it on every device call.
inline CaptureState& GlobalCaptureState() {
  static CaptureState state;
  return state;
}

// The capture lock. Recursive, so that an entry point running inside
// another (a page-image render inside an extraction) shares the hold.
std::recursive_mutex& CaptureMutex();

// Holds the capture lock for its lifetime.
class CaptureLock {
 public:
  CaptureLock() : hold_(CaptureMutex()) {}
  CaptureLock(const CaptureLock&) = delete;
  CaptureLock& operator=(const CaptureLock&) = delete;

 private:
  std::unique_lock<std::recursive_mutex> hold_;
};

// Called when a document is opened: the new document decides afresh whether
// its glyph names are hexadecimal. Takes the capture lock.
void ResetGlyphNameGuessing();

}  // namespace capture
