#pragma once
// capture/images: pictures of pages. Plain renders of a page or of its
// recording into pixmaps (this header), cut-outs of rendered bitmaps into
// image boxes (image_cutouts.h) and baseline JPEG encoding (jpeg_writer.h).
//
// Plain renders of a page (everything painted, nothing captured) and the
// engine steps the extraction and the renders share. Every function here
// catches the engine's errors and reports them as a result.
#include <mupdf/fitz.h>

#include <string>

#include "capture/devices/recording_device.h"
#include "capture/images/image_cutouts.h"
#include "model/graphic_records.h"

namespace capture {

// The largest picture any render of a page makes, in pixels (200 MB as
// RGBA). A page whose MediaBox or UserUnit asks for more is captured at a
// lower resolution, and its bitmaps and page images fail.
inline constexpr double kMaxPagePixels = 50e6;

// The number of pixels of a box (0 for an empty one).
double PixelCount(fz_irect box);

// The highest resolution up to `wanted` dots per inch at which the page's
// bounds fit in kMaxPagePixels; 0 for bounds that are empty or not finite.
float FittingResolution(fz_rect bounds, float wanted);

// Loads page `pageNumber` (1-based); null with the engine's message when it
// cannot be loaded.
fz_page* LoadEnginePage(fz_context* ctx, fz_document* doc, int pageNumber, std::string& error);

// The page's bounds (rotation applied); false with a message when the
// engine fails or the bounds are empty or not finite.
bool BoundEnginePage(fz_context* ctx, fz_page* page, fz_rect& bounds, std::string& error);

// A new pixmap of `colorspace` with alpha over the page's bounds under
// `matrix`, rounded out to whole pixels, every byte 255 (opaque white), with
// the page drawn into it. Null with a message when the box is empty or
// larger than kMaxPagePixels, or the engine fails.
fz_pixmap* RenderPagePixmap(fz_context* ctx, fz_page* page, fz_rect bounds, fz_matrix matrix,
                            fz_colorspace* colorspace, std::string& error);

// As RenderPagePixmap, from a recording of the page replayed into an RGB
// pixmap at `resolution` dots per inch (no rotation).
fz_pixmap* RenderRecordingPixmap(fz_context* ctx, const RecordedPage& recording, fz_rect bounds,
                                 float resolution, std::string& error);

// An RGB bitmap of the pixmap (its first three components a pixel, rows in
// the pixmap's order): bytes w x h x 3, pixel width and box width w, pixel
// height and box height h. Throws std::bad_alloc.
ImageBox RgbBitmapFromPixmap(fz_context* ctx, fz_pixmap* pixmap);

// The pixmap's pixels where they lie, for cutting rectangles out of it
// without a copy of the whole; valid while the pixmap lives.
PixelRows PixelRowsOf(fz_context* ctx, fz_pixmap* pixmap);

}  // namespace capture
