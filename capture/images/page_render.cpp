/*
 * Bridges the page engine (MuPDF) to plain pixels. It loads and bounds pages, and it picks a
 * resolution under the pixel budget. It renders a page, or a replayed recording of it, into a
 * white pixmap and exposes the pixmap as an RGB bitmap copy or as rows read in place. Each engine
 * call sits in its own fz_try, and its exception becomes a message in the caller's error string. A
 * caller loads a page, bounds it, then renders it with those bounds.
 */
#include "capture/images/page_render.h"

#include <cmath>
#include <cstring>

#include "capture/devices/recording_device.h"
#include "capture/devices/replay.h"

namespace capture {

double PixelCount(fz_irect box) {
  if (fz_is_empty_irect(box)) return 0;
  // Computed in double: a side difference times a side difference can exceed int.
  return (static_cast<double>(box.x1) - box.x0) * (static_cast<double>(box.y1) - box.y0);
}

// Example: a 2000 by 2000 point page at 300 dpi rounds out to 8334 by 8334, about 69.45 million
// pixels. The next try is 300 * sqrt(50 / 69.45) * 0.99, which is about 252, and 7000 by 7000 = 49
// million pixels then fits.
float FittingResolution(fz_rect bounds, float wanted) {
  const double width = static_cast<double>(bounds.x1) - bounds.x0;
  const double height = static_cast<double>(bounds.y1) - bounds.y0;
  if (!(std::isfinite(width) && std::isfinite(height) && width > 0 && height > 0 && wanted > 0))
    return 0;
  float resolution = wanted;
  // Rounding out adds up to a pixel on each side: step down until it fits.
  for (int attempt = 0; attempt < 64; ++attempt) {
    const float scale = resolution / 72;
    // Uses the same transform and rounding as PagePixelBox, so a resolution found here passes that
    // check.
    const fz_irect box = fz_round_rect(fz_transform_rect(bounds, fz_scale(scale, scale)));
    const double pixels = PixelCount(box);
    if (pixels <= kMaxPagePixels) return resolution;
    resolution = static_cast<float>(resolution * std::sqrt(kMaxPagePixels / pixels) * 0.99);
    // A step that underflows to zero or yields NaN gives up.
    if (!(resolution > 0)) return 0;
  }
  return 0;
}

fz_page* LoadEnginePage(fz_context* ctx, fz_document* doc, int pageNumber, std::string& error) {
  fz_page* page = nullptr;
  bool failed = false;
  // The fz_try macros are setjmp-based; fz_var keeps the values set inside the try readable after
  // a catch.
  fz_var(page);
  fz_var(failed);
  // The engine counts pages from 0, callers from 1.
  fz_try(ctx) { page = fz_load_page(ctx, doc, pageNumber - 1); }
  fz_catch(ctx) { failed = true; }
  if (failed) {
    error = "cannot load page " + std::to_string(pageNumber) + ": " + fz_caught_message(ctx);
    return nullptr;
  }
  return page;
}

bool BoundEnginePage(fz_context* ctx, fz_page* page, fz_rect& bounds, std::string& error) {
  bool failed = false;
  fz_var(failed);
  fz_try(ctx) { bounds = fz_bound_page(ctx, page); }
  fz_catch(ctx) { failed = true; }
  if (failed) {
    error = fz_caught_message(ctx);
    return false;
  }
  const float width = bounds.x1 - bounds.x0;
  const float height = bounds.y1 - bounds.y0;
  // The negated test also rejects NaN widths and heights.
  if (!(std::isfinite(width) && std::isfinite(height) && width > 0 && height > 0)) {
    error = "the page has no area";
    return false;
  }
  return true;
}

namespace {

// The pixel box of the page under the matrix; false with a message when it
// has no pixels or too many.
bool PagePixelBox(fz_rect bounds, fz_matrix matrix, fz_irect& box, std::string& error) {
  box = fz_round_rect(fz_transform_rect(bounds, matrix));
  const double pixels = PixelCount(box);
  if (pixels <= 0) {
    error = "the page has no pixels at this resolution";
    return false;
  }
  if (pixels > kMaxPagePixels) {
    error = "the page is too large to render at this resolution";
    return false;
  }
  return true;
}

// Hands each device call of the page's interpretation to the draw device as
// a replay would: the interpretation runs under the page's limits
// (RunPageInto), so that a page that paints without end is drawn as far as
// it was read.
class DrawingSink : public NodeSink {
 public:
  // The dispatcher gets the identity matrix while RunPageInto gets the page matrix.
  DrawingSink(fz_device* dev, fz_irect box) : dispatcher_(dev, fz_identity, box, 0) {}
  void Take(fz_context* ctx, RecordedNode& node) override { dispatcher_.Dispatch(ctx, node); }

