// pagedump render FILE PAGE ZOOM OUT.png
//
// Draws the page with the preview's bitmap render at ZOOM dots per inch,
// writes it as a PNG file and prints its size and its first pixel (the
// bitmap runs from the bottom row up, so that is the page's bottom-left
// pixel) as blue, green, red, alpha:
//
//   page 1: 612 x 792 pixels
//   first pixel: 255 255 255 255
#include <mupdf/fitz.h>

#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>

#include "capture/reader/document_reader.h"
#include "capture/reader/engine_context.h"
#include "modes.h"
#include "page_arguments.h"

namespace {

bool ParseZoom(const std::string& text, float& zoom) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), zoom);
  return error == std::errc() && end == text.data() + text.size() && zoom > 0;
}

// Writes the bottom-up BGRA bitmap as a top-down RGBA PNG file.
bool WritePng(const ImageBox& bitmap, const char* path) {
  const int width = static_cast<int>(bitmap.pixelWidth);
  const int height = static_cast<int>(bitmap.pixelHeight);
  const unsigned char* bytes = bitmap.bytes.data();
  fz_context* ctx = NewEngineContext();
  if (ctx == nullptr) return false;
  fz_pixmap* pixmap = nullptr;
  bool written = true;
  fz_var(pixmap);
  fz_try(ctx) {
    pixmap = fz_new_pixmap(ctx, fz_device_rgb(ctx), width, height, nullptr, 1);
    unsigned char* samples = fz_pixmap_samples(ctx, pixmap);
    const std::ptrdiff_t stride = fz_pixmap_stride(ctx, pixmap);
    for (int row = 0; row < height; ++row) {
      const unsigned char* in = bytes + static_cast<std::size_t>(height - 1 - row) * width * 4;
      unsigned char* out = samples + row * stride;
      for (int x = 0; x < width; ++x, in += 4, out += 4) {
        out[0] = in[2];
        out[1] = in[1];
        out[2] = in[0];
        out[3] = in[3];
      }
    }
    fz_save_pixmap_as_png(ctx, pixmap, path);
  }
  fz_always(ctx) { fz_drop_pixmap(ctx, pixmap); }
  fz_catch(ctx) { written = false; }
  fz_drop_context(ctx);
  return written;
}

}  // namespace

int RunRenderMode(const ModeArguments& arguments) {
  PageSelection page;
  float zoom = 0;
  if (arguments.size() != 4 || !ParsePageSelection(arguments[1], page) || page.all ||
      !ParseZoom(arguments[2], zoom)) {
    std::fputs("usage: pagedump render FILE PAGE ZOOM OUT.png\n", stderr);
    return kExitUsage;
  }
  PdfDocumentReader reader(PdfDocumentReader::ConstructWithoutFontTable);
  const int count = reader.OpenDocument(arguments[0], "", "");
  if (count < 0) {
    std::printf("result: %d\n", count);
    return kExitDocumentFailed;
  }
  const std::unique_ptr<ImageBox> bitmap = reader.RenderPageBitmap(page.first, zoom);
  if (!bitmap) {
    std::printf("page %d error: %s\n", page.first, reader.LastError().c_str());
    return kExitSomePagesFailed;
  }
  std::printf("page %d: %.0f x %.0f pixels\n", page.first, bitmap->pixelWidth, bitmap->pixelHeight);
  const unsigned char* first = bitmap->bytes.data();
  std::printf("first pixel: %d %d %d %d\n", first[0], first[1], first[2], first[3]);
  if (!WritePng(*bitmap, arguments[3].c_str())) {
    std::printf("cannot write %s\n", arguments[3].c_str());
    return kExitSomePagesFailed;
  }
  return kExitDone;
}
