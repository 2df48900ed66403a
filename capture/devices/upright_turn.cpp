#include "capture/devices/upright_turn.h"

#include <cmath>
#include <cstddef>

namespace capture {
namespace {

size_t VisibleCharacters(const CapturedSpan& span) {
  size_t count = 0;
  for (const CapturedChar& c : span.chars()) count += c.unicode != 0x20 ? 1 : 0;
  return count;
}

// The direction a span of horizontal writing runs along the page: 90 when
// straight up (within ten degrees), 270 when straight down, else 0. Vertical
// writing runs down the page with its glyphs upright: turning the page would
// lay them on their side, so it counts as 0.
int RunOf(const CapturedSpan& span) {
  if (!RunsUpOrDown(span.direction())) return 0;
  if (span.style() != nullptr && span.style()->writingMode != 0) return 0;
  return span.direction().y < 0 ? 90 : 270;
}

bool AnySpanRunsUpOrDown(const CapturedTextPage& text) {
  for (const CapturedTextBlock& block : text.blocks) {
    for (const CapturedTextLine& line : block.lines) {
      for (const CapturedSpan& span : line.spans) {
        if (RunOf(span) != 0) return true;
      }
    }
  }
  return false;
}

}  // namespace

int UprightQuarterTurn(const CapturedTextPage& text) {
  // Nearly every page runs left to right throughout: its capture says so,
  // without its spans being read again (they left the cache long ago);
  // else its spans answer it without their characters being read.
  if (!text.mayRunUpOrDown || !AnySpanRunsUpOrDown(text)) return 0;
  size_t all = 0;
  size_t up = 0;
  size_t down = 0;
  for (const CapturedTextBlock& block : text.blocks) {
    for (const CapturedTextLine& line : block.lines) {
      for (const CapturedSpan& span : line.spans) {
        const size_t count = VisibleCharacters(span);
        all += count;
        const int run = RunOf(span);
        if (run == 90) up += count;
        if (run == 270) down += count;
      }
    }
  }
  if (2 * up > all) return 90;
  if (2 * down > all) return 270;
  return 0;
}

fz_matrix QuarterTurnMatrix(fz_rect bounds, int turn) {
  if (turn != 90 && turn != 180 && turn != 270) return fz_identity;
  const fz_matrix rotate = fz_rotate(static_cast<float>(turn));
  const fz_rect turned = fz_transform_rect(bounds, rotate);
  return fz_concat(rotate, fz_translate(bounds.x0 - turned.x0, bounds.y0 - turned.y0));
}

}  // namespace capture
