#include "layout_option.h"

#include <algorithm>

#include "analysis/page_layout.h"

bool TakeLayoutOption(ModeArguments& arguments, PageLayoutChoice& choice) {
  choice = PageLayoutChoice::kNone;
  const auto option = std::find(arguments.begin(), arguments.end(), "--layout");
  if (option == arguments.end()) return true;
  if (option + 1 == arguments.end()) return false;
  const std::string& kind = *(option + 1);
  if (kind == "text") {
    choice = PageLayoutChoice::kText;
  } else if (kind == "spreadsheet") {
    choice = PageLayoutChoice::kSpreadsheet;
  } else if (kind == "ocr-spreadsheet") {
    choice = PageLayoutChoice::kOcrSpreadsheet;
  } else {
    return false;
  }
  arguments.erase(option, option + 2);
  return true;
}

void ApplyPageLayout(PageLayoutChoice choice, nsPDFData::CTextPage& page) {
  switch (choice) {
    case PageLayoutChoice::kNone:
      break;
    case PageLayoutChoice::kText:
      LayoutPageForText(page);
      break;
    case PageLayoutChoice::kSpreadsheet:
      LayoutPageForSpreadsheet(page);
      break;
    case PageLayoutChoice::kOcrSpreadsheet:
      LayoutOcrPageForSpreadsheet(page);
      break;
  }
}
