// PdfDocumentReader::RenderPageToTempJpeg: a page rendered into a JPEG file
// for the OCR engine and for page-image output. A plain draw device paints
// everything into a pixmap of its own, under the capture lock like every
// render (render_preview_bitmap.cpp says why).
#include <mupdf/pdf.h>

#include <system_error>
#include <utility>

#include "capture/devices/capture_state.h"
#include "capture/devices/path_records.h"
#include "capture/images/image_cutouts.h"
#include "capture/images/jpeg_writer.h"
#include "capture/images/page_render.h"
#include "capture/reader/document_reader.h"
#include "model/table_region.h"
#include "platform/temp_folder.h"

namespace {

// Cuts each user image area of the page out of the picture into a new image
// box of the page (drawing numbers 0, 1, ...), then blacks the areas out so
// that recognition does not read them.
void CutOutUserImageAreas(nsPDFData::CTextPage& page, ImageBox& bitmap, int rotation,
                          float resolution, fz_rect bounds) {
  // With a quarter turn the page's width and height swap, so a 612 by 792 point page is handled as
  // 792 by 612 when each area is turned with it.
  float width = bounds.x1 - bounds.x0;
  float height = bounds.y1 - bounds.y0;
  if (rotation == 90 || rotation == 270) std::swap(width, height);
  int k = 0;
  for (const TableRegion* area : page.userImageAreas) {
    const RotatedRect r = RotateRectInPage(area->rect, rotation, width, height);
    // Each area's position and size are passed through TruncateToInt, so the image box and its
    // cut-out lie on whole values.
    const FloatRect truncated{static_cast<float>(capture::TruncateToInt(r.left)),
                              static_cast<float>(capture::TruncateToInt(r.top)),
                              static_cast<float>(capture::TruncateToInt(r.right - r.left)),
                              static_cast<float>(capture::TruncateToInt(r.bottom - r.top))};
    auto box = std::make_unique<ImageBox>();
    box->box = truncated;
    // The numbers start at 0 on each call, in the order of the page's user image areas.
    box->drawingNumber = k++;
    CutImageRegion(*box, {}, bitmap, resolution);
    // The box is set again after the cut, so the stored image box holds the truncated area
    // whatever CutImageRegion does with it.
    box->box = truncated;
    page.imageBoxes.push_back(std::move(box));
  }
  // Converts points to pixels: at 300 dpi, s is about 4.17, so a 72-point edge spans 300 pixels.
  const float s = resolution / 72;
  // Blacking out starts only after every area is cut, so overlapping areas are still cut from the
  // untouched picture.
  for (const TableRegion* area : page.userImageAreas) {
    const RotatedRect r = RotateRectInPage(area->rect, rotation, width, height);
    BlackOutRect(bitmap, RotatedRect{r.left * s, r.top * s, r.right * s, r.bottom * s});
  }
}

}  // namespace

std::filesystem::path PdfDocumentReader::RenderPageToTempJpeg(int pageNumber, int resolution,
                                                              int& pixelWidth, int& pixelHeight,
                                                              nsPDFData::CTextPage* page,
                                                              int statedDensity) {
  // The lock is held for the whole call, file writing included, so no other page is drawn
  // meanwhile.
  capture::CaptureLock lock;
  lastError_.clear();
  BeginPageWork();
  // The sizes are zeroed first, so every failure path returns them as 0.
  pixelWidth = 0;
  pixelHeight = 0;
  if (!IsOpen()) {
    lastError_ = "no document is open";
    return {};
  }
  const int rotation = pageImage_ ? pageImage_->rotation : 0;
  fz_context* ctx = engine_.context;
  fz_page* enginePage =
      capture::LoadEnginePage(ctx, &engine_.document->super, pageNumber, lastError_);
  if (enginePage == nullptr) return {};
  fz_pixmap* pixmap = nullptr;
  fz_rect bounds;
  if (capture::BoundEnginePage(ctx, enginePage, bounds, lastError_)) {
    // At 150 dpi the zoom is 150/72, so a 612-point-wide page becomes 1275 pixels wide; the turn
    // is applied after the scaling.
    const float zoom = static_cast<float>(resolution) / 72;
    const fz_matrix matrix = fz_concat(fz_scale(zoom, zoom), fz_rotate(static_cast<float>(rotation)));
    pixmap = capture::RenderPagePixmap(ctx, enginePage, bounds, matrix, fz_device_rgb(ctx),
                                       lastError_);
  }
  // The page is dropped as soon as the pixmap exists or has failed; nothing below reads it.
  fz_drop_page(ctx, enginePage);
  if (pixmap == nullptr) return {};

  std::filesystem::path path;
  try {
    ImageBox bitmap = capture::RgbBitmapFromPixmap(ctx, pixmap);
    // The pixmap is freed right after the copy and nulled, so the final drop, reached also when
    // the copy throws, does not free it a second time.
    fz_drop_pixmap(ctx, pixmap);
    pixmap = nullptr;
    pixelWidth = static_cast<int>(bitmap.pixelWidth);
    pixelHeight = static_cast<int>(bitmap.pixelHeight);
    // Areas are cut only when a page model is given and it has user image areas.
    if (page != nullptr && !page->userImageAreas.empty())
      CutOutUserImageAreas(*page, bitmap, rotation, static_cast<float>(resolution), bounds);
    const std::optional<std::filesystem::path> folder = TemporaryFolder();
    std::optional<std::filesystem::path> file;
    if (folder) file = platform::MakeTempFile(*folder, "cpc", ".jpg");
    if (!file) {
      lastError_ = "cannot make a temporary file for the page image";
    } else if (!WritePixmapJpeg(*file, bitmap, statedDensity)) {
      lastError_ = "cannot write the page image";
      std::error_code ignored;
      // A file that could not be written is removed; an error from the removal is ignored.
      std::filesystem::remove(*file, ignored);
    } else {
      path = *file;
    }
  } catch (const std::bad_alloc&) {
    lastError_ = "out of memory while writing the page image";
    // After running out of memory the path is emptied, so the caller sees a failure even if the
    // file was already written.
    path.clear();
  }
  fz_drop_pixmap(ctx, pixmap);
  // An empty path means failure, and lastError_ says why.
  return path;
}
