#pragma once
// The quarter turn that sets a page's text upright. A table printed turned
// on an upright page (its text running up or down the page) reads as a
// table only once the page is turned so that its text runs left to right:
// the spreadsheet extraction captures such a page turned by this angle.
#include <mupdf/fitz.h>

#include <cmath>

#include "capture/devices/captured_text.h"

namespace capture {

// sin(10 degrees): the largest sideways part of a direction still taken as
// straight up or down.
inline constexpr float kSidewaysLimit = 0.1736f;

// Whether a span advancing along the unit vector `direction` runs straight
// up or down the page, within ten degrees. Inline: the text capture asks it
// of every text object.
inline bool RunsUpOrDown(fz_point direction) {
  return std::fabs(direction.x) < kSidewaysLimit && (direction.y < 0 || direction.y > 0);
}

// The clockwise turn (90 or 270) that makes the text of `text` run left to
// right when more than half of its visible characters (horizontal writing)
// run straight up the page (90) or straight down it (270), within ten
// degrees; 0 otherwise, and for a page without text. A page whose capture
// saw no text running up or down (CapturedTextPage::mayRunUpOrDown unset)
// answers 0 without its spans being read.
int UprightQuarterTurn(const CapturedTextPage& text);

// The matrix that turns the page `bounds` clockwise by `turn` degrees (0,
// 90, 180 or 270) and moves the turned page back to the corner of `bounds`.
// The identity for 0.
fz_matrix QuarterTurnMatrix(fz_rect bounds, int turn);

}  // namespace capture
