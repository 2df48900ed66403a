#pragma once
// export/spreadsheet/table_rebuild/ is export B's table engine: from the
// page's lines to tables of rows, columns and cells (this file, with the
// line cuts, running text, span overlaps, column passes and bands, row
// continuation, ruled headers and records, stacked and spanning headings,
// spanning labels and the page's rules), the cell records those tables hold
// (cell_model.h, cell_format.h) and the questions every writer of cells
// asks of them (cell_lines.h, cell_text.h, cell_values.h, gap_units.h). It
// knows nothing of XML, packages or files: it is a library of its own that
// links without any writer, and no writer's header may be included here.
//
// The table engine of export B: rebuilds a grid from the positions of a
// page's text alone, without looking at ruling lines.
//
// For each region of the page it gathers the text lines that lie in the
// region, cuts lines at wide gaps between words into separate candidates,
// groups the candidates into rows by vertical overlap and into columns by
// horizontal reach, and fills one table per region with boundaries, a grid
// and one cell per candidate.
//
// Every table made here and every line piece cut here is registered in
// the rebuilt tables (rebuilt_tables.h), kept until the finish step: cells of
// earlier pages still point into their pieces when one-sheet mode merges
// all pages at the end. The page itself is only read.
#include <algorithm>
#include <vector>

#include "export/spreadsheet/table_rebuild/cell_format.h"
#include "export/spreadsheet/table_rebuild/cell_model.h"
#include "export/spreadsheet/table_rebuild/line_cuts.h"
#include "export/spreadsheet/table_rebuild/page_rules.h"
#include "model/model_types.h"
#include "model/page_model.h"

// A region of a page from which one table is rebuilt; export B gives each
// page one region, the page rectangle.
struct LayoutRegion {
  FloatRect box;
};

// The candidates of each region, in region order.
using RegionCandidates = std::vector<std::vector<nsPDFData::CSortCell>>;

// One new table per region, appended to `tables` in region order and
// kept in the rebuilt tables. A region without candidates yields an
// empty table.
void BuildRegionTables(const std::vector<LayoutRegion>& regions, const nsPDFData::CTextPage& page,
                       std::vector<nsPDFData::CTable*>& tables);

// A line of the page's text and the paragraph that holds it (none for the
// content of a floating block).
struct PageTextLine {
  nsPDFData::CTextLine* line = nullptr;
  const nsPDFData::CTextLine* paragraph = nullptr;
};

// The page's lines: the third level of the text objects (block, paragraph,
// line) in list order, then the content of each floating block.
std::vector<PageTextLine> PageTextLines(const nsPDFData::CTextPage& page);

// Offers the page's lines to the regions: the third level of the text
// objects (block, paragraph, line) in list order, then the content of each
// floating block.
void AssignPageLinesToRegions(const nsPDFData::CTextPage& page,
                              const std::vector<LayoutRegion>& regions, RegionCandidates& perRegion);

// Cuts one line at every gap wider than 0.8 x the next word's font size,
// and at narrower gaps on the page's column gutters when they are given
// (line_cuts.h; the pieces are kept in the rebuilt tables),
// and appends each candidate to every region that takes it. A line of
// `paragraph` that reads as running text (running_text.h) is not
// cut.
void AssignLineToRegions(nsPDFData::CTextLine& line, const std::vector<LayoutRegion>& regions,
                         RegionCandidates& perRegion, const ColumnGutters* gutters = nullptr,
                         const nsPDFData::CTextLine* paragraph = nullptr);

// A piece of `line` holding its words [first, last) (first < last <= the
// word count), kept in the rebuilt tables.
nsPDFData::CTextLine* MakeLinePiece(const nsPDFData::CTextLine& line, size_t first, size_t last);

// True when the region is at least 1 point wide and high and more than 60 %
// of the line's area lies inside it.
bool RegionTakesLine(const FloatRect& region, const FloatRect& line);

// Sorts and numbers the candidates in place and fills the empty table:
// rows by overlap below the row starter's bottom, columns by reach from the
// column starter's right edge (refined by the column passes, so that lines
// outside the table's rows leave its columns alone, and built band by band
// where the page stacks tables whose columns stand apart), the grid, and
// one cell per candidate; a heading over several columns starts at the
// first of them and spans to the last (spanning_headings.h).
// With the page's rules, the lines of a ruled header cell are one cell and
// a heading over a rule of its own spans the columns under that rule
// (ruled_headers.h). The words of a chart in `chartAreas` (chart_words.h)
// are laid out apart, in rows of their own after the run of rows beside
// the chart, so that they open no column beside the table's rows.
void BuildTableFromLines(std::vector<nsPDFData::CSortCell>& candidates, nsPDFData::CTable& table,
                         const PageRules* rules = nullptr,
                         const std::vector<FloatRect>& chartAreas = {});

// True when the horizontal spans overlap by at least 0.3 x the narrower
// width.
inline bool SpansOverlap(const FloatRect& a, const FloatRect& b) {
  const float overlap = std::min(a.Right(), b.Right()) - std::max(a.x, b.x);
  if (overlap < 0) return false;
  return overlap >= 0.3f * std::min(a.width, b.width);
}

// True when the candidate's span overlaps that of any listed candidate.
bool OverlapsAnySpan(const std::vector<const nsPDFData::CSortCell*>& list,
                     const nsPDFData::CSortCell& candidate);

// Sorts ascending by bottom edge (byRightEdge 0) or by right edge
// (otherwise). The sort is stable: candidates with equal keys keep the
// page order.
void SortCandidateCells(std::vector<nsPDFData::CSortCell>::iterator first,
                        std::vector<nsPDFData::CSortCell>::iterator last);
