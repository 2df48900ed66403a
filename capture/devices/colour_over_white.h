#pragma once
// A painted colour as it shows over a white page, per channel 0 to 255:
// c = integer part of 255 x channel, a = integer part of 255 x alpha,
// c' = (c x 255) >> 8 (so 255 becomes 254), and the result is
// (a x c' + (255 - a) x 255) / 255 in integers. Opaque white gives 254,
// opaque black 0, fully transparent 255.
#include <mupdf/fitz.h>

namespace capture {

// Channels and alpha outside 0 to 1 (or not numbers) are clamped first.
int ChannelOverWhite(float channel, float alpha);

// Converts the colour to RGB and applies ChannelOverWhite to each channel.
// A missing colour space counts as black. Engine errors pass to the caller.
void ColourOverWhite(fz_context* ctx, fz_colorspace* colorspace, const float* color, float alpha,
                     fz_color_params params, int rgb[3]);

// ColourOverWhite for a device whose paintings mostly repeat the colour
// before them (a page's text): the same colour space, components, alpha and
// parameters as the last conversion give its channels again without the
// engine's conversion. The colour space is kept with a reference, so that
// no other can be made at its address while it is remembered.
class LastColourOverWhite {
 public:
  LastColourOverWhite() = default;
  LastColourOverWhite(const LastColourOverWhite&) = delete;
  LastColourOverWhite& operator=(const LastColourOverWhite&) = delete;

  // What ColourOverWhite gives. Engine errors pass to the caller.
  void Convert(fz_context* ctx, fz_colorspace* colorspace, const float* color, float alpha,
               fz_color_params params, int rgb[3]);
  // Drops the reference to the colour space; call before the owner goes.
  void Release(fz_context* ctx);

 private:
  bool known_ = false;
  fz_colorspace* colorspace_ = nullptr;
  bool hasColor_ = false;
  int components_ = 0;
  float color_[FZ_MAX_COLORS] = {};
  float alpha_ = 0;
  fz_color_params params_ = fz_default_color_params;
  int rgb_[3] = {};
};

}  // namespace capture
