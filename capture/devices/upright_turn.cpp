#include "capture/devices/upright_turn.h"

#include <cmath>
#include <cstddef>

namespace capture {
namespace {

// sin(10 degrees): the largest sideways part of a direction still taken as
// straight up or down.
constexpr float kSidewaysLimit = 0.1736f;

size_t VisibleCharacters(const CapturedSpan& span) {
  size_t count = 0;
  for (const CapturedChar& c : span.chars) count += c.unicode != 0x20 ? 1 : 0;
  return count;
}

}  // namespace

int UprightQuarterTurn(const CapturedTextPage& text) {
  size_t all = 0;
  size_t up = 0;
  size_t down = 0;
  for (const CapturedTextBlock& block : text.blocks) {
    for (const CapturedTextLine& line : block.lines) {
      for (const CapturedSpan& span : line.spans) {
        const size_t count = VisibleCharacters(span);
        all += count;
        // Vertical writing runs down the page with its glyphs upright:
        // turning the page would lay them on their side.
        if (span.style != nullptr && span.style->writingMode != 0) continue;
        if (!(std::fabs(span.direction.x) < kSidewaysLimit)) continue;
        if (span.direction.y < 0) up += count;
        if (span.direction.y > 0) down += count;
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
