#include "capture/devices/colour_over_white.h"

#include <algorithm>

namespace capture {
namespace {

float ClampUnit(float value) { return value >= 0 ? std::min(value, 1.0f) : 0.0f; }

}  // namespace

int ChannelOverWhite(float channel, float alpha) {
  const int c = static_cast<int>(255 * ClampUnit(channel));
  const int a = static_cast<int>(255 * ClampUnit(alpha));
  const int shifted = std::min((c * 255) >> 8, 255);
  return (a * shifted + (255 - a) * 255) / 255;
}

void ColourOverWhite(fz_context* ctx, fz_colorspace* colorspace, const float* color, float alpha,
                     fz_color_params params, int rgb[3]) {
  float converted[3] = {0, 0, 0};
  if (colorspace != nullptr && color != nullptr)
    fz_convert_color(ctx, colorspace, color, fz_device_rgb(ctx), converted, nullptr, params);
  for (int i = 0; i < 3; ++i) rgb[i] = ChannelOverWhite(converted[i], alpha);
}

}  // namespace capture
