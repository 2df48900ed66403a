// preview_bench: how the preview keeps up with a long document. Makes a
// document of dense table pages from real pages of the corpus
// (long_documents.h), 300 by default, and shows it in the main window's
// preview pane on the offscreen platform, as the window does:
//   - the first page: the time from selecting the file (the pane is asked
//     to show it) until the pictures of the pages in view are on the
//     screen, and how much of it the window's thread was busy;
//   - a dense page at 100 % (96 pixels per inch, zoom 96) and 200 %: the
//     time from the zoom until the view's pictures are on the screen, the
//     time our reader takes to draw that page alone, and the engine's own
//     render of just the area the view shows, in the same run;
//   - scrolling: the whole document dragged through with the bar's thumb,
//     a view and a half each frame, with every fifth page turned, at the
//     width fitted and at 200 %: the longest time the window's thread was
//     busy (a timer every millisecond sees how late it fires), how many
//     frames of 16 ms it missed, and the longest single step;
//   - turning the dense page at 200 %: the window's thread's time.
// Each figure is the least (and the middle) of `--repeat` runs, in wall
// time, on a machine that may be busy with other work.
//
//   preview_bench [--pages 300] [--page 2] [--repeat 5] [--view 800x600]
//                 [--corpus DIR]
//
// Run with QT_SCALE_FACTOR=2 to measure a screen scaled to twice the size:
// pages are then drawn with four times the pixels.
#include <mupdf/fitz.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/preview/page_view_model.h"
#include "app/preview_window/preview_pane.h"
#include "app/preview_window/scroll_scaling.h"
#include "app/toolkit/scroll_geometry.h"
#include "capture/reader/engine_context.h"
#include "jobs/file_item.h"
#include "long_documents.h"
#include "platform/temp_folder.h"
#include "platform/text_measure.h"

namespace {

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct Options {
  int pages = 300;
  int densePage = 2;
  int repeat = 5;
  int viewWidth = 800;
  int viewHeight = 600;
  std::string corpus = SHEETMILL_BENCH_CORPUS_DIR;
};

bool ParseOptions(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string name = argv[i];
    if (i + 1 >= argc) return false;
    const char* value = argv[++i];
    if (name == "--pages") {
      options.pages = std::atoi(value);
    } else if (name == "--page") {
      options.densePage = std::atoi(value);
    } else if (name == "--repeat") {
      options.repeat = std::atoi(value);
    } else if (name == "--view") {
      if (std::sscanf(value, "%dx%d", &options.viewWidth, &options.viewHeight) != 2) return false;
    } else if (name == "--corpus") {
      options.corpus = value;
    } else {
      return false;
    }
  }
  return options.pages > 0 && options.densePage >= 1 && options.densePage <= options.pages &&
         options.repeat > 0 && options.viewWidth > 100 && options.viewHeight > 100;
}

// The least and the middle of some timings.
struct Figures {
  double least = 0;
  double middle = 0;
};

Figures Summarise(std::vector<double> times) {
  std::sort(times.begin(), times.end());
  return {times.front(), times[times.size() / 2]};
}

void PrintFigures(const char* what, const Figures& figures) {
  std::printf("  %-58s %9.1f ms (middle %.1f)\n", what, figures.least, figures.middle);
}

// Opens nothing: the bench clicks no link.
class QuietShell final : public toolkit::Shell {
 public:
  bool OpenFile(const QString&) override { return false; }
  bool OpenFolder(const QString&) override { return false; }
  bool OpenWebPage(const QString&) override { return false; }
  bool RestartProgram() override { return false; }
};

QuietShell shell;

// A file as the window holds it once added: the item with its page view.
struct ShownFile {
  PdfFileItem item;
  explicit ShownFile(const std::filesystem::path& path) {
    auto model = std::make_unique<PageViewModel>(path, "", "", &item, MeasureTextWithReset);
    item.SetPageCount(model->PageCount());
    item.SetPageView(std::move(model));
  }
  PageViewModel& Model() { return *dynamic_cast<PageViewModel*>(item.PageView()); }
};

