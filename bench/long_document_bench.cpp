// long_document_bench: how conversions of long documents scale. Makes
// documents of 10, 100 and 1,000 dense table pages from real pages of the
// corpus (long_documents.h) and, for each, in processes of their own
// (child_run.h):
//   - the engine's own text extraction of every page (structured text, as
//     its text tools read a page), and our extraction of every page as an
//     XLSX conversion by the table method runs it (analysis installed, the
//     real text measure; by ruling lines the tables are built in the
//     extraction): processor time per page and their ratio, first with
//     the C library's default heap settings (as the engine's own text tools
//     run), then again with both under the heap setting every conversion
//     runs with (platform::KeepLargeBlocksInHeap, and the converting
//     thread's heap in huge pages where the kernel gives them on request:
//     platform::BackThreadHeapWithHugePages), which spares the engine more
//     than ours: the two ratios bound the comparison from both sides;
//   - whole conversions through the conversion task manager, as the window
//     runs them: XLSX with a sheet per page, XLSX in one sheet, CSV (a file
//     per page), DOCX, RTF and PPTX: processor time per page (extraction,
//     writer and finish; the start-up of the text measure is left out) and
//     the peak memory of the process, with each one's ratios to CSV.
// Then the largest document once more with pages that share no resources
// (each page its own copies of its fonts and images): every conversion's
// peak memory, which the engine's store of decoded resources bounds.
// Processor time is user plus system time of all threads, not wall time;
// on a busy machine it still varies from run to run, so each figure is the
// least of `--repeat` runs, five unless told (the peak memory of that
// run): a single run of 100 pages lasts a few tenths of a second, and a
// passing load could double it on either side (on a shared virtual
// machine, the least of three runs still moved the ratio of the two
// extractions by a tenth from one run of the bench to the next); the
// engine's and our extraction run in turn, and so do the conversions'
// modes, so that all meet the machine's load alike.
//
//   long_document_bench [--pages 10,100,1000] [--repeat N] [--corpus DIR]
//                       [--method 1|2] [--profile engine|ours [--phases]]
//                       [--extraction-only]
//
// --method gives the conversions' table detection: 2, the default, rebuilds
// tables from the text positions (export B); 1 finds them by their ruling
// lines (export A).
//
// --extraction-only times the two extractions alone and skips the
// conversions (and the pages that share no resources).
//
// --profile runs only that extraction of each document, untimed and in the
// bench's own process, for a profiler to watch:
//   perf record -g --call-graph dwarf long_document_bench --pages 300 --profile ours
// With --phases as well, our extraction also prints the processor time of
// each step of a page (capture, building the page, analysis...), summed
// over the pages: where ours spends what the engine spends in one step.
#include <mupdf/fitz.h>

#include <algorithm>
#include <array>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "analysis/passes/extraction_analysis.h"
#include "capture/reader/document_reader.h"
#include "capture/reader/engine_context.h"
#include "capture/reader/page_phases.h"
#include "child_run.h"
#include "jobs/conversion_task.h"
#include "jobs/task_manager.h"
#include "long_documents.h"
#include "processor_time.h"
#include "model/output_types.h"
#include "platform/folders.h"
#include "platform/heap_tuning.h"
#include "platform/temp_folder.h"
#include "platform/text_measure.h"

namespace {

using StartClock = std::function<void()>;

// The first measure loads the font configuration; a conversion in a running
// program finds it loaded.
void WarmUpTextMeasure() {
  float width = 0;
  float height = 0;
  MeasureText(u" ", u"Arial", 10, false, false, width, height);
}

std::string EngineTextExtraction(const std::filesystem::path& file, int pages,
                                 const StartClock& startClock) {
  fz_context* ctx = NewEngineContext();
  if (ctx == nullptr) return "cannot make an engine context";
  const std::string path = file.string();
  std::string error;
  fz_document* document = nullptr;
  fz_page* page = nullptr;
  fz_stext_page* text = nullptr;
  fz_var(document);
  fz_var(page);
  fz_var(text);
  fz_try(ctx) {
    fz_register_document_handlers(ctx);
    document = fz_open_document(ctx, path.c_str());
    fz_count_pages(ctx, document);
    startClock();
    for (int i = 0; i < pages; ++i) {
      page = fz_load_page(ctx, document, i);
      text = fz_new_stext_page_from_page(ctx, page, nullptr);
      fz_drop_stext_page(ctx, text);
      text = nullptr;
      fz_drop_page(ctx, page);
      page = nullptr;
    }
  }
  fz_always(ctx) {
    fz_drop_stext_page(ctx, text);
    fz_drop_page(ctx, page);
    fz_drop_document(ctx, document);
  }
  fz_catch(ctx) { error = fz_caught_message(ctx); }
  fz_drop_context(ctx);
  return error;
}

// Sums the processor time of each step of the pages' extraction (in the
// bench's own process, where the extraction is the only thread at work).
class PhaseClock : public PagePhaseObserver {
 public:
  void StartPage() { last_ = bench::ProcessorSeconds(); }
  void PhaseEnded(PagePhase phase) override {
    const double now = bench::ProcessorSeconds();
    seconds_[static_cast<std::size_t>(phase)] += now - last_;
    last_ = now;
  }
  void Print(int pages) const {
    for (std::size_t i = 0; i < kPagePhaseCount; ++i) {
      std::printf("  %-28s %8.3f ms per page\n", PagePhaseName(static_cast<PagePhase>(i)),
                  seconds_[i] * 1000 / pages);
    }
  }

