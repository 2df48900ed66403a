#pragma once
// A text listing of what the capture saw on a page: the recorded nodes
// with their drawing numbers and replay indexes, the styles, the captured
// blocks, lines, spans and characters, the paths and segments, the regions
// and the hidden-glyph notes. The developer tool prints it and the tests
// compare it.
//
// Drawing numbers are listed relative to the first number of the page's
// recording (the process-wide counter never restarts), so the same page
// gives the same listing however often it is captured; a number from
// outside the recording shows as "-". Numbers are written without the
// locale, coordinates with two decimals; a box enclosing nothing shows as
// "empty".
#include <string>

#include "capture/devices/page_capture.h"

namespace capture {

// `pageNumber` is 1-based. Read while holding the capture lock (the
// hidden-glyph notes are in the capture state).
std::string DumpPageCapture(const PageCapture& capture, int pageNumber);

}  // namespace capture
