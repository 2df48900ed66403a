/*
 * Drives export B over a whole document in order. The reader opens the PDF, and the export is
 * begun with the page count. Each page is then extracted and passed to the export in turn, and the
 * finish step writes the output. Every step is timed on the steady clock, and each page's times go
 * to the callback as soon as that page is done.
 */
#include "support/conversion/export_b_conversion.h"

#include <chrono>

#include "analysis/extraction_analysis.h"
#include "capture/reader/document_reader.h"
#include "export/spreadsheet/export_b_driver.h"
#include "platform/files.h"
#include "platform/folders.h"
#include "platform/text_measure.h"

namespace testsupport {

namespace {

// The method of the conversion: by data structures, which selects export B.
constexpr int kDetectByDataStructure = 2;

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

}  // namespace

ExportBOutcome ConvertWithExportB(const std::filesystem::path& pdf,
                                  const std::filesystem::path& output,
                                  const ExportBOptions& options,
                                  const std::function<void(const ExportBPageTimes&)>& onPage) {
  ExportBOutcome outcome;
  PdfDocumentReader reader;
  reader.settings.outputType = options.outputType;
  reader.settings.deletePreviousPage = false;  // the writer reads every page until the end
  reader.settings.measureCallback = MeasureText;
  reader.settings.analysis = &ExtractionAnalysis();
  outcome.openResult = reader.OpenDocument(pdf, options.password, "");

  // The export is begun before the open result is checked, with 0 pages when the open failed; that
  // case then abandons it and returns with finished false.
  CStructureTableExport record;
  BeginExcelExportB(platform::ProgramFolder(), {}, record,
                    outcome.openResult > 0 ? outcome.openResult : 0, options.outputType, output,
                    kDetectByDataStructure, options.oneSheet, options.keepFormatting, false);
  if (outcome.openResult < 0) {
    AbandonExcelExportB(record);
    return outcome;
  }
  // The CSV files go into a folder of their own, made once the document opened.
  if (options.outputType != kOutputXlsx) platform::CreateFolder(output);
  for (int n = 1; n <= outcome.openResult; ++n) {
    ExportBPageTimes times;
    times.page = n;
    Clock::time_point start = Clock::now();
    nsPDFData::CTextPage* page = reader.ExtractPage(n, false, true, false);
    times.extractMs = MillisecondsSince(start);
    // A page that gave nothing keeps exportMs at 0 and is still reported to the callback.
    times.extracted = page != nullptr;
    if (page) {
      start = Clock::now();
      ExportPageB(record, *page, n);
      times.exportMs = MillisecondsSince(start);
    }
    if (onPage) onPage(times);
  }
  const Clock::time_point start = Clock::now();
  outcome.finished = FinishExcelExportB(record);
  outcome.finishMs = MillisecondsSince(start);
  // The reader is closed only after the finish step, since the pages it kept stay in use by the
  // writer until then.
  reader.CloseDocument();
  return outcome;
}

}  // namespace testsupport
