#pragma once
// Stacked tables in export B. Export B rebuilds one table from a whole page,
// so two tables set one above the other share one set of columns. When
// their columns stand at different places, the shared columns put the
// headers and figures of one table under those of the other and leave
// columns that one of them never fills across all its rows.
//
// This step builds the page's columns as before, then looks for the row at
// which the rows above and below would each fill their columns best on
// their own. It gives the two bands columns of their own only when their
// columns truly stand apart: some column of one band straddles two columns
// of the other, or the columns interleave (each band fills a column of the
// shared grid that the other leaves empty, and each alone needs fewer
// columns). A split falling just under a table's heading rows moves above
// them, so that the headings are built with their table. Two tables with a
// paragraph of running text between them are built apart too, unless one
// part would merely continue the other's table without some of its
// columns. A table whose rows merely leave a sparse column empty in part of
// the page keeps one set of columns. Each band numbers its columns
// from the left of the one grid, which has as many columns as the widest
// band; bands are split again as long as they hold stacked tables, up to
// eight bands a page.
#include <cstdint>
#include <vector>

#include "export/spreadsheet/table_rebuild/cell_model.h"

// Builds the columns of candidates that are sorted by right edge and have
// their rows: sets each candidate's column, fills the table's column
// boundaries and returns the column count.
using ColumnBuilder = uint32_t (*)(std::vector<nsPDFData::CSortCell>& candidates,
                                   uint32_t rowCount, nsPDFData::CTable& table);

// Builds the columns with `build`, band by band where the page stacks
// tables whose columns stand apart (see above). Sets each candidate's
// column, gives the table the column boundaries of its widest band and
// returns the grid's column count.
uint32_t BuildColumnsByBands(std::vector<nsPDFData::CSortCell>& candidates, uint32_t rowCount,
                             nsPDFData::CTable& table, ColumnBuilder build);
