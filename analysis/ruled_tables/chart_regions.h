#pragma once
// Charts and diagrams drawn with ruling lines: the gridlines and frame of a
// line or bar chart, or the boxes of a flow diagram, cluster into a grid
// like a table's rules. What tells them apart is what the grid holds: a
// table's cells hold its text, a chart's cells hold drawn data (lines and
// curves running across the gridlines, bars rising through them, arrows
// ending on a box) and its text is the ticks and labels along its edges.
#include "analysis/grid/text_copies.h"
#include "model/page_model.h"
#include "model/table_region.h"

// Whether the grid of the table (built for a candidate area of the page)
// is a chart or a diagram rather than a table: fewer than half of its
// cells hold text (CellHasText over the area's text, sorted by top) and the page
// draws at least two marks of data across its grid: a slanted or curved
// stroke crossing one of its inner row or column edges, a filled shape
// reaching across one whose sides stand off the grid's edges (a bar, not
// a rule nor the fill of cells), or a small filled arrow
// head ending on a grid line. A sparse table keeps its grid: its empty
// cells are blank, and a mark drawn inside one cell (a tick) crosses none.
bool GridDrawsAChart(const nsPDFData::CLogicTable& table, const AreaBlocks& blocks,
                     const nsPDFData::CTextPage& page);
bool GridDrawsAChart(const nsPDFData::CLogicTable& table, const TextCopies& copies,
                     const nsPDFData::CTextPage& page);
