#pragma once
// The entry points that turn a page's ruling lines and text into tables.
// Each keeps what it finds as TableRegions holding their CLogicTable: the
// page's table-region list points at them (the layout passes take their
// tables from there) and the caller gets them to own in `found`.
#include <vector>

#include "analysis/ruling_line_clusters.h"
#include "analysis/text_copies.h"
#include "model/graphic_records.h"
#include "model/page_model.h"

// Whether a table built for a candidate area is taken: at least two rows
// and two columns, and two cells with text (CellHasText) before any cell
// covering most of the table. Sorts `copies` by top.
bool AcceptCandidateTable(const nsPDFData::CLogicTable& table, TextCopies& copies);

// The conversion's automatic detection by ruling lines: candidate areas
// from the page's ruling lines (collected afresh, not from the page's
// cache), a table by borders for each, the acceptance test, then the cells
// filled with the page's words, borders and fills (`shapes` are the page's
// filled rectangles), the table's words taken off the page and the page
// lines under the table marked for pruning. Rejected candidates are freed.
void BuildTablesAuto(nsPDFData::CTextPage& page, std::vector<GraphicGroup*>& shapes,
                     TableRegionList& found);