 private:
  double last_ = 0;
  std::array<double, kPagePhaseCount> seconds_{};
};

std::string OurExtraction(const std::filesystem::path& file, int pages, int method,
                          const StartClock& startClock, PhaseClock* phases = nullptr) {
  WarmUpTextMeasure();
  PdfDocumentReader reader;
  reader.settings.phaseObserver = phases;
  reader.settings.outputType = kOutputXlsx;
  reader.settings.measureCallback = MeasureText;
  reader.settings.analysis = &ExtractionAnalysis();
  reader.settings.deletePreviousPage = true;
  if (reader.OpenDocument(file, "", "") != pages) return "cannot open " + file.string();
  startClock();
  for (int page = 1; page <= pages; ++page) {
    if (phases != nullptr) phases->StartPage();
    if (reader.ExtractPage(page, method == kDetectByBorders, false, false) == nullptr)
      return "page " + std::to_string(page) + ": " + reader.LastError();
  }
  return {};
}

// Answers the worker as a window without table areas does and waits for
// the file's end.
class BenchHost : public ConversionHost {
 public:
  void OnConversionProgress(const ConversionProgress& progress) override {
    if (progress.kind == ConversionKind::Progress) return;
    const std::lock_guard<std::mutex> guard(mutex_);
    final_ = progress.kind;
    ended_.notify_all();
  }
  void OnConversionProblem(const ConversionProblem& problem) override {
    const std::lock_guard<std::mutex> guard(mutex_);
    problems_ += "page " + std::to_string(problem.page) + ": " + problem.text + "\n";
  }
  RegionList CopyPageRegions(int, int) override { return {}; }
  bool PageUsesAutoDetection(int, int) override { return true; }
  int GetPageRotation(int, int) override { return 0; }

