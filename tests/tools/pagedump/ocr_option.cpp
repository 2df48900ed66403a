/*
 * Handles --ocr: TakeOcrOption removes the switch, and ConfigureOcrExtraction turns OCR on, picks
 * the output type from the layout choice and rewrites that choice for the caller's later layout
 * step.
 */
#include "ocr_option.h"

#include <algorithm>

#include "model/output_types.h"

bool TakeOcrOption(ModeArguments& arguments) {
  const auto option = std::find(arguments.begin(), arguments.end(), "--ocr");
  if (option == arguments.end()) return false;
  arguments.erase(option);
  return true;
}

void ConfigureOcrExtraction(PageLayoutChoice& choice, ReaderSettings& settings) {
  settings.ocrOn = true;
  settings.layoutMode = 0;
  // text gives TXT, ocr-text gives DOCX, and spreadsheet, ocr-spreadsheet and none all give XLSX.
  settings.outputType = choice == PageLayoutChoice::kText      ? kOutputTxt
                        : choice == PageLayoutChoice::kOcrText ? kOutputDocx
                                                               : kOutputXlsx;
  if (choice == PageLayoutChoice::kNone) settings.analysis = nullptr;
  // The OCR branch lays a spreadsheet or DOCX page out itself.
  if (choice == PageLayoutChoice::kOcrSpreadsheet) choice = PageLayoutChoice::kSpreadsheet;
  if (choice == PageLayoutChoice::kOcrText) choice = PageLayoutChoice::kNone;
}
