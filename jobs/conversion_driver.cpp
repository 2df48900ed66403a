#include "jobs/conversion_driver.h"

#include <optional>
#include <string>

#include "jobs/output_names.h"
#include "jobs/output_staging.h"
#include "model/text_routines.h"
#include "jobs/task_manager.h"
#include "model/output_types.h"
#include "platform/folders.h"
#include "platform/temp_folder.h"
#include "platform/text_measure.h"

namespace {

bool IsSpreadsheet(int outputType) {
  return outputType == kOutputXlsx || outputType == kOutputCsv;
}

// The run of one task; holds what must be released on every way out.
class ConversionRun {
 public:
  ConversionRun(const ConversionTask& task, ConversionTaskManager& manager)
      : task_(task),
        manager_(manager),
        document_(manager.Document()),
        settings_(manager.Document().Settings()),
        pageCount_(static_cast<int>(task.pages.size())) {}

  ConversionKind Run();
  // Where a done file's output went; empty otherwise.
  const std::filesystem::path& Output() const { return output_; }

 private:
  void RemoveWhatKilledConversionsLeft();
  void SetUpReader();
  void SetUpPage(int page);
  void HandOverAreas(int page, bool tableAreas);
  std::optional<ConversionKind> ConvertPages(OutputWriter& writer);
  bool CancelSeen();
  void Report(float fraction);
  void ReportNotices(OutputWriter& writer, int page);
  void Release();
  ConversionKind Stop();
  ConversionKind Fail(const std::string& text, int openResult = 0);

  // Tables are built by the extraction, except for the spreadsheet writer
  // that rebuilds them from text positions.
  bool BuildTables() const {
    return !IsSpreadsheet(task_.outputType) || task_.spreadsheet.detectionMethod == kDetectByBorders;
  }
  int FileIndex() const { return task_.fileNumber - 1; }

