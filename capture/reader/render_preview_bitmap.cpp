// PdfDocumentReader::RenderPageBitmap: the preview's picture of a page.
#include <mupdf/pdf.h>

#include <cmath>
#include <cstring>

#include "capture/devices/capture_state.h"
#include "capture/images/page_render.h"
#include "capture/reader/document_reader.h"

// Draws into a pixmap of its own with a plain draw device, under the
// capture lock all the same: the engine keeps some state for the whole
// process (the JPEG 2000 and shaping libraries reach the engine context of
// the call through one global), so no two pages are drawn at once.
std::unique_ptr<ImageBox> PdfDocumentReader::RenderPageBitmap(int pageNumber, float zoom) {
  capture::CaptureLock lock;
  lastError_.clear();
  BeginPageWork();
  if (!IsOpen()) {
    lastError_ = "no document is open";
    return nullptr;
  }
  if (!(std::isfinite(zoom) && zoom > 0)) {
    lastError_ = "the zoom is not a positive number";
    return nullptr;
  }
  fz_context* ctx = engine_.context;
  fz_page* page = capture::LoadEnginePage(ctx, &engine_.document->super, pageNumber, lastError_);
  if (page == nullptr) return nullptr;
  fz_pixmap* pixmap = nullptr;
  fz_rect bounds;
  if (capture::BoundEnginePage(ctx, page, bounds, lastError_)) {
    const float scale = zoom / 72;
    pixmap = capture::RenderPagePixmap(ctx, page, bounds, fz_scale(scale, scale),
                                       fz_device_bgr(ctx), lastError_);
  }
  fz_drop_page(ctx, page);
  if (pixmap == nullptr) return nullptr;

  std::unique_ptr<ImageBox> bitmap;
  try {
    const int width = fz_pixmap_width(ctx, pixmap);
    const int height = fz_pixmap_height(ctx, pixmap);
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    const std::ptrdiff_t stride = fz_pixmap_stride(ctx, pixmap);
    const unsigned char* samples = fz_pixmap_samples(ctx, pixmap);
    bitmap = std::make_unique<ImageBox>();
    bitmap->pixelWidth = static_cast<float>(width);
    bitmap->pixelHeight = static_cast<float>(height);
    bitmap->bytes.resize(rowBytes * height);
    for (int row = 0; row < height; ++row) {
      std::memcpy(bitmap->bytes.data() + row * rowBytes, samples + (height - 1 - row) * stride,
                  rowBytes);
    }
  } catch (const std::bad_alloc&) {
    bitmap.reset();
    lastError_ = "out of memory while copying the page bitmap";
  }
  fz_drop_pixmap(ctx, pixmap);
  return bitmap;
}
