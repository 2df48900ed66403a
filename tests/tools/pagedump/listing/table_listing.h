#pragma once
// A text listing of the tables of an analysed page: each table's box, row
// and column boundaries, and its cells with their spans, text, borders and
// fills; and of table regions with their grid lines.
//
//   page 1 tables 1
//   table box 100.00 100.00 300.00 90.00 rows 3 columns 3 cells 9
//    row boundaries 100.00 130.00 160.00 190.00
//    column boundaries 100.00 200.00 300.00 400.00
//    cell rows 1-1 columns 1-1 text "A1" fill none
//     borders left 0 0 0 255 1.00 dash 0, top ..., right ..., bottom ...
//
// A border without a drawn line shows as "none"; the cell text is its lines
// joined by " / ", each line's words by blanks.
#include <string>

#include "model/page_model.h"
#include "model/table_region.h"

// Every table among the page's text objects and floating blocks, in order.
std::string DumpPageTables(const nsPDFData::CTextPage& page, int pageNumber);

// One table.
std::string DumpLogicTable(const nsPDFData::CLogicTable& table);

// A region: its rectangle and grid lines, then its table when it has one.
std::string DumpTableRegion(const TableRegion& region);
