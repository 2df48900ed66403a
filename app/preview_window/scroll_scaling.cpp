/*
 * Maps stack pixels to scroll-bar units and back, so stacks over 32767 pixels fit a bar's range.
 */
#include "app/preview_window/scroll_scaling.h"

#include <algorithm>

namespace preview {

int ScrollUnit(int maximum) {
  if (maximum <= kLargestBarValue) return 1;
  // Example: 70000 gives 3.
  return maximum / kLargestBarValue + (maximum % kLargestBarValue != 0 ? 1 : 0);
}

int ScaledMaximum(int maximum) {
  const int unit = ScrollUnit(maximum);
  return maximum / unit + (maximum % unit != 0 ? 1 : 0);
}

int ScaledPosition(int pixels, int stackPixels) { return pixels / ScrollUnit(stackPixels); }

int PixelForPosition(int position, int stackPixels) {
  const int unit = ScrollUnit(stackPixels);
  if (unit == 1) return std::max(0, position);
  const bool partUnit = stackPixels % unit != 0;
  // Example: stack 70000, unit 3, position 100 gives 296.
  return std::max(0, partUnit ? (position - 1) * unit - 1 : position * unit);
}

}  // namespace preview
