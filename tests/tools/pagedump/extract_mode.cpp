// pagedump extract FILE PAGE|all [PASSWORD]
//
// Extracts one page (or every page, in one process) as an XLSX conversion
// does (192 dots per inch, the font-name table, the text measure, the
// analysis passes) and prints the page model (page_model_dump.h). A page
// that gives nothing prints "page N error: <reason>" and the tool exits
// with 3 after the other pages.
#include <cstdio>
#include <string>

#include "analysis/extraction_analysis.h"
#include "capture/document_reader.h"
#include "capture/page_model_dump.h"
#include "modes.h"
#include "page_arguments.h"

int RunExtractMode(const ModeArguments& arguments) {
  PageSelection pages;
  if (arguments.size() < 2 || arguments.size() > 3 || !ParsePageSelection(arguments[1], pages)) {
    std::fputs("usage: pagedump extract FILE PAGE|all [PASSWORD]\n", stderr);
    return kExitUsage;
  }
  PdfDocumentReader reader;
  reader.settings.outputType = kOutputXlsx;
  reader.settings.deletePreviousPage = true;
  reader.settings.measureCallback = MeasureText;
  reader.settings.analysis = &ExtractionAnalysis();
  const int count = reader.OpenDocument(arguments[0], arguments.size() > 2 ? arguments[2] : "", "");
  if (count < 0) {
    std::printf("result: %d\n", count);
    return kExitDocumentFailed;
  }
  bool everyPage = true;
  for (int page = pages.first; page <= (pages.all ? count : pages.first); ++page) {
    const nsPDFData::CTextPage* extracted = reader.ExtractPage(page, false, false, false);
    if (extracted == nullptr) {
      std::printf("page %d error: %s\n", page, reader.LastError().c_str());
      everyPage = false;
      continue;
    }
    std::fputs(DumpTextPage(*extracted, page).c_str(), stdout);
  }
  return everyPage ? kExitDone : kExitSomePagesFailed;
}
