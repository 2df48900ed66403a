#pragma once
// Scroll bars hold positions up to 32767 only. A page stack taller than
// that is scrolled in units of several pixels: the arithmetic between the
// stack's pixels and a bar's units, kept apart from the widgets.

namespace preview {

inline constexpr int kLargestBarValue = 32767;

// The units of a bar whose range maximum is `maximum` pixels: 1 up to 32767,
// otherwise `maximum` / 32767 rounded up.
int ScrollUnit(int maximum);

// A bar's maximum or position given in pixels, in units of the bar over a
// stack of `stackPixels`: rounded up for a maximum, down for a position
// or a page.
int ScaledMaximum(int maximum);
int ScaledPosition(int pixels, int stackPixels);

// The top pixel of the view for the vertical bar's position `position`
// over a stack `stackPixels` high. When the stack is not a whole number of
// units, one unit less and one pixel less, as the bar's last unit is only
// part of one; never below 0.
int PixelForPosition(int position, int stackPixels);

}  // namespace preview
