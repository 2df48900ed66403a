// pagedump capture FILE PAGE|all [PASSWORD]
//
// Records and captures one page (or every page) at 192 dots per inch, as a
// conversion does, and prints what the capture saw (listing/capture_listing.h):
//
//   page 1 bounds 0.00 0.00 612.00 792.00
//   nodes 3 content-errors 0
//     1 fill_path draw 0 box 100.00 142.00 300.00 192.00
//   ...
//
// A page that cannot be captured prints "page N error: <message>" and the
// tool exits with 3 after the other pages.
#include <mupdf/fitz.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "capture/devices/capture_state.h"
#include "capture/devices/page_capture.h"
#include "capture/reader/engine_document.h"
#include "modes.h"
#include "page_arguments.h"
#include "tools/pagedump/listing/capture_listing.h"

namespace {

constexpr float kConversionResolution = 192;

fz_page* LoadPage(fz_context* ctx, pdf_document* document, int index, std::string& error) {
  fz_page* page = nullptr;
  fz_var(page);
  fz_try(ctx) { page = fz_load_page(ctx, reinterpret_cast<fz_document*>(document), index); }
  fz_catch(ctx) {
    page = nullptr;
    error = fz_caught_message(ctx);
  }
  return page;
}

// Prints the page's capture; false when it could not be captured.
bool DumpPage(fz_context* ctx, pdf_document* document, int pageNumber) {
  std::string error;
  fz_page* page = LoadPage(ctx, document, pageNumber - 1, error);
  bool captured = false;
  if (page != nullptr) {
    capture::CaptureLock lock;
    capture::PageCapture result(ctx);
    result.keepRecording = true;  // the listing shows the recorded nodes
    captured = capture::CapturePage(ctx, page, kConversionResolution,
                                    capture::CaptureBitmap::None, result, error);
    if (captured) std::fputs(capture::DumpPageCapture(result, pageNumber).c_str(), stdout);
    fz_drop_page(ctx, page);
  }
  if (!captured) std::printf("page %d error: %s\n", pageNumber, error.c_str());
  return captured;
}

}  // namespace

int RunCaptureMode(const ModeArguments& arguments) {
  PageSelection pages;
  if (arguments.size() < 2 || arguments.size() > 3 || !ParsePageSelection(arguments[1], pages)) {
    std::fputs("usage: pagedump capture FILE PAGE|all [PASSWORD]\n", stderr);
    return kExitUsage;
  }
  EngineDocument engine;
  const int count = OpenEngineDocument(arguments[0], arguments.size() > 2 ? arguments[2] : "", engine);
  if (count < 0) {
    std::printf("result: %d\n", count);
    return kExitDocumentFailed;
  }
  capture::ResetGlyphNameGuessing();
  bool everyPage = true;
  if (!pages.all && pages.first > count) {
    std::printf("page %d error: no such page (the document has %d)\n", pages.first, count);
    everyPage = false;
  }
  for (int page = pages.first; page <= (pages.all ? count : std::min(pages.first, count)); ++page)
    everyPage = DumpPage(engine.context, engine.document, page) && everyPage;
  CloseEngineDocument(engine);
  return everyPage ? kExitDone : kExitSomePagesFailed;
}