  // Empty when the file was done, else what went wrong.
  std::string WaitForEnd() {
    std::unique_lock<std::mutex> lock(mutex_);
    ended_.wait(lock, [this] { return final_.has_value(); });
    if (*final_ == ConversionKind::Done) return {};
    return "the conversion did not finish\n" + problems_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable ended_;
  std::optional<ConversionKind> final_;
  std::string problems_;
};

struct Mode {
  const char* name;
  int outputType;
  bool oneSheet;
};

const Mode kModes[] = {
    {"XLSX, sheet per page", kOutputXlsx, false},
    {"XLSX, one sheet", kOutputXlsx, true},
    {"CSV, file per page", kOutputCsv, false},
    {"DOCX", kOutputDocx, false},
    {"RTF", kOutputRtf, false},
    {"PPTX", kOutputPptx, false},
};

// The name the conversion of `mode` writes to in `folder`.
std::filesystem::path OutputOf(const std::filesystem::path& folder, const std::string& document,
                               const Mode& mode) {
  static const char* const kExtensions[] = {".xlsx", ".xlsx", "", ".docx", ".rtf", ".pptx"};
  const size_t index = static_cast<size_t>(&mode - kModes);
  return folder / ("out-" + document + "-" + std::to_string(index) + kExtensions[index]);
}

std::string Conversion(const std::filesystem::path& file, int pages, const Mode& mode, int method,
                       const std::filesystem::path& output, const StartClock& startClock) {
  WarmUpTextMeasure();
  ConversionTask task;
  task.inputPath = file;
  task.outputPath = output;
  task.outputType = mode.outputType;
  task.spreadsheet.oneSheet = mode.oneSheet;
  task.spreadsheet.detectionMethod = method;
  task.fileNumber = 1;
  for (int page = 1; page <= pages; ++page) task.pages.push_back(page);

  BenchHost host;
  ConversionTaskManager manager;
  if (!manager.StartWorker(host, platform::ProgramFolder())) return "cannot start the worker";
  startClock();
  manager.EnqueueTasks({task});
  return host.WaitForEnd();
}

// Writes the document in a process of its own: making it grows the heap by
// the whole document (every page's fonts when they are not shared), and a
// conversion forked off later would inherit those pages and count them in
// its peak memory.
bool WriteDocumentApart(const std::filesystem::path& corpus, int pages,
                        const std::filesystem::path& file, bool shareNothing, std::string& error) {
  const bench::ChildRunResult run = bench::RunInChild([&](const StartClock&) {
    std::string failure;
    if (!bench::WriteLongDocument(corpus, pages, file, failure, shareNothing))
      return failure.empty() ? std::string("cannot write the document") : failure;
    return std::string();
  });
  if (!run.succeeded) error = run.error;
  return run.succeeded;
}

std::vector<int> ParseSizes(const std::string& text) {
  std::vector<int> sizes;
  std::stringstream stream(text);
  std::string item;
  while (std::getline(stream, item, ',')) {
    const int size = std::atoi(item.c_str());
    if (size < 1) return {};
    sizes.push_back(size);
  }
  return sizes;
}

using BenchWork = std::function<std::string(const std::function<void()>&)>;

// Keeps in `best` the run of least processor time, or the first that failed.
void KeepBest(bench::ChildRunResult& best, const bench::ChildRunResult& run) {
  if (!best.succeeded) return;
  if (!run.succeeded || run.cpuSeconds < best.cpuSeconds) best = run;
}

// The best of `repeat` runs of each of two works run in turn (one, two,
// one, two, ...), so that a load on the shared machine that comes and goes
// weighs on both alike rather than on the one that happened to run then.
std::pair<bench::ChildRunResult, bench::ChildRunResult> BestOfInTurn(int repeat, const BenchWork& one,
                                                                    const BenchWork& two) {
  bench::ChildRunResult bestOne = bench::RunInChild(one);
  bench::ChildRunResult bestTwo = bench::RunInChild(two);
  for (int i = 1; i < repeat && bestOne.succeeded && bestTwo.succeeded; ++i) {
    KeepBest(bestOne, bench::RunInChild(one));
    KeepBest(bestTwo, bench::RunInChild(two));
  }
  return {bestOne, bestTwo};
}

bool Report(const char* what, int pages, const bench::ChildRunResult& run) {
  if (!run.succeeded) {
    std::printf("  %-22s FAILED: %s\n", what, run.error.c_str());
    return false;
  }
  std::printf("  %-22s %8.2f ms per page, peak memory %7.1f MB\n", what,
              run.cpuSeconds * 1000 / pages, run.peakMegabytes);
  return true;
}

enum class HeapSetting { LibraryDefault, Conversion };

// The engine's text extraction and ours of the same pages, run in turn, with
// their ratio; false when one failed. Each child sets the heap as asked
// before its work.
bool CompareExtractions(const std::filesystem::path& file, int pages, int method, int repeat,
                        HeapSetting heap) {
  auto setHeap = [heap] {
    if (heap != HeapSetting::Conversion) return;
    platform::KeepLargeBlocksInHeap();
    platform::BackThreadHeapWithHugePages();
  };
  const auto [engine, ours] = BestOfInTurn(
      repeat,
      [&](const StartClock& start) {
        setHeap();
        return EngineTextExtraction(file, pages, start);
      },
      [&](const StartClock& start) {
        setHeap();
        return OurExtraction(file, pages, method, start);
      });
  bool bothRan = Report("engine text extraction", pages, engine);
  bothRan = Report("our extraction", pages, ours) && bothRan;
  if (engine.succeeded && ours.succeeded && engine.cpuSeconds > 0)
    std::printf("  ratio of our extraction to the engine's: %.2f\n", ours.cpuSeconds / engine.cpuSeconds);
  return bothRan;
}

// Converts the document in every mode and prints each one's figures and
// their ratios to CSV's; false when a conversion failed. The modes run in
// turn, `repeat` times round, each keeping its best run, so that a load on
// the shared machine that comes and goes weighs on every mode alike rather
// than on the mode that happened to run then.
bool ConvertInEveryMode(const std::filesystem::path& file, const std::string& name, int pages,
                        int method, int repeat, const std::filesystem::path& folder) {
  constexpr std::size_t kModeCount = std::size(kModes);
  std::vector<bench::ChildRunResult> runs(kModeCount);
  for (int round = 0; round < repeat; ++round) {
    for (std::size_t i = 0; i < kModeCount; ++i) {
      const Mode& mode = kModes[i];
      const std::filesystem::path output = OutputOf(folder, name, mode);
      const auto run = bench::RunInChild([&](const StartClock& start) {
        std::error_code ignored;
        std::filesystem::remove_all(output, ignored);  // of the run before
        return Conversion(file, pages, mode, method, output, start);
      });
      if (round == 0) {
        runs[i] = run;
      } else {
        KeepBest(runs[i], run);
      }
      std::error_code ignored;
      std::filesystem::remove_all(output, ignored);
    }
  }
  bool allRan = true;
  for (std::size_t i = 0; i < kModeCount; ++i) allRan = Report(kModes[i].name, pages, runs[i]) && allRan;
  const size_t csvIndex = 2;
  const bench::ChildRunResult& csv = runs[csvIndex];
  if (!csv.succeeded || !(csv.cpuSeconds > 0) || !(csv.peakMegabytes > 0)) return allRan;
  std::printf("  ratios to CSV (processor time, peak memory):");
  for (size_t i = 0; i < runs.size(); ++i) {
    if (i == csvIndex || !runs[i].succeeded) continue;
    std::printf("%s %s %.2f, %.2f", i == 0 ? "" : ";", kModes[i].name,
                runs[i].cpuSeconds / csv.cpuSeconds, runs[i].peakMegabytes / csv.peakMegabytes);
  }
  std::printf("\n");
  return allRan;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<int> sizes = {10, 100, 1000};
  int repeat = 5;
  std::string profile;  // empty, "engine" or "ours"
  bool phases = false;
  bool extractionOnly = false;
  int method = kDetectByDataStructure;
  std::filesystem::path corpus = SHEETMILL_BENCH_CORPUS_DIR;
  for (int i = 1; i < argc; ++i) {
    const std::string name = argv[i];
    if (name == "--pages" && i + 1 < argc) {
      sizes = ParseSizes(argv[++i]);
    } else if (name == "--repeat" && i + 1 < argc) {
      repeat = std::atoi(argv[++i]);
      if (repeat < 1) sizes.clear();
    } else if (name == "--corpus" && i + 1 < argc) {
      corpus = argv[++i];
    } else if (name == "--method" && i + 1 < argc) {
      method = std::atoi(argv[++i]);
      if (method != kDetectByBorders && method != kDetectByDataStructure) sizes.clear();
    } else if (name == "--phases") {
      phases = true;
    } else if (name == "--extraction-only") {
      extractionOnly = true;
    } else if (name == "--profile" && i + 1 < argc) {
      profile = argv[++i];
      if (profile != "engine" && profile != "ours") sizes.clear();
    } else {
      sizes.clear();
    }
    if (sizes.empty()) {
      std::fputs("usage: long_document_bench [--pages 10,100,1000] [--repeat N] [--corpus DIR] "
                 "[--method 1|2] [--profile engine|ours [--phases]] [--extraction-only]\n",
                 stderr);
      return 2;
    }
  }
  const auto folder = platform::TempFolder::Create("long-document-bench-");
  if (!folder) {
    std::fputs("cannot make a temporary folder\n", stderr);
    return 1;
  }

  bool allRan = true;
  for (const int pages : sizes) {
    const std::filesystem::path file = folder->path() / ("long-" + std::to_string(pages) + ".pdf");
    std::string error;
    if (!WriteDocumentApart(corpus, pages, file, false, error)) {
      std::fprintf(stderr, "cannot make the %d-page document: %s\n", pages, error.c_str());
      return 1;
    }
    if (!profile.empty()) {
      const StartClock none = [] {};
      PhaseClock clock;
      const std::string failed =
          profile == "engine" ? EngineTextExtraction(file, pages, none)
                              : OurExtraction(file, pages, method, none, phases ? &clock : nullptr);
      std::printf("%d pages, %s extraction: %s\n", pages,
                  profile == "engine" ? "the engine's" : "our", failed.empty() ? "done" : failed.c_str());
      if (phases && profile == "ours" && failed.empty()) clock.Print(pages);
      allRan = failed.empty() && allRan;
      continue;
    }
    std::printf("%d dense table pages, tables %s (processor time per page, peak memory):\n",
                pages, method == kDetectByBorders ? "by ruling lines" : "from text positions");
    allRan = CompareExtractions(file, pages, method, repeat, HeapSetting::LibraryDefault) && allRan;
    std::printf("  the same, both under the heap setting of a conversion:\n");
    allRan = CompareExtractions(file, pages, method, repeat, HeapSetting::Conversion) && allRan;
    if (extractionOnly) continue;
    allRan = ConvertInEveryMode(file, std::to_string(pages), pages, method, repeat, folder->path()) &&
             allRan;
  }
  if (profile.empty() && !extractionOnly) {
    const int pages = *std::max_element(sizes.begin(), sizes.end());
    const std::filesystem::path file =
        folder->path() / ("unshared-" + std::to_string(pages) + ".pdf");
    std::string error;
    if (!WriteDocumentApart(corpus, pages, file, true, error)) {
      std::fprintf(stderr, "cannot make the %d-page document: %s\n", pages, error.c_str());
      return 1;
    }
    std::printf("%d dense table pages sharing no resources, tables %s:\n", pages,
                method == kDetectByBorders ? "by ruling lines" : "from text positions");
    allRan = ConvertInEveryMode(file, "unshared", pages, method, repeat, folder->path()) && allRan;
  }
  return allRan ? 0 : 1;
}
