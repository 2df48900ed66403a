#pragma once
// Converts a whole PDF with export B as the conversion worker does: every
// page extracted for a spreadsheet (tables left to the writer), laid out by
// the analysis passes, kept until the end, handed to the writer in order,
// then the finish step. Reports each page's times as it goes.
#include <filesystem>
#include <functional>
#include <string>

#include "model/output_types.h"

namespace testsupport {

struct ExportBOptions {
  int outputType = kOutputXlsx;  // kOutputXlsx, or kOutputCsv (output is then a folder)
  bool oneSheet = true;
  bool keepFormatting = false;
  std::string password;
};

struct ExportBPageTimes {
  int page = 0;           // 1-based
  double extractMs = 0;   // extraction with the analysis passes
  double exportMs = 0;    // the writer's page step
  bool extracted = true;  // false when the page gave nothing (it is then skipped)
};

struct ExportBOutcome {
  int openResult = 0;     // the page count, or the reader's negative result
  bool finished = false;  // the finish step succeeded (the output is in place)
  double finishMs = 0;
};

ExportBOutcome ConvertWithExportB(const std::filesystem::path& pdf,
                                  const std::filesystem::path& output,
                                  const ExportBOptions& options,
                                  const std::function<void(const ExportBPageTimes&)>& onPage = {});

}  // namespace testsupport