// Runs the event loop until the pane has every picture of the view; false
// after a minute.
bool WaitForPictures(PreviewPane& pane) {
  const Clock::time_point start = Clock::now();
  while (pane.RenderPending()) {
    if (MillisecondsSince(start) > 60000) return false;
    QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
  }
  QApplication::processEvents();  // the paint of the last picture
  return true;
}

// How late a timer meant to fire every millisecond comes, while `work`
// runs on the event loop: the longest the window's thread was busy.
class BusyProbe {
 public:
  BusyProbe() {
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setInterval(1);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      const double now = clock_.nsecsElapsed() / 1e6;
      const double gap = now - last_;
      last_ = now;
      longest_ = std::max(longest_, gap);
      if (gap > 16.7) ++missedFrames_;
    });
  }
  void Start() {
    longest_ = 0;
    missedFrames_ = 0;
    clock_.start();
    last_ = 0;
    timer_.start();
  }
  void Stop() { timer_.stop(); }
  double Longest() const { return longest_; }
  int MissedFrames() const { return missedFrames_; }

 private:
  QTimer timer_;
  QElapsedTimer clock_;
  double last_ = 0;
  double longest_ = 0;
  int missedFrames_ = 0;
};

// ---- The first page ----

void FirstPage(const std::filesystem::path& document, const Options& options) {
  // One pane for the whole run, as the window has: it shows the welcome
  // page, then the file; the first selection also pays for what a window
  // does once (the bars' first showing, their skin drawn at the screen's
  // ratio), so it is given apart.
  PreviewPane pane(shell);
  pane.resize(options.viewWidth, options.viewHeight);
  pane.show();
  QApplication::processEvents();
  std::vector<double> opened, sized, busy, shown;
  double firstBusy = 0;
  double firstShown = 0;
  for (int run = 0; run <= options.repeat; ++run) {
    pane.HidePreview();
    QApplication::processEvents();
    Clock::time_point start = Clock::now();
    ShownFile file(document);  // what adding the file does
    opened.push_back(MillisecondsSince(start));
    {
      // What the first fit to the width costs: every page's size.
      ShownFile again(document);
      start = Clock::now();
      again.Model().FitWidthZoom(static_cast<float>(options.viewWidth));
      sized.push_back(MillisecondsSince(start));
    }
    start = Clock::now();
    pane.LoadPreview(&file.item);
    const double busyFor = MillisecondsSince(start);
    if (!WaitForPictures(pane)) std::printf("  (the first page never came)\n");
    const double shownAfter = MillisecondsSince(start);
    if (run == 0) {
      firstBusy = busyFor;
      firstShown = shownAfter;
    } else {
      busy.push_back(busyFor);
      shown.push_back(shownAfter);
    }
    pane.HidePreview();
  }
  std::printf("first page of %d pages, view %dx%d:\n", options.pages, options.viewWidth, options.viewHeight);
  PrintFigures("opening the file's page view (when it is added)", Summarise(opened));
  std::printf("  %-58s %9.1f ms, on the screen after %.1f ms\n", "first selection in a new window: thread busy",
              firstBusy, firstShown);
  PrintFigures("selecting it: the window's thread busy", Summarise(busy));
  PrintFigures("  of which the sizes of all pages, asked of the reader", Summarise(sized));
  PrintFigures("selecting it: until the first page is on the screen", Summarise(shown));
}

// ---- A dense page ----

// The engine's own render of the area `view` (pixels at `zoom`) of page
// `page`, the document opened once beforehand.
double EngineAreaRender(fz_context* ctx, fz_document* document, int page, float zoom, fz_irect view) {
  const Clock::time_point start = Clock::now();
  fz_page* loaded = nullptr;
  fz_pixmap* pixmap = nullptr;
  fz_device* device = nullptr;
  fz_var(loaded);
  fz_var(pixmap);
  fz_var(device);
  fz_try(ctx) {
    loaded = fz_load_page(ctx, document, page - 1);
    pixmap = fz_new_pixmap_with_bbox(ctx, fz_device_bgr(ctx), view, nullptr, 1);
    fz_clear_pixmap_with_value(ctx, pixmap, 0xFF);
    device = fz_new_draw_device(ctx, fz_scale(zoom / 72, zoom / 72), pixmap);
    fz_run_page(ctx, loaded, device, fz_identity, nullptr);
    fz_close_device(ctx, device);
  }
  fz_always(ctx) {
    fz_drop_device(ctx, device);
    fz_drop_pixmap(ctx, pixmap);
    fz_drop_page(ctx, loaded);
  }
  fz_catch(ctx) { std::printf("  (the engine could not draw page %d)\n", page); }
  return MillisecondsSince(start);
}

