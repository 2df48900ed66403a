#pragma once
// analysis/detection/ holds the table detection's entry points (this file)
// and the preview's grid edits (grid_edits.h), above both table builders
// (analysis/ruled_tables/, analysis/text_tables/).
//
// The entry points that turn a page's ruling lines and text into tables.
// Each keeps what it finds as TableRegions holding their CLogicTable: the
// page's table-region list points at them (the layout passes take their
// tables from there) and the caller gets them to own in `found`.
//
//   BuildTablesAuto           conversion: candidates from ruling lines, a
//                             method, the acceptance test, cells filled
//   BuildTablesFromUserAreas  conversion: the user's areas taken as drawn
//   DetectTableRegions        preview: candidates by borders, not filled
//   AnalyzeTableRegion        preview: one area again by a method
#include <vector>

#include "analysis/grid/text_copies.h"
#include "analysis/ruled_tables/ruling_line_clusters.h"
#include "model/graphic_records.h"
#include "model/page_model.h"

// How a table is built inside an area: from its grid lines only, or from
// the structure of its text, or from its individual data.
enum class TableMethod { kBorders, kDataStructure, kIndividualData };

// The method of the two flags; individual data wins over data structure.
TableMethod MethodOfFlags(bool byDataStructure, bool byIndividualData);

// The table of the area by the method (it reworks `copies`); null when the
// region's lines give no grid.
std::unique_ptr<nsPDFData::CLogicTable> BuildTableByMethod(TableMethod method, TextCopies& copies,
                                                           TableRegion& region,
                                                           const nsPDFData::CTextPage& page);

// The table of the area by its grid lines, with the lines of the tables
// drawn inside its cells added first (nested_tables.h).
std::unique_ptr<nsPDFData::CLogicTable> BuildBorderTableWithNested(TableRegion& region,
                                                                   const nsPDFData::CTextPage& page);

// Whether a table built for a candidate area is taken: at least two rows
// and two columns, and two cells with text (CellHasText) before any cell
// covering most of the table. Sorts `copies` (or the area's blocks) by top.
bool AcceptCandidateTable(const nsPDFData::CLogicTable& table, TextCopies& copies);
bool AcceptCandidateTable(const nsPDFData::CLogicTable& table, AreaBlocks& blocks);

// The conversion's automatic detection: candidate areas from the page's
// ruling lines (collected afresh, not from the page's cache), a table by
// the method for each, the acceptance test (a grid that draws a chart or a
// diagram is no table: chart_regions.h), then the cells filled with the
// page's words, borders and fills (`shapes` are the page's filled
// rectangles), the table's words taken off the page and the page lines
// under the table marked for pruning. Rejected candidates are freed.
void BuildTablesAuto(nsPDFData::CTextPage& page, std::vector<GraphicGroup*>& shapes,
                     TableMethod method, TableRegionList& found);

// The conversion of the user's table areas of the page (which stay the
// caller's): a copy of each, turned by `rotation` (0, 90, 180 or 270)
// from the view it was drawn on (the preview's turned view, or the page as
// it is for a page extracted turned) into the page, gives its table from
// its grid lines as drawn (no trimming, no acceptance test), filled as
// above, its stacked rows cut as the detection by borders cuts them. A
// copy whose lines give no grid is dropped.
void BuildTablesFromUserAreas(const std::vector<TableRegion*>& userAreas,
                              nsPDFData::CTextPage& page, std::vector<GraphicGroup*>& shapes,
                              int rotation, TableRegionList& found);

// The preview's detection on a page model built for display: the page's
// ruling lines (collected once into its cache), candidates (grids, then
// stacks of horizontal rules away from them, as the conversion by borders
// finds them), tables by borders and the same acceptance test. Accepted
// regions get the page's number and sorted grid lines; cells are not
// filled and nothing leaves the page. On a page captured turned upright
// (its uprightTurn) the regions are turned back into the page as it is,
// their tables built again from the turned lines.
void DetectTableRegions(nsPDFData::CTextPage& page, TableRegionList& found);

// The preview's re-analysis of one area: its table and grid lines are
// replaced by those the method builds from the page's ruling lines (the
// page's cache, collected when missing) and the area's text. No acceptance
// test; the cells are not filled.
void AnalyzeTableRegion(nsPDFData::CTextPage& page, TableRegion& region, TableMethod method);

// The rectangle turned from the preview's view rotated by `angle` back into
// page space: truncated to whole points first (toward zero), turned about
// the page `turnedPage` (the page as the view shows it), each corner of the
// result truncated again. An angle other than 90, 180 or 270 leaves the
// whole-point box.
FloatRect RotateRectToPage(const FloatRect& rectangle, int angle, const FloatRect& turnedPage);

// The region and every one of its grid lines turned back into the page
// `page`; for 90 and 270 the two grid lists change places. Only
// rectangles change.
void RotateRegionToPage(TableRegion& region, const FloatRect& page, int angle);
