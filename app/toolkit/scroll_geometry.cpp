/*
 * Places a skinned bar's arrows, tracks and thumb along its length, finds the part under a pixel
 * offset and turns a thumb drag into a position, all in 64-bit arithmetic. One routine serves both
 * public layouts. The drawing layout drops the thumb when nothing scrolls or the track is too
 * short. The hit-test layout keeps it, and both hit testing and dragging use that one.
 */
#include "app/toolkit/scroll_geometry.h"

#include <algorithm>
#include <cstdint>

namespace toolkit {
namespace {

// The common part of both layouts; `rangeTest` drops the thumb when nothing
// scrolls or the track is too short for the shortest thumb.
BarLayout Layout(const ScrollInfo& info, int length, int cell, bool rangeTest) {
  BarLayout layout;
  layout.length = std::max(length, 0);
  layout.inner = std::max(layout.length - 2 * cell, 0);
  // Example: minimum 0, maximum 99 and page 10 give span 100 and range 90. The 64-bit sum keeps
  // maximum - minimum from overflowing.
  const std::int64_t span = std::int64_t{info.maximum} - info.minimum + 1;
  const std::int64_t range = span - std::int64_t{info.page};
  // A page larger than the span scrolls nothing, like a range of 0.
  layout.range = static_cast<int>(std::clamp<std::int64_t>(range, 0, INT32_MAX));
  // The thumb takes the page's share of the track: a 100-pixel bar with 16-pixel cells has inner
  // 68, and 10 * 68 / 100 = 6, exactly the shortest thumb.
  std::int64_t thumb = span > 0 ? std::int64_t{info.page} * layout.inner / span : 0;
  thumb = std::min<std::int64_t>(thumb, layout.inner);
  if (layout.inner >= kMinimumThumb && (layout.range != 0 || !rangeTest)) {
    thumb = std::max<std::int64_t>(thumb, kMinimumThumb);
  } else if (rangeTest) {
    thumb = 0;
  }
  layout.thumbLength = static_cast<int>(thumb);
  const int empty = layout.inner - layout.thumbLength;
  // When the bar is no longer than two cells, the two arrows split it evenly and no track remains.
  layout.arrow = layout.inner == 0 ? layout.length / 2 : cell;
  if (layout.range == 0) {
    layout.thumbStart = layout.arrow + empty / 2;
  } else {
    const int position = info.trackPosition != -1 ? info.trackPosition : info.position;
    const std::int64_t offset =
        std::clamp<std::int64_t>(std::int64_t{position} - info.minimum, 0, layout.range);
    // Continuing the example, position 45 leaves 62 empty pixels and puts the thumb at 16 + 45 *
    // 62 / 90 = 47.
    layout.thumbStart = layout.arrow + static_cast<int>(offset * empty / layout.range);
  }
  return layout;
}

}  // namespace

int BarLayout::Start(ScrollPart part) const {
  switch (part) {
    case kLineUp: return 0;
    case kPageUp: return arrow;
    case kThumb: return thumbStart;
    case kPageDown: return thumbStart + thumbLength;
    case kLineDown: return length - arrow;
    case kNoPart: break;
  }
  return 0;
}

int BarLayout::End(ScrollPart part) const {
  switch (part) {
    case kLineUp: return arrow;
    case kPageUp: return thumbStart;
    case kThumb: return thumbStart + thumbLength;
    case kPageDown: return length - arrow;
    case kLineDown: return length;
    case kNoPart: break;
  }
  return 0;
}

BarLayout LayoutBar(const ScrollInfo& info, int length, int cell) { return Layout(info, length, cell, true); }

BarLayout LayoutForHitTest(const ScrollInfo& info, int length, int cell) {
  return Layout(info, length, cell, false);
}

ScrollPart HitTestBar(const ScrollInfo& info, int length, int cell, int along) {
  if (along < 0) return kNoPart;
  const BarLayout layout = LayoutForHitTest(info, length, cell);
  if (along < layout.arrow) return kLineUp;
  if (along < layout.thumbStart) return kPageUp;
  if (along < layout.thumbStart + layout.thumbLength) return kThumb;
  if (along < layout.length - layout.arrow) return kPageDown;
  // Anything from the end arrow's start onward, including offsets past the bar's end, hits the end
  // arrow.
  return kLineDown;
}

int LargestPosition(const ScrollInfo& info) {
  // Example: maximum 99 and page 10 give 90; a page wider than the span clamps up to the minimum.
  const std::int64_t largest = std::int64_t{info.maximum} - std::int64_t{info.page} + 1;
  return static_cast<int>(std::clamp<std::int64_t>(largest, info.minimum, INT32_MAX));
}

int DragPosition(const ScrollInfo& info, int length, int cell, int startPosition, int delta) {
  const BarLayout layout = LayoutForHitTest(info, length, cell);
  const int travel = layout.inner - layout.thumbLength;
  // Pixels convert to positions as range over free travel: with 62 free pixels and range 90, a
  // 31-pixel move gives 31 * 90 / 62 = 45. The result truncates toward zero, and with no travel
  // the position stays.
  const std::int64_t moved = travel > 0 ? std::int64_t{delta} * layout.range / travel : 0;
  const std::int64_t position = std::int64_t{startPosition} + moved;
  return static_cast<int>(std::clamp<std::int64_t>(position, info.minimum, LargestPosition(info)));
}

}  // namespace toolkit
