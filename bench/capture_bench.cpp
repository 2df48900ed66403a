// capture_bench: how the page capture scales with the number of painting
// operations on a page. Builds pages of N and 2N operations in memory,
// captures each a few times at 192 dots per inch and prints the best time
// per capture. Linear work shows as the 2N time staying near twice the N
// time. Three kinds of page:
//   table   filled rectangles in varied and near-white colours, ruled and
//           dashed lines and short texts, in the mix of a dense table;
//   nested  clips nested N deep around one rectangle;
//   spread  N short texts side by side on one baseline, each in a size of
//           its own (words scaled one by one), far beyond the page's width.
//
//   capture_bench [N]        (N defaults to 10000)
#include <mupdf/fitz.h>
#include <mupdf/pdf.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "capture/devices/capture_state.h"
#include "capture/devices/page_capture.h"
#include "capture/reader/engine_context.h"

namespace {

constexpr int kRepeats = 3;

// The content stream of a page with `operations` painting operations laid
// out over a grid of cells.
std::string TableContent(int operations) {
  std::string content = "BT /F1 6 Tf ET\n";
  char line[160];
  for (int i = 0; i < operations; ++i) {
    const int column = i % 50;
    const int row = (i / 50) % 100;
    const double x = 20 + column * 11.4;
    const double y = 770 - row * 7.5;
    switch (i % 5) {
      case 0:  // a coloured cell fill
        std::snprintf(line, sizeof line, "%.2f %.2f %.2f rg %.2f %.2f 10 6 re f\n",
                      (i % 7) / 7.0, (i % 11) / 11.0, (i % 13) / 13.0, x, y);
        break;
      case 1:  // a near-white cell fill, filled and stroked
        std::snprintf(line, sizeof line, "0.995 g 0 G 0.5 w %.2f %.2f 10 6 re B\n", x, y);
        break;
      case 2:  // a rule
        std::snprintf(line, sizeof line, "0 G 0.3 w %.2f %.2f m %.2f %.2f l S\n", x, y, x + 10, y);
        break;
      case 3:  // a dashed rule
        std::snprintf(line, sizeof line, "[2 1] 0 d %.2f %.2f m %.2f %.2f l S [] 0 d\n", x, y + 3,
                      x + 10, y + 3);
        break;
      default:  // a short text
        std::snprintf(line, sizeof line, "0 g BT /F1 5 Tf %.2f %.2f Td (c%d) Tj ET\n", x, y + 1, i);
        break;
    }
    content += line;
  }
  return content;
}

// Clips nested `operations` deep around one filled rectangle.
std::string NestedContent(int operations) {
  std::string content;
  for (int i = 0; i < operations; ++i) content += "q 0 0 612 792 re W n\n";
  content += "0 0 1 rg 100 100 200 50 re f\n";
  for (int i = 0; i < operations; ++i) content += "Q\n";
  return content;
}

// `operations` short texts on one baseline, 20 points apart, each scaled
// to a width of its own.
std::string SpreadContent(int operations) {
  std::string content;
  char line[160];
  for (int i = 0; i < operations; ++i) {
    std::snprintf(line, sizeof line, "BT /F1 10 Tf %.4f Tz %d 700 Td (w) Tj ET\n",
                  100 + i * 0.0001, 20 * i);
    content += line;
  }
  return content;
}

struct PageKind {
  const char* name;
  std::string (*content)(int operations);
};

constexpr PageKind kPageKinds[] = {
    {"table", TableContent},
    {"nested", NestedContent},
    {"spread", SpreadContent},
};

// A new one-page document holding the content; null on failure.
pdf_document* MakeDocument(fz_context* ctx, const std::string& content) {
  pdf_document* doc = nullptr;
  fz_buffer* buffer = nullptr;
  fz_font* font = nullptr;
  fz_var(doc);
  fz_var(buffer);
  fz_var(font);
  fz_try(ctx) {
    doc = pdf_create_document(ctx);
    font = fz_new_base14_font(ctx, "Helvetica");
    pdf_obj* resources = pdf_add_new_dict(ctx, doc, 1);
    pdf_obj* fonts = pdf_dict_put_dict(ctx, resources, PDF_NAME(Font), 1);
    pdf_dict_puts_drop(ctx, fonts, "F1", pdf_add_simple_font(ctx, doc, font, PDF_SIMPLE_ENCODING_LATIN));
    buffer = fz_new_buffer_from_copied_data(ctx, reinterpret_cast<const unsigned char*>(content.data()),
                                            content.size());
    pdf_obj* page = pdf_add_page(ctx, doc, fz_make_rect(0, 0, 612, 792), 0, resources, buffer);
    pdf_insert_page(ctx, doc, -1, page);
    pdf_drop_obj(ctx, page);
    pdf_drop_obj(ctx, resources);
  }
  fz_always(ctx) {
    fz_drop_buffer(ctx, buffer);
    fz_drop_font(ctx, font);
  }
  fz_catch(ctx) {
    std::fprintf(stderr, "cannot build the page: %s\n", fz_caught_message(ctx));
    pdf_drop_document(ctx, doc);
    doc = nullptr;
  }
  return doc;
}

fz_page* LoadFirstPage(fz_context* ctx, pdf_document* doc) {
  fz_page* page = nullptr;
  fz_var(page);
  fz_try(ctx) { page = fz_load_page(ctx, &doc->super, 0); }
  fz_catch(ctx) { page = nullptr; }
  return page;
}

// The best of a few captures of a page with `operations` operations, in
// milliseconds; negative on failure.
double BestCaptureMilliseconds(fz_context* ctx, const PageKind& kind, int operations,
                               size_t& paths) {
  pdf_document* doc = MakeDocument(ctx, kind.content(operations));
  if (doc == nullptr) return -1;
  fz_page* page = LoadFirstPage(ctx, doc);
  double best = -1;
  for (int repeat = 0; page != nullptr && repeat < kRepeats; ++repeat) {
    capture::CaptureLock lock;
    capture::PageCapture result(ctx);
    std::string error;
    const auto start = std::chrono::steady_clock::now();
    const bool captured = capture::CapturePage(ctx, page, 192,
                                               capture::CaptureBitmap::ForImageRegions, result, error);
    const auto stop = std::chrono::steady_clock::now();
    if (!captured) {
      std::fprintf(stderr, "capture failed: %s\n", error.c_str());
      best = -1;
      break;
    }
    paths = result.paths.size();
    const double ms = std::chrono::duration<double, std::milli>(stop - start).count();
    if (best < 0 || ms < best) best = ms;
  }
  fz_drop_page(ctx, page);
  pdf_drop_document(ctx, doc);
  return best;
}

}  // namespace

int main(int argc, char** argv) {
  const int operations = argc > 1 ? std::atoi(argv[1]) : 10000;
  if (operations <= 0) {
    std::fputs("usage: capture_bench [N]\n", stderr);
    return 2;
  }
  fz_context* ctx = NewEngineContext();
  if (ctx == nullptr) return 1;
  fz_register_document_handlers(ctx);
  fz_set_warning_callback(ctx, [](void*, const char*) {}, nullptr);
  int status = 0;
  for (const PageKind& kind : kPageKinds) {
    double previous = 0;
    for (const int count : {operations, 2 * operations}) {
      size_t paths = 0;
      const double ms = BestCaptureMilliseconds(ctx, kind, count, paths);
      if (ms < 0) {
        status = 1;
        break;
      }
      std::printf("%-6s %6d operations: %9.1f ms per capture (%.3f ms per 1000; %zu path records)",
                  kind.name, count, ms, ms * 1000 / count, paths);
      if (previous > 0) std::printf(", %.2f x the time of half as many", ms / previous);
      std::printf("\n");
      previous = ms;
    }
  }
  fz_drop_context(ctx);
  return status;
}
