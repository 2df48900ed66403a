#pragma once
// The capture of a page as the interpreter paints it: no recording to
// replay. Each device call is stamped as the recording device stamps it
// (drawing number, replay index) and passed at once to the text capture
// and to the graphics capture (without a bitmap), each through its own
// NodeDispatcher, so that each sees exactly what its replay of a recording
// would show it: the same culling (text: none but empty boxes; graphics:
// the page's pixel box), the same published state, the same order.
//
// What a replay judges by a box that is only known later waits: a clip or
// soft mask is narrowed at its pop to what it enclosed, so it and what
// follows it are held (with references to their objects) until its box so
// far shows that neither capture culls it, or until its pop. What is held
// is passed on, in order, as soon as it can be.
//
// The graphics replay of a recording starts from the drawing number the
// text replay published last, which is the page's last; a region captured
// before the graphics capture published a number of its own gets that
// number when the page ends.
#include <mupdf/fitz.h>

#include <string>

#include "capture/devices/page_capture.h"

namespace capture {

// Interprets the page under out.turn and captures its text (into out.sheet
// and out.textPage over out.bounds, with out.fonts) and its graphics (into
// out.paths and out.regions, at the process-wide RenderResolution, without
// a bitmap) and which paints are opaque (out.opaque), as the text replay
// and the capture render of its recording would; out.paintsImageRegions
// tells whether the page paints something that can become an image region
// (PaintsImageRegion). With `keepRecording` out.recording also holds the
// whole recording, else it ends empty. False
// with a message when the page cannot be interpreted or captured. Hold the
// capture lock.
bool CaptureLive(fz_context* ctx, fz_page* page, bool keepRecording, PageCapture& out,
                 std::string& error);

}  // namespace capture
