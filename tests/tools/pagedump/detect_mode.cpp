// pagedump detect FILE [PASSWORD]
//
//   page 1 table 100.00 100.00 401.00 191.00
//   page 3 table 72.00 90.50 540.00 300.00
//
// The preview's table detection ("detect on all pages") on every page: the
// page extracted for the preview, its ruling lines clustered into candidate
// areas and each accepted by its table by borders. One line per table area
// found, its corners in points with the origin at the top left of the
// unrotated page. Nothing else goes to standard output: a document that does
// not open, or a page that cannot be read, is reported on standard error.
#include <charconv>
#include <cstdio>
#include <string>

#include "analysis/passes/extraction_analysis.h"
#include "capture/reader/document_reader.h"
#include "modes.h"

namespace {

std::string Points(float value) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 2);
  return result.ec == std::errc() ? std::string(buffer, result.ptr) : std::string("nan");
}

}  // namespace

int RunDetectMode(const ModeArguments& arguments) {
  if (arguments.empty() || arguments.size() > 2) {
    std::fputs("usage: pagedump detect FILE [PASSWORD]\n", stderr);
    return kExitUsage;
  }
  PdfDocumentReader reader;
  reader.settings.measureCallback = MeasureText;
  reader.settings.analysis = &ExtractionAnalysis();
  const int count = reader.OpenDocument(arguments[0], arguments.size() > 1 ? arguments[1] : "", "");
  if (count < 0) {
    std::fprintf(stderr, "result: %d\n", count);
    return kExitDocumentFailed;
  }
  bool everyPage = true;
  for (int page = 1; page <= count; ++page) {
    std::vector<std::unique_ptr<TableRegion>> regions;
    const auto extracted = reader.ExtractPageForDetection(page, regions);
    std::vector<FloatRect> areas;
    for (const auto& region : regions) areas.push_back(region->rect);
    if (!extracted || !reader.MapToUnrotatedPage(page, areas)) {
      std::fprintf(stderr, "page %d error: %s\n", page, reader.LastError().c_str());
      everyPage = false;
      continue;
    }
    for (const FloatRect& area : areas) {
      std::printf("page %d table %s %s %s %s\n", page, Points(area.x).c_str(), Points(area.y).c_str(),
                  Points(area.Right()).c_str(), Points(area.Bottom()).c_str());
    }
  }
  return everyPage ? kExitDone : kExitSomePagesFailed;
}
