// libFuzzer harness over opening, extraction and export B: each input is a
// PDF, probed, opened, then converted as the main window has a file
// converted (the first pages only, to keep each run short), into XLSX or
// CSV, one sheet or a sheet per page, with or without formatting, as its
// last byte chooses. Besides what the sanitizers report, a broken check of
// support/conversion/hostile_conversion.h (the probe and the open disagree,
// output left by a failed file, output missing after a done one, leftovers
// beside the output) is a finding.
//
// Built only with clang and run through scripts/fuzz.sh.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "platform/files.h"
#include "platform/temp_folder.h"
#include "support/conversion/hostile_conversion.h"

namespace {

// Enough pages for the writer's page-to-page steps (one-sheet merging,
// sheet numbering), few enough that a document runs in well under a second.
constexpr int kPagesPerInput = 3;

// A page budget far above what real pages paint (the densest we know draws
// some 2,600 operations) but well below the program's, so that an input
// that paints without end is cut within the run's time limit, the same way.
constexpr capture::PageBudget kBudget{20'000, 2'000'000};

const platform::TempFolder& WorkFolder() {
  static const std::optional<platform::TempFolder> folder =
      platform::TempFolder::Create("sheetmill-fuzz-");
  if (!folder) {
    std::fputs("cannot make a temporary folder\n", stderr);
    std::abort();
  }
  return *folder;
}

testsupport::HostileConversionOptions OptionsFor(const uint8_t* data, size_t size) {
  const uint8_t choice = size > 0 ? data[size - 1] : 0;
  testsupport::HostileConversionOptions options;
  options.outputType = (choice & 1) != 0 ? kOutputCsv : kOutputXlsx;
  options.oneSheet = (choice & 2) != 0;
  options.keepFormatting = (choice & 4) != 0;
  options.pageLimit = kPagesPerInput;
  options.pageBudget = kBudget;
  return options;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::filesystem::path& work = WorkFolder().path();
  const std::filesystem::path input = work / "input.pdf";
  const std::filesystem::path output = work / "output";
  platform::DeleteTree(output);
  if (!platform::CreateFolder(output) ||
      !platform::WriteWholeFile(input, std::string_view(reinterpret_cast<const char*>(data), size))) {
    std::fputs("cannot write the input\n", stderr);
    std::abort();
  }
  const std::string broken = testsupport::ConvertHostileInput(input, output, OptionsFor(data, size));
  if (!broken.empty()) {
    std::fprintf(stderr, "check failed: %s\n", broken.c_str());
    std::abort();
  }
  return 0;
}
