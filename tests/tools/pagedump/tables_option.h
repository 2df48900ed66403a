#pragma once
// The --tables option of pagedump extract: which table building the
// extraction runs, and the listing of the tables it built
// (listing/table_listing.h) in place of the whole page model.
#include "capture/reader/document_reader.h"
#include "modes.h"

enum class TablesChoice {
  kNone,     // no table building: the page model is printed
  kBorders,  // tables from ruling lines, as a conversion by table borders
};

// Takes "--tables borders" out of the arguments (kNone when absent); false
// for a missing or unknown method.
bool TakeTablesOption(ModeArguments& arguments, TablesChoice& choice);

// Extracts the page as the conversion of the choice does and prints its
// tables; false, with the reader's error printed, when the page gives
// nothing.
bool PrintPageTables(TablesChoice choice, PdfDocumentReader& reader, int page);
