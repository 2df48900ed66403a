#pragma once
// The --tables and --area options of pagedump extract: which table building
// the extraction runs, and the listing of what it built
// (listing/table_listing.h) in place of the whole page model.
//
//   --tables borders|auto|structure|individual
//       the conversion's automatic detection (BuildTablesAuto) by table
//       borders ("auto" is the same), by data structure or by individual
//       data; prints the tables of each page.
//   --area X,Y,W,H  (points, origin at the top left of the page)
//       a table area drawn on the page: the preview's re-analysis of it by
//       the method (AnalyzeTableRegion; "auto" is borders) prints the area's
//       grid lines and table, then a conversion with that area as the
//       user's table area (BuildTablesFromUserAreas) prints its filled table.
#include "capture/reader/document_reader.h"
#include "model/model_types.h"
#include "modes.h"

enum class TablesChoice {
  kNone,  // no table building: the page model is printed
  kBorders,
  kAuto,
  kStructure,
  kIndividual,
};

struct TablesRequest {
  TablesChoice choice = TablesChoice::kNone;
  bool hasArea = false;
  FloatRect area;
};

// Takes "--tables METHOD" and "--area X,Y,W,H" out of the arguments (an
// area alone means --tables auto); false for a missing or unknown method or
// an area that is not four numbers with a positive width and height.
bool TakeTablesOptions(ModeArguments& arguments, TablesRequest& request);

// Extracts the page as the request says and prints what was built; false,
// with the reader's error printed, when the page gives nothing.
bool PrintPageTables(const TablesRequest& request, PdfDocumentReader& reader, int page);
