/*
 * Turns a painted colour into the RGB it shows over white, converting through the engine and then
 * compositing each channel with integer steps. LastColourOverWhite remembers the inputs and result
 * of its last conversion, compared bit for bit, and answers a repeat without the engine; it holds
 * a reference to the remembered colour space until the next different one or Release.
 */
#include "capture/devices/colour_over_white.h"

#include <algorithm>
#include <cstring>

namespace capture {
namespace {

// A NaN fails the comparison and becomes 0.
float ClampUnit(float value) { return value >= 0 ? std::min(value, 1.0f) : 0.0f; }

bool SameParams(fz_color_params a, fz_color_params b) {
  return a.ri == b.ri && a.bp == b.bp && a.op == b.op && a.opm == b.opm;
}

}  // namespace

int ChannelOverWhite(float channel, float alpha) {
  const int c = static_cast<int>(255 * ClampUnit(channel));
  const int a = static_cast<int>(255 * ClampUnit(alpha));
  // Example: channel 0.5 and alpha 1 give c = 127, shifted = 32385 >> 8 = 126, result 126; channel
  // 0 and alpha 0.5 give a = 127 and (0 + 128 x 255) / 255 = 128.
  const int shifted = std::min((c * 255) >> 8, 255);
  return (a * shifted + (255 - a) * 255) / 255;
}

void ColourOverWhite(fz_context* ctx, fz_colorspace* colorspace, const float* color, float alpha,
                     fz_color_params params, int rgb[3]) {
  float converted[3] = {0, 0, 0};
  // Without a colour space or components the channels stay 0, which is black.
  if (colorspace != nullptr && color != nullptr)
    fz_convert_color(ctx, colorspace, color, fz_device_rgb(ctx), converted, nullptr, params);
  for (int i = 0; i < 3; ++i) rgb[i] = ChannelOverWhite(converted[i], alpha);
}

void LastColourOverWhite::Convert(fz_context* ctx, fz_colorspace* colorspace, const float* color,
                                  float alpha, fz_color_params params, int rgb[3]) {
  const bool hasColor = colorspace != nullptr && color != nullptr;
  // Clamped so that the comparison and copy below never pass the end of color_.
  const int components =
      hasColor ? std::clamp(fz_colorspace_n(ctx, colorspace), 0, int{FZ_MAX_COLORS}) : 0;
  // Compared bit for bit: a NaN or a negative zero is a colour of its own.
  if (known_ && colorspace == colorspace_ && hasColor == hasColor_ &&
      std::memcmp(&alpha, &alpha_, sizeof alpha) == 0 && SameParams(params, params_) &&
      components == components_ &&
      (components == 0 || std::memcmp(color, color_, sizeof(float) * components) == 0)) {
    std::memcpy(rgb, rgb_, sizeof rgb_);
    return;
  }
  // Converted before anything is remembered, so an engine error leaves the previous conversion
  // intact.
  ColourOverWhite(ctx, colorspace, color, alpha, params, rgb);
  if (colorspace != colorspace_) {
    // Kept before the old one is dropped.
    fz_keep_colorspace(ctx, colorspace);
    fz_drop_colorspace(ctx, colorspace_);
    colorspace_ = colorspace;
  }
  known_ = true;
  hasColor_ = hasColor;
  components_ = components;
  if (components > 0) std::memcpy(color_, color, sizeof(float) * components);
  alpha_ = alpha;
  params_ = params;
  std::memcpy(rgb_, rgb, sizeof rgb_);
}

void LastColourOverWhite::Release(fz_context* ctx) {
  fz_drop_colorspace(ctx, colorspace_);
  colorspace_ = nullptr;
  // The next Convert converts again.
  known_ = false;
}

}  // namespace capture
