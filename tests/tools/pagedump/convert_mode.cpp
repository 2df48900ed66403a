// pagedump convert FILE OUTDIR [--type xlsx|csv|txt|docx|pptx|rtf|doc|images|epub|html]
//     [--pages LIST] [--password PW] [--method 1|2] [--one-sheet]
//     [--keep-formatting] [--table-areas-only] [--show-page-number] [--ocr]
//     [--layout-mode 1|2|3]
// pagedump xlsx FILE OUT.xlsx [--one-sheet] [--keep-formatting] [--password PW] [--ocr]
//     [--method 1|2]
// pagedump csv FILE OUTDIR [--one-sheet] [--password PW] [--ocr] [--method 1|2]
//
// Runs one file through the conversion task manager exactly as the main
// window does (support/conversion/file_conversion.h): imported, unlocked
// with the password, queued with its output type, options and page range,
// converted by the worker; with --ocr, every page's words recognised from a
// render of the page (in English; DOCX with --ocr is DOCX writer B's, in
// the word-processing layout mode --layout-mode gives, 1 by default). The
// output is named in OUTDIR as the window
// names it (FILE.xlsx, then FILE(1).xlsx, ...); the short forms xlsx and
// csv write to the path given. Prints each report as it comes and the
// file's end:
//
//   progress 0.25
//   progress 0.5
//   page 2: nothing extracted: <why>
//   progress 0.75
//   progress 1
//   done: OUTDIR/FILE.xlsx
//
// Exits with 1 when the document cannot be imported ("result: -4"), with 2
// for bad arguments (an invalid page range included), with 3 when the file
// failed ("failed: <why>") or stopped. SIGINT or SIGTERM stops the
// conversion in order ("stopped": nothing is left at the output, no private
// folder behind), and the tool then ends by that signal.
#include <cctype>
#include <cstdio>
#include <optional>
#include <string>

#include "jobs/output_names.h"
#include "model/text_routines.h"
#include "modes.h"
#include "platform/termination_signals.h"
#include "support/conversion/file_conversion.h"

namespace {

using testsupport::FileConversionRequest;

// The output type code of a name such as "xlsx" (any letter case); page
// images also answer to "images".
std::optional<int> OutputTypeOf(const std::string& name) {
  if (name == "images") return kOutputPageImages;
  for (int type = kOutputDocx; type <= kOutputDoc; ++type) {
    const std::string typeName = WideToUtf8(OutputTypeName(type));
    if (typeName.size() != name.size()) continue;
    bool same = true;
    for (size_t i = 0; i < name.size(); ++i) {
      same = same && std::tolower(static_cast<unsigned char>(name[i])) ==
                         std::tolower(static_cast<unsigned char>(typeName[i]));
    }
    if (same) return type;
  }
  return std::nullopt;
}

// Which switches a form of the mode takes.
struct Switches {
  bool all = false;             // convert: every switch
  bool keepFormatting = false;  // xlsx: --keep-formatting too
};

// The switches after the two paths; false for an unknown or incomplete one.
bool ParseSwitches(const ModeArguments& arguments, Switches allowed,
                   FileConversionRequest& request) {
  for (size_t i = 2; i < arguments.size(); ++i) {
    const std::string& name = arguments[i];
    const bool hasValue = i + 1 < arguments.size();
    if (name == "--one-sheet") {
      request.spreadsheet.oneSheet = true;
    } else if (name == "--keep-formatting" && (allowed.all || allowed.keepFormatting)) {
      request.spreadsheet.keepFormatting = true;
    } else if (name == "--password" && hasValue) {
      request.password = arguments[++i];
    } else if (name == "--ocr") {
      request.ocr = true;
    } else if (name == "--method" && hasValue) {
      const std::string& method = arguments[++i];
      if (method != "1" && method != "2") return false;
      request.spreadsheet.detectionMethod =
          method == "1" ? kDetectByBorders : kDetectByDataStructure;
    } else if (!allowed.all) {
      return false;
    } else if (name == "--table-areas-only") {
      request.spreadsheet.tableAreasOnly = true;
    } else if (name == "--show-page-number") {
      request.showPageNumbers = true;
    } else if (name == "--layout-mode" && hasValue) {
      const std::string& mode = arguments[++i];
      if (mode != "1" && mode != "2" && mode != "3") return false;
      request.layoutMode = mode[0] - '0';
    } else if (name == "--type" && hasValue) {
      const std::optional<int> type = OutputTypeOf(arguments[++i]);
      if (!type) return false;
      request.outputType = *type;
    } else if (name == "--pages" && hasValue) {
      request.pageRange = Utf8ToWide(arguments[++i]);
    } else {
      return false;
    }
  }
  return true;
}

int Convert(FileConversionRequest request) {
  request.stopOnSignals = true;
  testsupport::FileConversionEvents events;
  events.onProgress = [](float fraction) {
    std::printf("progress %g\n", fraction);
    std::fflush(stdout);
  };
  events.onProblem = [](const ConversionProblem& problem) {
    if (problem.page == 0) return;  // the file's own problem comes with its end
    std::printf("page %d: %s\n", problem.page, problem.text.c_str());
    std::fflush(stdout);
  };
  const auto outcome = testsupport::ConvertFile(request, events);
  if (outcome.stopSignal != 0) {
    std::puts("stopped");
    std::fflush(stdout);
    platform::EndBySignal(outcome.stopSignal);
  }
  if (outcome.probeResult < 1) {
    std::printf("result: %d\n", outcome.probeResult);
    return kExitDocumentFailed;
  }
  if (!outcome.pageRangeValid) {
    std::fprintf(stderr, "invalid page range for a document of %d pages\n", outcome.probeResult);
    return kExitUsage;
  }
  // The last line is out before the tool ends, whatever ends it.
  int exitCode = kExitSomePagesFailed;
  switch (outcome.kind) {
    case ConversionKind::Done:
      std::printf("done: %s\n", outcome.output.c_str());
      exitCode = kExitDone;
      break;
    case ConversionKind::Stopped:
      std::puts("stopped");
      break;
    default:
      for (const ConversionProblem& problem : outcome.problems) {
        if (problem.page == 0) std::printf("failed: %s\n", problem.text.c_str());
      }
      break;
  }
  std::fflush(stdout);
  return exitCode;
}

int Usage(const char* usage) {
  std::fprintf(stderr, "usage: pagedump %s\n", usage);
  return kExitUsage;
}

}  // namespace

int RunConvertMode(const ModeArguments& arguments) {
  FileConversionRequest request;
  if (arguments.size() < 2 || !ParseSwitches(arguments, {.all = true}, request)) {
    return Usage(kConvertUsage);
  }
  request.pdf = arguments[0];
  request.outputFolder = arguments[1];
  return Convert(request);
}

int RunXlsxMode(const ModeArguments& arguments) {
  FileConversionRequest request;
  if (arguments.size() < 2 || !ParseSwitches(arguments, {.keepFormatting = true}, request)) {
    return Usage(kXlsxUsage);
  }
  request.pdf = arguments[0];
  request.outputPath = arguments[1];
  return Convert(request);
}

int RunCsvMode(const ModeArguments& arguments) {
  FileConversionRequest request;
  request.outputType = kOutputCsv;
  if (arguments.size() < 2 || !ParseSwitches(arguments, {}, request)) return Usage(kCsvUsage);
  request.pdf = arguments[0];
  request.outputPath = arguments[1];
  return Convert(request);
}
