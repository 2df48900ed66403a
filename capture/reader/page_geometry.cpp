// PdfDocumentReader::MapToUnrotatedPage: rectangles of the extraction's page
// space brought back to the unrotated page.
#include <mupdf/pdf.h>

#include <algorithm>
#include <cmath>

#include "capture/reader/document_reader.h"

bool PdfDocumentReader::MapToUnrotatedPage(int pageNumber, std::vector<FloatRect>& rects) {
  if (!IsOpen()) return false;
  fz_context* ctx = engine_.context;
  pdf_page* page = nullptr;
  fz_rect box = fz_empty_rect;
  fz_matrix ctm = fz_identity;
  bool loaded = false;
  fz_var(page);
  fz_var(loaded);
  fz_try(ctx) {
    page = pdf_load_page(ctx, engine_.document, pageNumber - 1);
    pdf_page_transform(ctx, page, &box, &ctm);
    loaded = true;
  }
  fz_always(ctx) { fz_drop_page(ctx, page != nullptr ? &page->super : nullptr); }
  fz_catch(ctx) { loaded = false; }
  if (!loaded) return false;
  // The page's space is the PDF space turned by `ctm`; back in PDF space a
  // point is put on the unrotated page with its origin at the top left.
  const fz_matrix back = fz_invert_matrix(ctm);
  for (FloatRect& rect : rects) {
    const fz_rect pdf =
        fz_transform_rect(fz_make_rect(rect.x, rect.y, rect.Right(), rect.Bottom()), back);
    const float x0 = pdf.x0 - box.x0;
    const float x1 = pdf.x1 - box.x0;
    const float top = box.y1 - std::max(pdf.y0, pdf.y1);
    const float bottom = box.y1 - std::min(pdf.y0, pdf.y1);
    rect = FloatRect{std::min(x0, x1), top, std::fabs(x1 - x0), bottom - top};
  }
  return true;
}
