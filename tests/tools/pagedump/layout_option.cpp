/*
 * Reads the --layout option into a PageLayoutChoice, points the reader at the matching output type
 * with layout mode 0, and afterwards applies the OCR pages' layout for the two OCR choices.
 * TakeLayoutOption has to run before ConfigureLayoutExtraction, which has to run before a page is
 * extracted; FinishPageLayout then runs on each extracted page.
 */
#include "layout_option.h"

#include <algorithm>

#include "analysis/layout/page_layout.h"
#include "model/output_types.h"

bool TakeLayoutOption(ModeArguments& arguments, PageLayoutChoice& choice) {
  choice = PageLayoutChoice::kSpreadsheet;
  const auto option = std::find(arguments.begin(), arguments.end(), "--layout");
  if (option == arguments.end()) return true;
  // A "--layout" with no word after it has no kind, so it counts as a usage error.
  if (option + 1 == arguments.end()) return false;
  const std::string& kind = *(option + 1);
  if (kind == "spreadsheet") {
    choice = PageLayoutChoice::kSpreadsheet;
  } else if (kind == "text") {
    choice = PageLayoutChoice::kText;
  } else if (kind == "ocr-spreadsheet") {
    choice = PageLayoutChoice::kOcrSpreadsheet;
  } else if (kind == "ocr-text") {
    choice = PageLayoutChoice::kOcrText;
  } else if (kind == "none") {
    choice = PageLayoutChoice::kNone;
  } else {
    return false;
  }
  // Both the flag and its kind are removed, so the caller's count of positional arguments stays
  // right.
  arguments.erase(option, option + 2);
  return true;
}

void ConfigureLayoutExtraction(PageLayoutChoice choice, ReaderSettings& settings) {
  settings.layoutMode = 0;
  switch (choice) {
    case PageLayoutChoice::kSpreadsheet:
      settings.outputType = kOutputXlsx;
      break;
    case PageLayoutChoice::kText:
      settings.outputType = kOutputTxt;
      break;
    case PageLayoutChoice::kOcrSpreadsheet:
    case PageLayoutChoice::kOcrText:
    // These three choices extract identically; only FinishPageLayout tells them apart.
    case PageLayoutChoice::kNone:
      settings.outputType = kOutputDocx;
      break;
  }
}

void FinishPageLayout(PageLayoutChoice choice, nsPDFData::CTextPage& page) {
  if (choice == PageLayoutChoice::kOcrSpreadsheet) LayoutOcrPageForSpreadsheet(page);
  if (choice == PageLayoutChoice::kOcrText) LayoutOcrPageForText(page);
}
