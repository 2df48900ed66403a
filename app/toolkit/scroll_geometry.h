#pragma once
// The arithmetic of the skinned scroll bar, kept apart from the widget: where
// its arrows, tracks and thumb lie along a bar of a given length, which part
// a point hits, and where a dragged thumb puts the position. The scroll
// information is the classic one: minimum, maximum, page and position, the
// largest position being maximum - page + 1.

namespace toolkit {

// Parts of a bar, numbered as the codes a bar sends when they are pressed.
enum ScrollPart : int {
  kNoPart = -1,
  kLineUp = 0,    // up or left arrow
  kLineDown = 1,  // down or right arrow
  kPageUp = 2,    // track before the thumb
  kPageDown = 3,  // track after the thumb
  kThumb = 5,
};

// The codes a bar sends: the parts above, and the two thumb codes.
enum ScrollCode : int {
  kCodeLineUp = 0,
  kCodeLineDown = 1,
  kCodePageUp = 2,
  kCodePageDown = 3,
  kCodeThumbPosition = 4,  // the thumb was let go at a position
  kCodeThumbTrack = 5,     // the thumb is being dragged to a position
};

struct ScrollInfo {
  int minimum = 0;
  int maximum = 0;
  unsigned page = 0;
  int position = 0;
  int trackPosition = -1;  // -1 when no drag is under way
};

// Shortest thumb when there is room for one, and the length of its end caps.
inline constexpr int kMinimumThumb = 6;
inline constexpr int kThumbCap = 3;

// The parts along a bar `length` pixels long whose cells are `cell` pixels.
struct BarLayout {
  int length = 0;
  int arrow = 0;        // length of each arrow
  int inner = 0;        // length between the arrows
  int thumbStart = 0;
  int thumbLength = 0;  // 0: no thumb
  int range = 0;        // the positions the thumb can take, minus one

  // [start, end) of `part` along the bar; an empty span for kNoPart.
  int Start(ScrollPart part) const;
  int End(ScrollPart part) const;
};

// The layout the bar draws: no thumb when nothing scrolls (range 0) or when
// the track is shorter than the shortest thumb.
BarLayout LayoutBar(const ScrollInfo& info, int length, int cell);

// The layout the hit test and the drag use: the thumb keeps its page share
// (at least the shortest thumb) even when nothing scrolls.
BarLayout LayoutForHitTest(const ScrollInfo& info, int length, int cell);

// The part at `along` pixels from the bar's start; kNoPart before it.
ScrollPart HitTestBar(const ScrollInfo& info, int length, int cell, int along);

// The position of a thumb grabbed at `startPosition` and moved `delta`
// pixels along the bar, kept between the minimum and the largest position.
int DragPosition(const ScrollInfo& info, int length, int cell, int startPosition, int delta);

// The largest position the information allows: maximum - page + 1, never
// below the minimum.
int LargestPosition(const ScrollInfo& info);

}  // namespace toolkit
