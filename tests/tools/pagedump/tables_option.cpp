#include "tables_option.h"

#include <algorithm>
#include <cstdio>

#include "tools/pagedump/listing/table_listing.h"

bool TakeTablesOption(ModeArguments& arguments, TablesChoice& choice) {
  choice = TablesChoice::kNone;
  const auto option = std::find(arguments.begin(), arguments.end(), "--tables");
  if (option == arguments.end()) return true;
  if (option + 1 == arguments.end()) return false;
  const std::string& method = *(option + 1);
  if (method == "borders") {
    choice = TablesChoice::kBorders;
  } else {
    return false;
  }
  arguments.erase(option, option + 2);
  return true;
}

bool PrintPageTables(TablesChoice choice, PdfDocumentReader& reader, int page) {
  const bool detect = choice != TablesChoice::kNone;
  nsPDFData::CTextPage* extracted = reader.ExtractPage(page, detect, false, false);
  if (extracted == nullptr) {
    std::printf("page %d error: %s\n", page, reader.LastError().c_str());
    return false;
  }
  std::fputs(DumpPageTables(*extracted, page).c_str(), stdout);
  return true;
}