void DensePage(const std::filesystem::path& document, const Options& options) {
  ShownFile file(document);
  PreviewPane pane(shell);
  pane.resize(options.viewWidth, options.viewHeight);
  pane.show();
  pane.LoadPreview(&file.item);
  WaitForPictures(pane);

  fz_context* ctx = NewEngineContext();
  fz_document* engineDocument = nullptr;
  fz_var(engineDocument);
  fz_try(ctx) {
    fz_register_document_handlers(ctx);
    engineDocument = fz_open_document(ctx, document.string().c_str());
  }
  fz_catch(ctx) {
    std::printf("the engine cannot open the document\n");
    fz_drop_context(ctx);
    return;
  }
  PdfDocumentReader reader(PdfDocumentReader::ConstructWithoutFontTable);
  reader.OpenDocument(document, "", "");

  const int page = options.densePage;
  std::printf("dense page %d, view %dx%d at pixel ratio %g:\n", page, options.viewWidth, options.viewHeight,
              pane.devicePixelRatioF());
  for (const float percent : {100.0f, 200.0f}) {
    const float zoom = percent * 96 / 100;
    const float renderZoom = zoom * static_cast<float>(pane.devicePixelRatioF());
    std::vector<double> shown, busy, whole, engineWhole, area;
    fz_irect view{};
    for (int run = 0; run < options.repeat; ++run) {
      // From another zoom, with the view's top at the page's top.
      pane.ZoomTo(60);
      pane.GoToPage(page);
      WaitForPictures(pane);
      Clock::time_point start = Clock::now();
      pane.ZoomTo(zoom);
      busy.push_back(MillisecondsSince(start));
      WaitForPictures(pane);
      shown.push_back(MillisecondsSince(start));

      start = Clock::now();
      const std::unique_ptr<ImageBox> render = reader.RenderPageBitmap(page, renderZoom);
      const PageBitmap picture = render ? BitmapFromBottomUpBgra(*render) : PageBitmap();
      whole.push_back(MillisecondsSince(start));

      // The part of the page the view shows, in the engine's pixels.
      const PageViewModel& model = file.Model();
      const float ratio = model.PixelRatio();
      const QRect viewArea = pane.ViewArea();
      const QPoint corner = pane.PageToView({0, 0}, page);
      view.x0 = static_cast<int>(std::max(0, -corner.x()) * ratio);
      view.y0 = static_cast<int>(std::max(0, -corner.y()) * ratio);
      view.x1 = std::min(picture.width, view.x0 + static_cast<int>((viewArea.width() - std::max(0, corner.x())) * ratio));
      view.y1 = std::min(picture.height, view.y0 + static_cast<int>((viewArea.height() - std::max(0, corner.y())) * ratio));
      area.push_back(EngineAreaRender(ctx, engineDocument, page, renderZoom, view));
      engineWhole.push_back(
          EngineAreaRender(ctx, engineDocument, page, renderZoom, fz_irect{0, 0, picture.width, picture.height}));
    }
    std::printf(" at %.0f %% (zoom %.0f, the view shows %dx%d pixels of the page):\n", percent, zoom,
                view.x1 - view.x0, view.y1 - view.y0);
    PrintFigures("zooming: the window's thread busy", Summarise(busy));
    PrintFigures("zooming: until the view's pictures are on the screen", Summarise(shown));
    PrintFigures("our reader drawing the whole page", Summarise(whole));
    PrintFigures("the engine's own render of the area in view", Summarise(area));
    PrintFigures("the engine's own render of the whole page", Summarise(engineWhole));
  }

  // A quarter turn of the page at 200 %: the picture is turned once, on
  // the window's thread.
  std::vector<double> turns;
  pane.ZoomTo(192);
  pane.GoToPage(page);
  WaitForPictures(pane);
  for (int run = 0; run < options.repeat; ++run) {
    const Clock::time_point start = Clock::now();
    pane.RotateCurrentPage(false);
    turns.push_back(MillisecondsSince(start));
    WaitForPictures(pane);
    pane.RotateCurrentPage(true);
    WaitForPictures(pane);
  }
  PrintFigures("turning the page at 200 %: the window's thread busy", Summarise(turns));

  fz_drop_document(ctx, engineDocument);
  fz_drop_context(ctx);
}

