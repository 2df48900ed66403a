/*
 * Times export B over pages that are already extracted. TimeWorkbook runs begin, one export step
 * per page and finish on a fresh record, timing the finish separately, and formats one report
 * line. ExportBTimingReport writes one workbook with a sheet per page, then single-sheet workbooks
 * over a quarter, a half and all of the pages.
 */
#include "export_b_timing.h"

#include <sys/resource.h>

#include <chrono>
#include <cstdio>

#include "export/spreadsheet/export_b/driver.h"
#include "model/output_types.h"
#include "platform/folders.h"

namespace {

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Writes the first `count` pages as one workbook; the report line.
std::string TimeWorkbook(const std::vector<nsPDFData::CTextPage*>& pages, size_t count,
                         bool oneSheet, const std::filesystem::path& output) {
  // Each workbook gets its own fresh record.
  CStructureTableExport record;
  const Clock::time_point start = Clock::now();
  BeginExcelExportB(platform::ProgramFolder(), {}, record, static_cast<int>(count), kOutputXlsx,
                    output, 2, oneSheet, false, false);
  // Page numbers start at 1, while the vector index starts at 0.
  for (size_t n = 1; n <= count; ++n) ExportPageB(record, *pages[n - 1], static_cast<int>(n));
  const Clock::time_point finishStart = Clock::now();
  const bool finished = FinishExcelExportB(record);
  const double finish = Milliseconds(finishStart);
  const double all = Milliseconds(start);

  char line[200];
  std::snprintf(line, sizeof line,
                "  %-13s %5zu pages: %7.3f ms per page (finish %.1f ms), peak memory %.1f MB%s\n",
                oneSheet ? "one sheet," : "page sheets,", count, all / static_cast<double>(count),
                finish, PeakMegabytes(), finished ? "" : " FAILED");
  return line;
}

}  // namespace

std::string ExportBTimingReport(const std::vector<nsPDFData::CTextPage*>& pages,
                                const std::filesystem::path& folder) {
  std::string report = "export B after extraction (XLSX):\n";
  // With no pages, only the header line is returned.
  if (pages.empty()) return report;
  const size_t all = pages.size();
  report += TimeWorkbook(pages, all, false, folder / "pages.xlsx");
  // With 10 pages the counts are 2, 5 and 10. With 3 pages they are 0, 1 and 3, and the 0 is
  // skipped.
  for (const size_t count : {all / 4, all / 2, all}) {
    if (count == 0) continue;
    report += TimeWorkbook(pages, count, true,
                           folder / ("one-sheet-" + std::to_string(count) + ".xlsx"));
  }
  return report;
}

double PeakMegabytes() {
  rusage usage{};
  // ru_maxrss of this process is taken as kilobytes and divided by 1024 to give megabytes.
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss / 1024.0;
}
