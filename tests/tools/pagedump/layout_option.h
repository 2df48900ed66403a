#pragma once
// The --layout option of pagedump extract: the layout pass to run on each
// extracted page before it is printed.
#include "capture/page_model.h"
#include "modes.h"

enum class PageLayoutChoice { kNone, kText, kSpreadsheet, kOcrSpreadsheet };

// Takes "--layout text|spreadsheet|ocr-spreadsheet" out of the arguments
// (kNone when absent); false for a missing or unknown kind.
bool TakeLayoutOption(ModeArguments& arguments, PageLayoutChoice& choice);

// Runs the chosen layout on the page (nothing for kNone).
void ApplyPageLayout(PageLayoutChoice choice, nsPDFData::CTextPage& page);
