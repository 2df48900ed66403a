/*
 * Finds tables from ruling lines. BuildTablesAuto collects the page's horizontal and vertical
 * ruling lines once, clusters them into candidate areas, builds a bordered table for each area,
 * and keeps the tables that AcceptCandidateTable passes. Each kept region goes to FinishTable,
 * which fills its cells from the same collected lines and then takes the table's text and lines
 * off the page.
 */
#include "analysis/table_detection.h"

#include "analysis/region_lines.h"
#include "analysis/table_filling.h"
#include "analysis/table_grid.h"

using nsPDFData::CLogicTable;
using nsPDFData::CTextPage;

namespace {

// The ruling lines of the page as one detection collects them.
struct PageRulingLines {
  RulingLineList horizontal;
  RulingLineList vertical;
};

// Fills the accepted region's cells and takes its text and lines off the
// page.
void FinishTable(CTextPage& page, TableRegion& region, const PageRulingLines& lines,
                 const std::vector<GraphicGroup*>& shapes, const FillColourGrid& grid) {
  // The same text copies are used first to fill the cells and then to remove that text from the
  // page, so both steps see the same words.
  TextCopies copies;
  CollectTextLinesInRect(page, region.rect, copies);
  CollectRegionSourceLines(region, lines.horizontal, lines.vertical);
  FillTableCells(*region.table, copies, region, shapes, grid);
  RemoveTableTextFromPage(copies, page);
  for (GraphicElement* line : region.pageHorizontalLines) MarkLineCoveredByTable(*line, region.rect);
  for (GraphicElement* line : region.pageVerticalLines) MarkLineCoveredByTable(*line, region.rect);
}

}  // namespace

bool AcceptCandidateTable(const CLogicTable& table, TextCopies& copies) {
  // Three boundaries bound two rows or columns, so fewer than three means a single row or column,
  // which is never taken as a table.
  if (table.columnBoundaries.size() < 3 || table.rowBoundaries.size() < 3) return false;
  SortTextCopiesByTop(copies);
  int withText = 0;
  for (const auto& cell : table.cells) {
    const int answer = CellHasText(*cell, table, copies);
    // A negative answer rejects the whole table at once. Otherwise the answers are summed, and the
    // loop stops as soon as the sum reaches 2, so later cells are not checked.
    if (answer < 0) return false;
    withText += answer;
    if (withText >= 2) return true;
  }
  // An empty cell list, or fewer than two cells with text, rejects the table.
  return false;
}

void BuildTablesAuto(CTextPage& page, std::vector<GraphicGroup*>& shapes, TableRegionList& found) {
  if (page.graphicGroups.empty()) return;
  PageRulingLines lines;
  CollectRulingLines(page.graphicGroups, lines.horizontal, lines.vertical, page.box.width,
                     page.box.height);
  // A grid needs lines in both directions; a page with only one kind finds nothing.
  if (lines.horizontal.empty() || lines.vertical.empty()) return;
  TableRegionList candidates;
  ClusterRulingLines(candidates, lines.horizontal, lines.vertical, page.graphicGroups);
  if (candidates.empty()) return;
  const FillColourGrid grid(shapes, page.box.width, page.box.height);
  for (auto& candidate : candidates) {
    TextCopies copies;
    CollectTextLinesInRect(page, candidate->rect, copies);
    // A candidate with no text is skipped. Like a rejected one, it stays in `candidates` and is
    // freed with it when the function returns.
    if (copies.empty()) continue;
    std::unique_ptr<CLogicTable> table = BuildBorderTable(*candidate);
    if (!table || !AcceptCandidateTable(*table, copies)) continue;
    candidate->table = std::move(table);
    // The page keeps a raw pointer to the region, and the region is then moved to `found`. Moving
    // the unique_ptr leaves the region at the same address, so the page's pointer stays valid.
    // After the move `candidate` is null, so FinishTable must reach the region through
    // `found.back()`.
    page.tableRegions.push_back(candidate.get());
    found.push_back(std::move(candidate));
    FinishTable(page, *found.back(), lines, shapes, grid);
  }
}
