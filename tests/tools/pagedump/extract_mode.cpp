// pagedump extract FILE PAGE|all [PASSWORD]
//                  [--layout spreadsheet|text|ocr-spreadsheet|ocr-text|none]
//                  [--tables borders|auto|structure|individual] [--area X,Y,W,H]
//                  [--ocr] [--type N]
//
// Extracts one page (or every page, in one process) as an XLSX conversion
// does (192 dots per inch, the font-name table, the text measure, the
// analysis passes ending with the spreadsheet layout) and prints the page
// model (listing/page_model_listing.h). --layout text extracts as a TXT conversion
// does (no decorations, the text layout); --layout none runs every pass but
// the layout; --layout ocr-spreadsheet runs the OCR pages' layout on that,
// ocr-text the OCR pages' layout of DOCX (the pages DOCX writer B takes).
// --tables and --area build tables as tables_option.h says and print only
// what was built (listing/table_listing.h). With --ocr the words are
// recognised from a render of the page instead (ocr_option.h). --type N
// extracts as a conversion to output type N does (type_option.h), in place
// of --layout.
// A page that gives nothing prints "page N error: <reason>" and the tool
// exits with 3 after the other pages.
#include <algorithm>
#include <cstdio>
#include <string>

#include "analysis/passes/extraction_analysis.h"
#include "capture/reader/document_reader.h"
#include "layout_option.h"
#include "modes.h"
#include "ocr_option.h"
#include "page_arguments.h"
#include "tables_option.h"
#include "tools/pagedump/listing/page_model_listing.h"
#include "type_option.h"

int RunExtractMode(const ModeArguments& givenArguments) {
  ModeArguments arguments = givenArguments;
  PageSelection pages;
  PageLayoutChoice layout = PageLayoutChoice::kSpreadsheet;
  TablesRequest tables;
  const bool ocr = TakeOcrOption(arguments);
  int outputType = 0;
  const bool layoutGiven =
      std::find(arguments.begin(), arguments.end(), "--layout") != arguments.end();
  if (!TakeLayoutOption(arguments, layout) || !TakeTablesOptions(arguments, tables) ||
      !TakeTypeOption(arguments, outputType) || (outputType != 0 && layoutGiven) ||
      arguments.size() < 2 || arguments.size() > 3 || !ParsePageSelection(arguments[1], pages)) {
    std::fputs(
        "usage: pagedump extract FILE PAGE|all [PASSWORD] "
        "[--layout spreadsheet|text|ocr-spreadsheet|ocr-text|none | --type N] "
        "[--tables borders|auto|structure|individual] [--area X,Y,W,H] [--ocr]\n",
        stderr);
    return kExitUsage;
  }
  PdfDocumentReader reader;
  ConfigureLayoutExtraction(layout, reader.settings);
  if (outputType != 0) ConfigureTypeExtraction(outputType, reader.settings);
  reader.settings.deletePreviousPage = true;
  reader.settings.measureCallback = MeasureText;
  reader.settings.analysis = &ExtractionAnalysis();
  if (ocr) ConfigureOcrExtraction(layout, reader.settings);
  const int count = reader.OpenDocument(arguments[0], arguments.size() > 2 ? arguments[2] : "", "");
  if (count < 0) {
    std::printf("result: %d\n", count);
    return kExitDocumentFailed;
  }
  bool everyPage = true;
  for (int page = pages.first; page <= (pages.all ? count : pages.first); ++page) {
    if (tables.choice != TablesChoice::kNone) {
      everyPage = PrintPageTables(tables, reader, page) && everyPage;
      continue;
    }
    const bool buildTables = outputType != 0 && TypeBuildsTables(outputType);
    nsPDFData::CTextPage* extracted = reader.ExtractPage(page, buildTables, false, false);
    if (extracted == nullptr) {
      std::printf("page %d error: %s\n", page, reader.LastError().c_str());
      everyPage = false;
      continue;
    }
    FinishPageLayout(layout, *extracted);
    std::fputs(DumpTextPage(*extracted, page).c_str(), stdout);
  }
  return everyPage ? kExitDone : kExitSomePagesFailed;
}
