#pragma once
// Converts one PDF the way the main window does, for the end-to-end tests
// and pagedump: the file is imported into a file list (probed for its page
// count, unlocked with the password), given its output type, options and
// page range, queued as a task on a conversion task manager, and run by its
// worker; every report is collected and handed on as it comes.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "capture/devices/page_budget.h"
#include "jobs/conversion_host.h"
#include "jobs/conversion_task.h"
#include "jobs/file_list.h"
#include "model/output_types.h"
#include "model/page_model.h"

namespace testsupport {

struct FileConversionRequest {
  std::filesystem::path pdf;
  // The output name is chosen in this folder as the window chooses it
  // ("report.xlsx", then "report(1).xlsx", ...) ...
  std::filesystem::path outputFolder;
  // ... unless an output path is given.
  std::filesystem::path outputPath;
  int outputType = kOutputXlsx;
  std::u16string pageRange;  // the page-range text; empty for every page
  std::string password;
  ExcelOptions spreadsheet;
  bool ocr = false;  // every page's words recognised from a render of the page
  std::u16string fontName;  // the user's font for every word; empty keeps the document's
  // SIGINT and SIGTERM cancel the conversion while it runs, as a stop
  // (platform/termination_signals.h); the outcome tells which signal came.
  bool stopOnSignals = false;
  bool showPageNumbers = false;  // text output: a banner before each page
  // The word-processing layout mode (the file item's, 1 unless changed).
  int layoutMode = 1;
  // Run on the imported item, in its list, once the fields above are set:
  // what the window's option dialogs change before the file is queued.
  std::function<void(PdfFileList&, PdfFileItem&)> prepareItem;
  // The budget of each interpretation of a page, when not the program's:
  // a lower one cuts a page that paints without end sooner, the same way.
  std::optional<capture::PageBudget> pageBudget;
};

struct FileConversionEvents {
  std::function<void(float)> onProgress;
  std::function<void(const ConversionProblem&)> onProblem;
  // Each page the extraction gives (its number and model), as the writer is
  // about to receive it; called on the worker thread.
  std::function<void(int, const nsPDFData::CTextPage&)> onPageExtracted;
};

struct FileConversionOutcome {
  // The page count, or the reader's negative result: the file could not be
  // imported (or stayed locked) and was not converted.
  int probeResult = 0;
  bool pageRangeValid = true;  // false: not converted
  ConversionKind kind = ConversionKind::Failed;
  // The task's output path; for a done file, where its output went (the
  // next free name when the task's was taken while it was converted).
  std::filesystem::path output;
  std::vector<float> fractions;
  std::vector<ConversionProblem> problems;
  int stopSignal = 0;  // the signal that cancelled the conversion, 0 for none

  bool Converted() const { return probeResult > 0 && pageRangeValid; }
};

FileConversionOutcome ConvertFile(const FileConversionRequest& request,
                                  const FileConversionEvents& events = {});

}  // namespace testsupport