// ---- Scrolling ----

void Scrolling(const std::filesystem::path& document, const Options& options, float percent) {
  std::vector<double> longest, longestStep, total;
  std::vector<double> missed;
  for (int run = 0; run < options.repeat; ++run) {
    ShownFile file(document);
    for (int page = 5; page <= options.pages; page += 5) file.item.SetPageRotation(page, 90);
    PreviewPane pane(shell);
    pane.resize(options.viewWidth, options.viewHeight);
    pane.show();
    pane.LoadPreview(&file.item);
    if (percent > 0) pane.ZoomTo(percent * 96 / 100);
    WaitForPictures(pane);

    // The thumb moves a view and a half each frame, down to the end.
    const int stack = pane.StackHeight();
    const int step = pane.ViewArea().height() * 3 / 2;
    int pixel = 0;
    double slowestStep = 0;
    BusyProbe probe;
    QTimer frames;
    frames.setTimerType(Qt::PreciseTimer);
    frames.setInterval(16);
    bool done = false;
    QObject::connect(&frames, &QTimer::timeout, [&] {
      pixel = std::min(pixel + step, stack);
      const Clock::time_point start = Clock::now();
      pane.OnVScroll(toolkit::kCodeThumbTrack, preview::ScaledPosition(pixel, stack));
      slowestStep = std::max(slowestStep, MillisecondsSince(start));
      if (pixel >= stack) {
        frames.stop();
        done = true;
      }
    });
    const Clock::time_point start = Clock::now();
    probe.Start();
    frames.start();
    while (!done) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    WaitForPictures(pane);
    probe.Stop();
    total.push_back(MillisecondsSince(start));
    longest.push_back(probe.Longest());
    longestStep.push_back(slowestStep);
    missed.push_back(probe.MissedFrames());
  }
  if (percent > 0) {
    std::printf("scrolling through at %.0f %%, every fifth page turned:\n", percent);
  } else {
    std::printf("scrolling through at the width fitted, every fifth page turned:\n");
  }
  PrintFigures("the longest time the window's thread was busy", Summarise(longest));
  PrintFigures("the longest scroll step", Summarise(longestStep));
  PrintFigures("the whole drag, to the last page's pictures", Summarise(total));
  std::printf("  %-58s %9.0f (middle %.0f)\n", "frames of 16 ms missed", Summarise(missed).least,
              Summarise(missed).middle);
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("  %-58s %9.0f MB\n", "the process's peak memory so far", usage.ru_maxrss / 1024.0);
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!ParseOptions(argc, argv, options)) {
    std::fprintf(stderr,
                 "usage: preview_bench [--pages N] [--page N] [--repeat N] [--view WxH] [--corpus DIR]\n");
    return 2;
  }
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);

  std::optional<platform::TempFolder> folder = platform::TempFolder::Create("sheetmill-bench-");
  if (!folder) {
    std::fprintf(stderr, "cannot make a temporary folder\n");
    return 1;
  }
  const std::filesystem::path document = folder->path() / "long.pdf";
  std::string error;
  if (!bench::WriteLongDocument(options.corpus, options.pages, document, error)) {
    std::fprintf(stderr, "cannot make the document: %s\n", error.c_str());
    return 1;
  }
  // The first measure loads the font configuration; a running program
  // finds it loaded.
  float width = 0;
  float height = 0;
  MeasureText(u" ", u"Arial", 10, false, false, width, height);

  FirstPage(document, options);
  DensePage(document, options);
  Scrolling(document, options, 0);
  Scrolling(document, options, 200);
  return 0;
}
