// pagedump: a developer tool that prints what the page capture sees of a
// PDF, one mode at a time. Not part of the product.
#include <cstdio>
#include <string_view>

#include "modes.h"

namespace {

// One row of the mode table: the name compared with the first argument, the line PrintUsage lists,
// and the function that receives the remaining arguments and returns the exit code.
struct Mode {
  std::string_view name;
  std::string_view usage;
  int (*run)(const ModeArguments&);
};

constexpr Mode kModes[] = {
    {"probe", "probe FILE [PASSWORD]", RunProbeMode},
    {"capture", "capture FILE PAGE|all [PASSWORD]", RunCaptureMode},
    {"extract", "extract FILE PAGE|all [PASSWORD] [--layout spreadsheet|text|ocr-spreadsheet|ocr-text"
     "|none | --type N] [--tables borders|auto|structure|individual] [--area X,Y,W,H] [--ocr]",
     RunExtractMode},
    {"detect", "detect FILE [PASSWORD]", RunDetectMode},
    {"render", "render FILE PAGE ZOOM OUT.png", RunRenderMode},
    {"convert", kConvertUsage, RunConvertMode},
    {"xlsx", kXlsxUsage, RunXlsxMode},
    {"csv", kCsvUsage, RunCsvMode},
};

// Lists every mode's usage on standard error and returns kExitUsage, so callers can return its
// result directly.
int PrintUsage() {
  std::fputs("usage: pagedump MODE ARGUMENTS\n", stderr);
  for (const Mode& mode : kModes) {
    std::fprintf(stderr, "  pagedump %.*s\n", static_cast<int>(mode.usage.size()), mode.usage.data());
  }
  return kExitUsage;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return PrintUsage();
  const std::string_view name = argv[1];
  for (const Mode& mode : kModes) {
    // ModeArguments is built from argv[2] onward, so each mode sees only its own arguments; an
    // unknown name falls through to the usage text.
    if (mode.name == name) return mode.run(ModeArguments(argv + 2, argv + argc));
  }
  return PrintUsage();
}
