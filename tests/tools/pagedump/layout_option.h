#pragma once
// The --layout option of pagedump extract: which layout the printed page
// has been through. Each choice extracts the page as the conversion whose
// output kind runs that layout does, so that the page also gets exactly
// that conversion's other analysis passes.
#include "capture/reader/document_reader.h"
#include "model/page_model.h"
#include "modes.h"

enum class PageLayoutChoice {
  kSpreadsheet,     // an XLSX conversion (the default)
  kText,            // a TXT conversion
  kOcrSpreadsheet,  // every pass but the layout, then the OCR pages' layout
  kOcrText,         // the same with the OCR pages' word-processing layout
  kNone,            // every pass but the layout (a DOCX conversion in layout mode 0)
};

// Takes "--layout spreadsheet|text|ocr-spreadsheet|none" out of the
// arguments (kSpreadsheet when absent); false for a missing or unknown kind.
bool TakeLayoutOption(ModeArguments& arguments, PageLayoutChoice& choice);

// The output type and layout mode of the conversion the choice stands for.
void ConfigureLayoutExtraction(PageLayoutChoice choice, ReaderSettings& settings);

// What the extraction does not run itself: the OCR pages' layout, which a
// real conversion reaches only through the OCR branch.
void FinishPageLayout(PageLayoutChoice choice, nsPDFData::CTextPage& page);