 private:
  NodeDispatcher dispatcher_;
};

// Either the page or its recording drawn into a new white pixmap over `box`.
fz_pixmap* DrawIntoNewPixmap(fz_context* ctx, fz_page* page, const RecordedPage* recording,
                             fz_irect box, fz_matrix matrix, fz_colorspace* colorspace,
                             std::string& error) {
  fz_pixmap* pixmap = nullptr;
  fz_device* dev = nullptr;
  bool failed = false;
  fz_var(pixmap);
  fz_var(dev);
  fz_var(failed);
  fz_try(ctx) {
    // The last argument asks for an alpha channel; clearing every byte to 255 makes the pixmap
    // opaque white before anything is drawn.
    pixmap = fz_new_pixmap_with_bbox(ctx, colorspace, box, nullptr, 1);
    fz_clear_pixmap_with_value(ctx, pixmap, 255);
    dev = fz_new_draw_device(ctx, fz_identity, pixmap);
    if (recording != nullptr) ReplayRecordedPage(ctx, *recording, dev, matrix, box);
  }
  fz_catch(ctx) {
    failed = true;
    error = fz_caught_message(ctx);
  }
  // Runs outside fz_try, so the sink, which has a destructor, is never jumped over. RunPageInto
  // reports its own failure through its return value and the error string. Its count of content
  // errors is not used here.
  if (!failed && recording == nullptr) {
    DrawingSink sink(dev, box);
    int contentErrors = 0;
    failed = !RunPageInto(ctx, page, matrix, sink, contentErrors, error);
  }
  fz_try(ctx) {
    // The device is closed only after a successful draw, but it is dropped in every case.
    if (!failed) fz_close_device(ctx, dev);
  }
  fz_always(ctx) { fz_drop_device(ctx, dev); }
  fz_catch(ctx) {
    failed = true;
    error = fz_caught_message(ctx);
  }
  if (failed) {
    // Any failure along the way releases the half-drawn pixmap, so the caller receives either a
    // full render or null.
    fz_drop_pixmap(ctx, pixmap);
    return nullptr;
  }
  return pixmap;
}

}  // namespace

fz_pixmap* RenderPagePixmap(fz_context* ctx, fz_page* page, fz_rect bounds, fz_matrix matrix,
                            fz_colorspace* colorspace, std::string& error) {
  fz_irect box;
  if (!PagePixelBox(bounds, matrix, box, error)) return nullptr;
  return DrawIntoNewPixmap(ctx, page, nullptr, box, matrix, colorspace, error);
}

fz_pixmap* RenderRecordingPixmap(fz_context* ctx, const RecordedPage& recording, fz_rect bounds,
                                 float resolution, std::string& error) {
  // Points to pixels: 72 points an inch, so 144 dpi scales by 2.
  const float scale = resolution / 72;
  const fz_matrix matrix = fz_scale(scale, scale);
  fz_irect box;
  if (!PagePixelBox(bounds, matrix, box, error)) return nullptr;
  return DrawIntoNewPixmap(ctx, nullptr, &recording, box, matrix, fz_device_rgb(ctx), error);
}

ImageBox RgbBitmapFromPixmap(fz_context* ctx, fz_pixmap* pixmap) {
  const int width = fz_pixmap_width(ctx, pixmap);
  const int height = fz_pixmap_height(ctx, pixmap);
  const int components = fz_pixmap_components(ctx, pixmap);
  const std::ptrdiff_t stride = fz_pixmap_stride(ctx, pixmap);
  const unsigned char* samples = fz_pixmap_samples(ctx, pixmap);
  ImageBox bitmap;
  bitmap.bytes.resize(static_cast<std::size_t>(width) * height * 3);
  unsigned char* out = bitmap.bytes.data();
  for (int y = 0; y < height; ++y) {
    // Keeps the pixmap's stride and drops components after the third, e.g. the alpha byte of a
    // 4-component pixmap.
    const unsigned char* in = samples + y * stride;
    for (int x = 0; x < width; ++x, in += components, out += 3) std::memcpy(out, in, 3);
  }
  bitmap.pixelWidth = static_cast<float>(width);
  bitmap.pixelHeight = static_cast<float>(height);
  bitmap.box.width = static_cast<float>(width);
  bitmap.box.height = static_cast<float>(height);
  return bitmap;
}

PixelRows PixelRowsOf(fz_context* ctx, fz_pixmap* pixmap) {
  // Only the first five fields are set; left, top and the painted size keep their defaults, so the
  // whole pixmap counts as painted.
  PixelRows pixels;
  pixels.samples = fz_pixmap_samples(ctx, pixmap);
  pixels.stride = fz_pixmap_stride(ctx, pixmap);
  pixels.components = fz_pixmap_components(ctx, pixmap);
  pixels.width = fz_pixmap_width(ctx, pixmap);
  pixels.height = fz_pixmap_height(ctx, pixmap);
  return pixels;
}

}  // namespace capture