  const ConversionTask& task_;
  ConversionTaskManager& manager_;
  DocumentSource& document_;
  ReaderSettings& settings_;
  const int pageCount_;
  OutputWriter* begunWriter_ = nullptr;
  std::optional<OutputStaging> staging_;
  // The user's areas handed to the reader; kept until the document closes,
  // as the pages may refer to them.
  RegionList areas_;
  std::filesystem::path output_;
};

void ConversionRun::RemoveWhatKilledConversionsLeft() {
  // A conversion that was killed (SIGKILL, a crash) left its private folders
  // in the temporary folder and its staging place beside its output; their
  // names tell that their process is gone.
  platform::RemoveAbandonedPrivateFolders(platform::TempRootFolder());
  if (manager_.TemporaryFolder() != platform::TempRootFolder()) {
    platform::RemoveAbandonedPrivateFolders(manager_.TemporaryFolder());
  }
  const std::filesystem::path outputFolder = task_.outputPath.parent_path();
  if (!outputFolder.empty()) platform::RemoveAbandonedPrivateFolders(outputFolder);
}

void ConversionRun::SetUpReader() {
  document_.ResetSettings();
  settings_.outputType = task_.outputType;
  settings_.layoutMode = task_.layoutMode;
  settings_.ocrOn = task_.ocr;
  if (task_.ocr) settings_.ocrLanguage = task_.ocrLanguage;
  settings_.measureCallback = task_.ocr ? MeasureTextWithReset : MeasureText;
  if (task_.imageResolution >= 1) settings_.imageResolution = task_.imageResolution;
  settings_.ocrDataPath = manager_.ProgramFolder();
  // A recognition takes seconds: a Cancel or a termination signal ends it
  // where it is rather than after the page.
  ConversionTaskManager& manager = manager_;
  settings_.stopRequested = [&manager] { return manager.IsCancelled(); };
  // The same cancel ends a page's interpretation in the middle.
  settings_.cancel = manager_.CancelSignal();
}

void ConversionRun::HandOverAreas(int page, bool tableAreas) {
  for (auto& region : manager_.Host().CopyPageRegions(page, FileIndex())) {
    if (region->pageNumber != page) continue;
    if (region->type == kTableArea && tableAreas) {
      settings_.userTableAreas.push_back(region.get());
    } else if (region->type == kImageArea) {
      settings_.userImageAreas.push_back(region.get());
    } else {
      continue;
    }
    areas_.push_back(std::move(region));
  }
}

void ConversionRun::SetUpPage(int page) {
  settings_.userTableAreas.clear();
  settings_.userImageAreas.clear();
  // A writer keeps what it needs of a page, never the page: each page goes
  // when the next one is extracted, so a long document takes no more
  // memory than its largest page.
  settings_.deletePreviousPage = true;
  if (!task_.ocr) {
    settings_.fontOverride = task_.fontName;
    const bool automatic =
        task_.autoDetection && manager_.Host().PageUsesAutoDetection(page, FileIndex());
    settings_.useGivenTables = !automatic;
    HandOverAreas(page, !automatic);
  } else {
    if (page >= 1) HandOverAreas(page, true);
    const int rotation = manager_.Host().GetPageRotation(page, FileIndex());
    settings_.rotation = rotation > 0 ? 360 - rotation : 0;
  }
}

bool ConversionRun::CancelSeen() {
  if (!manager_.IsCancelled()) return false;
  manager_.ClearQueue();
  return true;
}

void ConversionRun::Report(float fraction) {
  manager_.SendProgress({task_.fileNumber, ConversionKind::Progress, fraction, {}});
}

// What the writer has to say about its output, with the page it came at
// (0 for the whole file).
void ConversionRun::ReportNotices(OutputWriter& writer, int page) {
  for (std::string& notice : writer.TakeNotices())
    manager_.SendProblem({task_.fileNumber, page, 0, std::move(notice)});
}

void ConversionRun::Release() {
  if (begunWriter_ != nullptr) begunWriter_->Abandon();
  begunWriter_ = nullptr;
  document_.Close();
  areas_.clear();
  staging_.reset();
}

ConversionKind ConversionRun::Stop() {
  Release();
  manager_.ClearQueue();
  return ConversionKind::Stopped;
}

ConversionKind ConversionRun::Fail(const std::string& text, int openResult) {
  Release();
  manager_.SendProblem({task_.fileNumber, 0, openResult, text});
  return ConversionKind::Failed;
}

// Every listed page through extraction and writer; the file's end when it
// stopped or failed on the way.
std::optional<ConversionKind> ConversionRun::ConvertPages(OutputWriter& writer) {
  int extracted = 0;
  for (int i = 0; i < pageCount_; ++i) {
    const int pageNumber = task_.pages[i];
    SetUpPage(pageNumber);
    nsPDFData::CTextPage* page = document_.ExtractPage(
        pageNumber, BuildTables(), task_.structureAnalysis, task_.individualDataAnalysis);
    // A page the cancel cut short is no problem of the document.
    if (page == nullptr && !manager_.IsCancelled()) {
      manager_.SendProblem({task_.fileNumber, pageNumber, 0,
                            "nothing extracted: " + document_.LastError()});
    } else if (std::string notice = document_.PageNotice(); !notice.empty()) {
      manager_.SendProblem({task_.fileNumber, pageNumber, 0, std::move(notice), true});
    }
    Report(static_cast<float>(2 * i + 1) / static_cast<float>(2 * pageCount_));
    if (CancelSeen()) return Stop();
    if (page != nullptr) {
      ++extracted;
      if (!writer.AddPage(*page, i + 1)) return Fail(writer.FailureText());
      ReportNotices(writer, pageNumber);
    }
    Report(static_cast<float>(2 * i + 2) / static_cast<float>(2 * pageCount_));
    if (CancelSeen()) return Stop();
  }
  if (pageCount_ > 0 && extracted == 0) return Fail("no page of the document could be read");
  return std::nullopt;
}

ConversionKind ConversionRun::Run() {
  // A cancel of the run that came while the previous file ended.
  if (CancelSeen()) return ConversionKind::Stopped;

  RemoveWhatKilledConversionsLeft();
  SetUpReader();
  const int opened = document_.Open(task_.inputPath, task_.userPassword, task_.ownerPassword);
  if (opened < 0) return Fail(OpenResultText(opened), opened);

  std::string stagingFailure;
  staging_ = OutputStaging::Begin(task_.outputPath,
                                  IsFolderOutput(task_.outputType) ? OutputStaging::Kind::Folder
                                                                   : OutputStaging::Kind::File,
                                  stagingFailure);
  if (!staging_) return Fail(stagingFailure);
  OutputWriter& writer = manager_.Writers().For(task_);
  begunWriter_ = &writer;
  if (!writer.Begin({task_, pageCount_, staging_->WriterPath(), manager_.ProgramFolder(),
                     manager_.TemporaryFolder()})) {
    return Fail(writer.FailureText());
  }

  if (const std::optional<ConversionKind> ended = ConvertPages(writer)) return *ended;

  // Every writer has what it needs of the pages by now (it never keeps a
  // page, nor the document): the document, its last page and the engine's
  // store go before the writer packs its output, which can then reuse
  // their memory.
  document_.Close();
  areas_.clear();
  const bool finished = writer.Finish();
  begunWriter_ = nullptr;  // a finished writer holds nothing of the file
  if (finished) ReportNotices(writer, 0);
  // A cancel that came while the writer finished: the output is dropped.
  if (CancelSeen()) return Stop();
  if (!finished) return Fail(writer.FailureText());
  // Another conversion (of this file, into this folder) may have taken the
  // output's name meanwhile: the output then takes the next free one.
  const std::filesystem::path folder = task_.outputPath.parent_path();
  const std::u16string source = Utf8ToWide(task_.inputPath.filename().string());
  const auto names = [&](int number) {
    return number == 0 ? task_.outputPath
                       : NumberedOutputPath(folder, source, task_.outputType, number - 1);
  };
  std::string commitFailure;
  const std::optional<std::filesystem::path> placed = staging_->Commit(names, commitFailure);
  if (!placed) return Fail(commitFailure);
  staging_.reset();
  output_ = *placed;
  return ConversionKind::Done;
}

}  // namespace

ConversionKind RunConversionTask(const ConversionTask& task, ConversionTaskManager& manager,
                                 std::filesystem::path& output) {
  ConversionRun run(task, manager);
  const ConversionKind kind = run.Run();
  output = run.Output();
  return kind;
}
