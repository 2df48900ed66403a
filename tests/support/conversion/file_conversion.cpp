/*
 * Runs one file through the real conversion path. Import probes the file and appends it to a file
 * list. ConvertFile copies the request onto the item, builds its task and has a
 * ConversionTaskManager run it on its worker. OneFileHost collects the worker's reports into the
 * outcome and releases the waiting caller at the first final report. WatchedDocumentSource
 * forwards every reader call and shows each extracted page to the events. The manager is stopped
 * before ConvertFile returns, so the host and events it refers to outlive the worker's use of
 * them.
 */
#include "support/conversion/file_conversion.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>

#include "capture/reader/document_reader.h"
#include "jobs/conversion_task_builder.h"
#include "jobs/file_list.h"
#include "jobs/page_range.h"
#include "jobs/task_manager.h"
#include "model/text_routines.h"
#include "platform/folders.h"
#include "platform/termination_signals.h"

namespace testsupport {

namespace {

// Collects the reports of one file and lets the caller wait for its end.
class OneFileHost : public FileListConversionHost {
 public:
  OneFileHost(const PdfFileList& files, const FileConversionEvents& events,
              FileConversionOutcome& outcome)
      : FileListConversionHost(files), events_(events), outcome_(outcome) {}

  void OnConversionProgress(const ConversionProgress& progress) override {
    // Progress reports are recorded without the lock. Every other kind ends the wait, and Done
    // also replaces the task's output path with where the output went.
    if (progress.kind == ConversionKind::Progress) {
      outcome_.fractions.push_back(progress.fraction);
      if (events_.onProgress) events_.onProgress(progress.fraction);
      return;
    }
    const std::lock_guard<std::mutex> guard(mutex_);
    final_ = progress.kind;
    if (progress.kind == ConversionKind::Done) outcome_.output = progress.output;
    ended_.notify_all();
  }

  void OnConversionProblem(const ConversionProblem& problem) override {
    outcome_.problems.push_back(problem);
    if (events_.onProblem) events_.onProblem(problem);
  }

  ConversionKind WaitForEnd() {
    std::unique_lock<std::mutex> lock(mutex_);
    // Blocks until the first report that is not progress; a later final report would overwrite
    // final_.
    ended_.wait(lock, [this] { return final_.has_value(); });
    return *final_;
  }

 private:
  const FileConversionEvents& events_;
  FileConversionOutcome& outcome_;
  std::mutex mutex_;
  std::condition_variable ended_;
  std::optional<ConversionKind> final_;
};

// The conversion's reader, which shows each page it extracts to the events.
class WatchedDocumentSource : public DocumentSource {
 public:
  WatchedDocumentSource(const FileConversionEvents& events,
                        std::optional<capture::PageBudget> pageBudget)
      : events_(events), pageBudget_(pageBudget) {}

  ReaderSettings& Settings() override { return reader_.Settings(); }
  void ResetSettings() override {
    reader_.ResetSettings();
    // The page budget is set again after each reset, so a reset does not drop it.
    if (pageBudget_) reader_.Settings().pageBudget = *pageBudget_;
  }
  int Open(const std::filesystem::path& path, const std::string& userPassword,
           const std::string& ownerPassword) override {
    return reader_.Open(path, userPassword, ownerPassword);
  }
  nsPDFData::CTextPage* ExtractPage(int pageNumber, bool buildTables, bool byDataStructure,
                                    bool byIndividualData) override {
    nsPDFData::CTextPage* page =
        reader_.ExtractPage(pageNumber, buildTables, byDataStructure, byIndividualData);
    // The event sees the page before the caller receives it; pages that gave nothing are not
    // shown.
    if (page != nullptr && events_.onPageExtracted) events_.onPageExtracted(pageNumber, *page);
    return page;
  }
  std::string LastError() const override { return reader_.LastError(); }
  std::string PageNotice() const override { return reader_.PageNotice(); }
  void Close() override { reader_.Close(); }

 private:
  const FileConversionEvents& events_;
  const std::optional<capture::PageBudget> pageBudget_;
  ReaderDocumentSource reader_;
};

// Imports the PDF as the window does: probed without a password, then,
// when it needs one, unlocked with the given password. The probe's result.
int Import(PdfFileList& files, const FileConversionRequest& request, PdfFileItem*& imported) {
  auto item = std::make_unique<PdfFileItem>(request.spreadsheet.detectionMethod);
  item->SetSourcePath(request.pdf);
  item->number = 1;
  int probe = ProbePdfFile(request.pdf, "", "");
  // A rejected probe marks the item as needing a password. When one is given, the file is probed
  // again with it as both the user and the owner password.
  if (probe == kOpenPasswordRejected) {
    item->needsPassword = true;
    if (!request.password.empty()) probe = ProbePdfFile(request.pdf, request.password, request.password);
  }
  // A failed probe returns before the item is appended, leaving imported null.
  if (probe < 1) return probe;
  item->SetPageCount(probe);
  if (item->needsPassword) item->userPassword = item->ownerPassword = Utf8ToWide(request.password);
  imported = files.AppendItem(std::move(item));
  return probe;
}

}  // namespace

FileConversionOutcome ConvertFile(const FileConversionRequest& request,
                                  const FileConversionEvents& events) {
  FileConversionOutcome outcome;
  PdfFileList files;
  PdfFileItem* item = nullptr;
  outcome.probeResult = Import(files, request, item);
  if (outcome.probeResult < 1) return outcome;

  item->outputType = request.outputType;
  item->xlsxOptions = request.spreadsheet;
  item->csvOptions = request.spreadsheet;
  item->ocr = request.ocr;
  item->fontName = request.fontName;
  item->showPageNumbers = request.showPageNumbers;
  item->layoutMode = request.layoutMode;
  // Runs after the request's fields are set and before the page range is checked and the task is
  // built, so what it changes reaches the task.
  if (request.prepareItem) request.prepareItem(files, *item);
  if (!request.pageRange.empty()) {
    outcome.pageRangeValid = ValidatePageRange(request.pageRange, item->PageCount());
    // An invalid range returns before anything runs, with kind left at Failed.
    if (!outcome.pageRangeValid) return outcome;
    item->pageRange = request.pageRange;
  }
  ConversionTask task = BuildConversionTask(*item, request.outputFolder);
  if (!request.outputPath.empty()) {
    item->SetOutputPath(request.outputPath);
    task.outputPath = request.outputPath;
  }
  // Recorded now, so a file that never ends as Done still reports the task's path.
  outcome.output = task.outputPath;

  OneFileHost host(files, events, outcome);
  ConversionTaskManager manager(std::make_unique<WatchedDocumentSource>(events, request.pageBudget),
                                std::make_unique<ConversionWriters>());
  // A worker that does not start returns with kind Failed.
  if (!manager.StartWorker(host, platform::ProgramFolder())) return outcome;
  manager.EnqueueTasks({task});
  {
    // Watched only once the task is queued: a new run clears a cancel
    // requested before it.
    std::optional<platform::TerminationWatch> signals;
    if (request.stopOnSignals) signals.emplace([&manager](int) { manager.RequestCancel(); });
    outcome.kind = host.WaitForEnd();
    // The watch ends with this block, before the worker is stopped.
    outcome.stopSignal = signals ? signals->Received() : 0;
  }
  manager.StopWorker();
  return outcome;
}

}  // namespace testsupport
