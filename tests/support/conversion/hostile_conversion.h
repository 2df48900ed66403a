#pragma once
// What the fuzzing harness (tests/fuzz) and the regression tests of hostile
// input run on one PDF: the page-count probe, the reader's open, then the
// conversion of the file as the main window has it converted (file_
// conversion.h), and checks of what must hold whatever the input is. The
// sanitizers report what the checks cannot see.
#include <filesystem>
#include <optional>
#include <string>

#include "capture/devices/page_budget.h"
#include "model/output_types.h"

namespace testsupport {

struct HostileConversionOptions {
  int outputType = kOutputXlsx;  // any output type that writes something
  bool oneSheet = false;  // XLSX and CSV
  bool keepFormatting = false;
  int pageLimit = 0;  // convert only the first pages, this many; 0 for all
  std::optional<capture::PageBudget> pageBudget;  // FileConversionRequest's
};

// Probes and opens `pdf`, then converts it with export B into
// `outputFolder` (an existing, empty folder). Returns what went wrong,
// empty when every check held:
// - the probe gives what the reader's open gives;
// - a file that ended as done left its output: the file, or in the CSV
//   folder one file for the document in one-sheet mode, else one for each
//   page that gave something, as the page-image folder has;
// - a file that failed or stopped left no output;
// - nothing else is left in the output folder (no staging place, no
//   temporary file of a writer).
std::string ConvertHostileInput(const std::filesystem::path& pdf,
                                const std::filesystem::path& outputFolder,
                                const HostileConversionOptions& options);

}  // namespace testsupport
