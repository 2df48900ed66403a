#pragma once
// The quarter turn that sets a page's text upright. A table printed turned
// on an upright page (its text running up or down the page) reads as a
// table only once the page is turned so that its text runs left to right:
// the spreadsheet extraction captures such a page turned by this angle.
#include <mupdf/fitz.h>

#include "capture/devices/captured_text.h"

namespace capture {

// The clockwise turn (90 or 270) that makes the text of `text` run left to
// right when more than half of its visible characters (horizontal writing)
// run straight up the page (90) or straight down it (270), within ten
// degrees; 0 otherwise, and for a page without text.
int UprightQuarterTurn(const CapturedTextPage& text);

// The matrix that turns the page `bounds` clockwise by `turn` degrees (0,
// 90, 180 or 270) and moves the turned page back to the corner of `bounds`.
// The identity for 0.
fz_matrix QuarterTurnMatrix(fz_rect bounds, int turn);

}  // namespace capture
