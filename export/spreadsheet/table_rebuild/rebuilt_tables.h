#pragma once
// What the table rebuild made: every table rebuilt from a page's lines and
// every line piece cut from them, kept process-wide until the writer that
// asked for them has written them (its finish step, or the next begin after
// a stopped file, releases them). Cells of earlier pages still point into
// their pieces when one-sheet mode merges all pages at the end.
//
// Only one spreadsheet conversion runs at a time, on the conversion worker;
// the record is used without locks.
#include <memory>
#include <vector>

#include "export/spreadsheet/table_rebuild/cell_model.h"
#include "model/page_model.h"

struct RebuiltTables {
  // The tables built for the pages being written.
  std::vector<nsPDFData::OwnedTable> tables;
  // The line pieces cut by the rebuild of those pages; they borrow the
  // page's words and release only themselves.
  std::vector<std::unique_ptr<nsPDFData::CTextLineCopy>> madeLines;
};

// Created on first use, never freed.
RebuiltTables& GetRebuiltTables();
