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

}  // namespace capture
