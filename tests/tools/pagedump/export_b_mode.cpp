// pagedump xlsx FILE OUT.xlsx [--one-sheet] [--keep-formatting] [--password PW]
// pagedump csv FILE OUTDIR [--one-sheet] [--password PW]
//
// Converts the whole document with export B, the default spreadsheet writer,
// the way a conversion does (support/conversion/export_b_conversion.h), and
// prints each page's time and the finish:
//
//   page 1: extract 12.41 ms, export 0.35 ms
//   page 2: extract 10.02 ms, export 0.21 ms
//   finish: 8.77 ms, written OUT.xlsx
//
// A page that gives nothing prints "page N: nothing extracted" and is left
// out. Exits with 1 when the document does not open ("result: -4"), with 3
// when the output could not be written ("finish: failed").
#include <cstdio>
#include <string>

#include "modes.h"
#include "support/conversion/export_b_conversion.h"

namespace {

// The switches after the two paths; false for an unknown one.
bool ParseSwitches(const ModeArguments& arguments, bool keepFormattingAllowed,
                   testsupport::ExportBOptions& options) {
  options.oneSheet = false;
  for (size_t i = 2; i < arguments.size(); ++i) {
    if (arguments[i] == "--one-sheet") {
      options.oneSheet = true;
    } else if (keepFormattingAllowed && arguments[i] == "--keep-formatting") {
      options.keepFormatting = true;
    } else if (arguments[i] == "--password" && i + 1 < arguments.size()) {
      options.password = arguments[++i];
    } else {
      return false;
    }
  }
  return true;
}

int Convert(const ModeArguments& arguments, const testsupport::ExportBOptions& options) {
  const auto outcome = testsupport::ConvertWithExportB(
      arguments[0], arguments[1], options, [](const testsupport::ExportBPageTimes& times) {
        if (!times.extracted) {
          std::printf("page %d: nothing extracted\n", times.page);
        } else {
          std::printf("page %d: extract %.2f ms, export %.2f ms\n", times.page, times.extractMs,
                      times.exportMs);
        }
        std::fflush(stdout);
      });
  if (outcome.openResult < 0) {
    std::printf("result: %d\n", outcome.openResult);
    return kExitDocumentFailed;
  }
  if (!outcome.finished) {
    std::puts("finish: failed");
    return kExitSomePagesFailed;
  }
  std::printf("finish: %.2f ms, written %s\n", outcome.finishMs, arguments[1].c_str());
  return kExitDone;
}

}  // namespace

int RunXlsxMode(const ModeArguments& arguments) {
  testsupport::ExportBOptions options;
  options.outputType = kOutputXlsx;
  if (arguments.size() < 2 || !ParseSwitches(arguments, true, options)) {
    std::fputs(
        "usage: pagedump xlsx FILE OUT.xlsx [--one-sheet] [--keep-formatting] [--password PW]\n",
        stderr);
    return kExitUsage;
  }
  return Convert(arguments, options);
}

int RunCsvMode(const ModeArguments& arguments) {
  testsupport::ExportBOptions options;
  options.outputType = kOutputCsv;
  if (arguments.size() < 2 || !ParseSwitches(arguments, false, options)) {
    std::fputs("usage: pagedump csv FILE OUTDIR [--one-sheet] [--password PW]\n", stderr);
    return kExitUsage;
  }
  return Convert(arguments, options);
}
