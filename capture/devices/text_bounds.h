#pragma once
// The bound of a text object, as the engine gives it, and with it a box that
// holds every glyph's own box: the graphics capture checks each glyph
// against the clip only when the clip may cut into that box.
#include <mupdf/fitz.h>

#include "capture/devices/pixel_cover.h"

namespace capture {

struct TextBounds {
  // What fz_bound_text gives for the text under the matrix: the union of
  // the glyph boxes that have an area, adjusted for the stroke, with a
  // point to spare each way (empty when no glyph has an area).
  fz_rect bound = fz_empty_rect;
  // Every glyph's box under the matrix, those without an area too, with a
  // point to spare each way; infinite when the glyphs' coordinates are too
  // large for that point to cover the rounding of the same boxes computed
  // under another matrix (see GlyphsInside), or when a glyph's box has an
  // edge before its opposite one.
  fz_rect glyphExtent = fz_empty_rect;
};

// The text's bounds under `ctm`; `stroke` may be null (filled text).
TextBounds BoundText(fz_context* ctx, const fz_text* text, const fz_stroke_state* stroke,
                     fz_matrix ctm);

// Whether every glyph box of a text whose glyph extent is `extent` (under
// the same matrix as the glyphs, scaled by at most a few times from the
// matrix the extent was computed under) covers, in whole pixels, only
// pixels of `clip`. The point to spare outweighs the rounding of the glyph
// boxes between the two matrices.
inline bool GlyphsInside(fz_rect extent, fz_irect clip) {
  if (fz_is_infinite_rect(extent) || !fz_is_valid_rect(extent)) return false;
  const fz_irect pixels = PixelsCovering(extent);
  return pixels.x0 >= clip.x0 && pixels.y0 >= clip.y0 && pixels.x1 <= clip.x1 &&
         pixels.y1 <= clip.y1;
}

}  // namespace capture
