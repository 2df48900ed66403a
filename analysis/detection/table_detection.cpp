#include "analysis/detection/table_detection.h"

#include <cmath>

#include "analysis/grid/table_grid.h"
#include "analysis/ruled_tables/chart_regions.h"
#include "analysis/ruled_tables/column_rule_tables.h"
#include "analysis/ruled_tables/frame_notes.h"
#include "analysis/ruled_tables/nested_tables.h"
#include "analysis/ruled_tables/region_lines.h"
#include "analysis/ruled_tables/rule_stack_tables.h"
#include "analysis/ruled_tables/rule_table_words.h"
#include "analysis/ruled_tables/stacked_line_rows.h"
#include "analysis/ruled_tables/table_filling.h"
#include "analysis/ruled_tables/unshared_rule_split.h"
#include "analysis/text_tables/data_structure_table.h"
#include "analysis/text_tables/individual_data_table.h"

using nsPDFData::CLogicTable;
using nsPDFData::CTextPage;

namespace {

// The ruling lines of the page as one detection collects them.
struct PageRulingLines {
  RulingLineList horizontal;
  RulingLineList vertical;
};

// Collects the page's ruling lines, with the boxes of its words outside
// tables: they tell a white end row of a table shaded on every other row.
// Collecting the lines leaves the text as it is, so the boxes are gathered
// only if such a row is looked for.
void CollectLinesOfPage(const CTextPage& page, RulingLineList& horizontal,
                        RulingLineList& vertical) {
  const auto wordBoxes = [&page] {
    std::vector<FloatRect> boxes;
    for (const nsPDFData::CTextWord* word : analysis::WordsOutsideTables(page)) boxes.push_back(word->box);
    return boxes;
  };
  CollectRulingLines(page.graphicGroups, horizontal, vertical, page.box.width, page.box.height,
                     wordBoxes);
}

// Fills the region's cells with `blocks`, the text of its rectangle as
// CollectAreaBlocks gives it (in that order or sorted by top), and takes
// its text and lines off the page.
void FinishTable(CTextPage& page, TableRegion& region, AreaBlocks& blocks,
                 const PageRulingLines& lines, const std::vector<GraphicGroup*>& shapes,
                 const FillColourGrid& grid) {
  CollectRegionSourceLines(region, lines.horizontal, lines.vertical);
  TableAreaText text{std::move(blocks), {}};
  FillTableCells(*region.table, text, page, region, shapes, grid);
  RemoveTableTextFromPage(text, page);
  for (GraphicElement* line : region.pageHorizontalLines) MarkLineCoveredByTable(*line, region.rect);
  for (GraphicElement* line : region.pageVerticalLines) MarkLineCoveredByTable(*line, region.rect);
}

// The part of a region split off above a rule that parts its column lines
// (see SplitRegionAtUnsharedRule), given the table of its rules when that
// has two columns and the part holds two lines of text or more: a box of
// figures whose lines the stacked-row cut makes rows.
bool SplitOffPartHoldsATable(CTextPage& page, TableRegion& part) {
  part.table = BuildBorderTable(part);
  if (!part.table || part.table->columnBoundaries.size() < 3) return false;
  AreaBlocks blocks;
  CollectAreaBlocks(page, part.rect, blocks);
  return blocks.size() >= 2;
}

// The page's own ruling lines, collected into its cache the first time.
void CollectPageRulingLines(CTextPage& page) {
  if (page.graphicGroups.empty() || page.rulingLinesCollected) return;
  CollectLinesOfPage(page, page.horizontalRulingLines, page.verticalRulingLines);
  page.rulingLinesCollected = true;
}

// Tables ruled by horizontal rules alone, then by column rules alone, away
// from the tables found by their grids and from each other.
TableRegionList RuleStackCandidates(const CTextPage& page, const RulingLineList& horizontal,
                                    const RulingLineList& vertical, const TableRegionList& found) {
  std::vector<FloatRect> taken;
  for (const auto& region : found) taken.push_back(region->rect);
  TableRegionList stacks;
  FindRuleStackRegions(page, horizontal, vertical, taken, stacks);
  for (const auto& region : stacks) taken.push_back(region->rect);
  FindColumnRuleRegions(page, horizontal, vertical, taken, stacks);
  return stacks;
}

// The rectangle of a page captured turned clockwise by `turn` degrees
// (90, 180 or 270), whose box is `turned`, in the page as it is: the
// inverse of the turn RotateRegionToPage gives the user's areas of such a
// page, without its rounding.
FloatRect TurnedBack(const FloatRect& r, int turn, const FloatRect& turned) {
  switch (turn) {
    case 90:
      return FloatRect{r.y, turned.width - r.Right(), r.height, r.width};
    case 180:
      return FloatRect{turned.width - r.Right(), turned.height - r.Bottom(), r.width, r.height};
    case 270:
      return FloatRect{turned.height - r.Bottom(), r.x, r.height, r.width};
    default:
      return r;
  }
}

// A region detected on a page captured turned, turned back into the page as
// it is: its rectangle and grid lines (a quarter turn makes rows of the
// columns), the border pointers on the sides they now lie on, and its table
// built again from the turned lines.
void TurnRegionBack(TableRegion& region, int turn, const FloatRect& turned) {
  region.rect = TurnedBack(region.rect, turn, turned);
  for (auto& line : region.horizontalGridLines) line->rect = TurnedBack(line->rect, turn, turned);
  for (auto& line : region.verticalGridLines) line->rect = TurnedBack(line->rect, turn, turned);
  if (turn != 180) std::swap(region.horizontalGridLines, region.verticalGridLines);
  for (auto& line : region.horizontalGridLines) line->horizontal = true;
  for (auto& line : region.verticalGridLines) line->horizontal = false;
  GraphicElement* borders[] = {region.leftBorder, region.topBorder, region.rightBorder,
                               region.bottomBorder};
  region.leftBorder = region.topBorder = region.rightBorder = region.bottomBorder = nullptr;
  const FloatRect& r = region.rect;
  for (GraphicElement* border : borders) {
    if (border == nullptr) continue;
    const FloatRect& b = border->rect;
    if (border->horizontal) {
      const bool top = std::fabs(b.y - r.y) < std::fabs(b.y - r.Bottom());
      (top ? region.topBorder : region.bottomBorder) = border;
    } else {
      const bool left = std::fabs(b.x - r.x) < std::fabs(b.x - r.Right());
      (left ? region.leftBorder : region.rightBorder) = border;
    }
  }
  region.table = BuildLogicTableFromLines(region);
  if (region.table) BuildLogicTableCells(*region.table, region);
}

// Ends a candidate whose frame holds the table's notes under its last rule
// at that rule (frame_notes.h) and builds its table again without them:
// the notes stay text of the page.
void LeaveNotesOutOfTheFrame(std::unique_ptr<CLogicTable>& table, AreaBlocks& blocks, TableRegion& region,
                             CTextPage& page) {
  const std::optional<float> top = NotesRowTop(*table, blocks);
  if (!top || !EndRegionAt(region, *top)) return;
  blocks.clear();
  CollectAreaBlocks(page, region.rect, blocks);
  table = BuildBorderTableWithNested(region, page);
}

long long TowardZero(double value) {
  if (!(value == value)) return 0;
  return static_cast<long long>(std::fmax(std::fmin(value, 1e15), -1e15));
}

}  // namespace

TableMethod MethodOfFlags(bool byDataStructure, bool byIndividualData) {
  if (byIndividualData) return TableMethod::kIndividualData;
  return byDataStructure ? TableMethod::kDataStructure : TableMethod::kBorders;
}

std::unique_ptr<CLogicTable> BuildTableByMethod(TableMethod method, TextCopies& copies,
                                                TableRegion& region, const CTextPage& page) {
  switch (method) {
    case TableMethod::kIndividualData:
      return BuildIndividualDataTable(copies, region, page);
    case TableMethod::kDataStructure:
      return BuildDataStructureTable(copies, region, page);
    case TableMethod::kBorders:
      break;
  }
  return BuildBorderTableWithNested(region, page);
}

std::unique_ptr<CLogicTable> BuildBorderTableWithNested(TableRegion& region, const CTextPage& page) {
  AddNestedTableLines(region, page);
  return BuildBorderTable(region);
}

namespace {

template <typename List>
bool AcceptCandidateTableWith(const CLogicTable& table, List& copies) {
  if (table.columnBoundaries.size() < 3 || table.rowBoundaries.size() < 3) return false;
  SortTextCopiesByTop(copies);
  int withText = 0;
  CopiesPassed passed;
  for (const auto& cell : table.cells) {
    const int answer = CellHasText(*cell, table, copies, passed);
    if (answer < 0) return false;
    withText += answer;
    if (withText >= 2) return true;
  }
  return false;
}

}  // namespace

bool AcceptCandidateTable(const CLogicTable& table, TextCopies& copies) {
  return AcceptCandidateTableWith(table, copies);
}

bool AcceptCandidateTable(const CLogicTable& table, AreaBlocks& blocks) {
  return AcceptCandidateTableWith(table, blocks);
}

void BuildTablesAuto(CTextPage& page, std::vector<GraphicGroup*>& shapes, TableMethod method,
                     TableRegionList& found) {
  if (page.graphicGroups.empty()) return;
  PageRulingLines lines;
  CollectLinesOfPage(page, lines.horizontal, lines.vertical);
  if (lines.horizontal.empty() && lines.vertical.empty()) return;
  TableRegionList candidates;
  if (!lines.horizontal.empty() && !lines.vertical.empty())
    ClusterRulingLines(candidates, lines.horizontal, lines.vertical, page.graphicGroups);
  std::unique_ptr<FillColourGrid> grid;
  // The table of a candidate when it is accepted, and the area's text as
  // its cells will take it.
  const auto acceptedTable = [&](TableRegion& candidate, AreaBlocks& blocks) -> std::unique_ptr<CLogicTable> {
    // The rules' builder only reads the page's blocks, which still hold
    // the region's text when the cells are filled; the text-driven
    // builders rework copies of theirs.
    if (method == TableMethod::kBorders) {
      CollectAreaBlocks(page, candidate.rect, blocks);
      if (blocks.empty()) return nullptr;
      std::unique_ptr<CLogicTable> table = BuildBorderTableWithNested(candidate, page);
      if (table) LeaveNotesOutOfTheFrame(table, blocks, candidate, page);
      if (!table || !AcceptCandidateTable(*table, blocks) || GridDrawsAChart(*table, blocks, page)) return nullptr;
      return table;
    }
    TextCopies copies;
    CollectTextLinesInRect(page, candidate.rect, copies);
    if (copies.empty()) return nullptr;
    std::unique_ptr<CLogicTable> table = BuildTableByMethod(method, copies, candidate, page);
    if (!table || !AcceptCandidateTable(*table, copies) || GridDrawsAChart(*table, copies, page)) return nullptr;
    return table;
  };
  const auto build = [&](std::unique_ptr<TableRegion>& candidate) {
    AreaBlocks blocks;
    std::unique_ptr<CLogicTable> table = acceptedTable(*candidate, blocks);
    if (!table) return;
    candidate->table = std::move(table);
    page.tableRegions.push_back(candidate.get());
    found.push_back(std::move(candidate));
    if (!grid) grid = std::make_unique<FillColourGrid>(shapes, page.box.width, page.box.height);
    if (method != TableMethod::kBorders) CollectAreaBlocks(page, found.back()->rect, blocks);
    FinishTable(page, *found.back(), blocks, lines, shapes, *grid);
    // Tables by their rules alone take a body that the rules leave whole
    // apart along its lined-up rows; the text-driven methods cut rows
    // themselves.
    if (method == TableMethod::kBorders)
      SplitRowsOfStackedLines(*found.back()->table, *found.back());
  };
  // A box drawn right over a table may share its cluster of lines: the part
  // above a rule that parts their column lines becomes a table of its own.
  const auto splitOff = [&](std::unique_ptr<TableRegion>& candidate) {
    RegionSplit split = SplitRegionAtUnsharedRule(*candidate, lines.vertical);
    if (!split.above || !SplitOffPartHoldsATable(page, *split.above)) return;
    page.tableRegions.push_back(split.above.get());
    found.push_back(std::move(split.above));
    if (!grid) grid = std::make_unique<FillColourGrid>(shapes, page.box.width, page.box.height);
    AreaBlocks blocks;
    CollectAreaBlocks(page, found.back()->rect, blocks);
    FinishTable(page, *found.back(), blocks, lines, shapes, *grid);
    SplitRowsOfStackedLines(*found.back()->table, *found.back());
    candidate = std::move(split.below);
  };
  for (auto& candidate : candidates) {
    if (method == TableMethod::kBorders) splitOff(candidate);
    build(candidate);
  }
  if (method != TableMethod::kBorders) return;
  TableRegionList stacks = RuleStackCandidates(page, lines.horizontal, lines.vertical, found);
  for (auto& candidate : stacks) build(candidate);
}

void BuildTablesFromUserAreas(const std::vector<TableRegion*>& userAreas, CTextPage& page,
                              std::vector<GraphicGroup*>& shapes, int rotation,
                              TableRegionList& found) {
  if (userAreas.empty()) return;
  PageRulingLines lines;
  CollectLinesOfPage(page, lines.horizontal, lines.vertical);
  TableRegionList copies;
  for (const TableRegion* area : userAreas) {
    if (area == nullptr || area->type != kTableArea) continue;
    copies.push_back(CopyTableRegion(*area));
    if (rotation != 0) RotateRegionToPage(*copies.back(), page.box, rotation);
  }
  const FillColourGrid grid(shapes, page.box.width, page.box.height);
  for (auto& copy : copies) {
    std::unique_ptr<CLogicTable> table = BuildLogicTableFromLines(*copy);
    if (!table) continue;
    BuildLogicTableCells(*table, *copy);
    copy->table = std::move(table);
    page.tableRegions.push_back(copy.get());
    found.push_back(std::move(copy));
    AreaBlocks blocks;
    CollectAreaBlocks(page, found.back()->rect, blocks);
    FinishTable(page, *found.back(), blocks, lines, shapes, grid);
    // An area the preview's detection left as it found it has the rules'
    // coarse grid: its stacked rows are cut as the automatic detection cuts
    // them, so that the same table comes out either way. A grid the user
    // drew or shaped converts exactly as the preview shows it.
    if (!found.back()->shapedByUser) SplitRowsOfStackedLines(*found.back()->table, *found.back());
  }
}

void DetectTableRegions(CTextPage& page, TableRegionList& found) {
  const std::size_t first = found.size();
  CollectPageRulingLines(page);
  if (page.horizontalRulingLines.empty() && page.verticalRulingLines.empty()) return;
  const auto accept = [&](std::unique_ptr<TableRegion>& candidate) {
    AreaBlocks blocks;
    CollectAreaBlocks(page, candidate->rect, blocks);
    if (blocks.empty()) return;
    SortTextCopiesByTop(blocks);
    std::unique_ptr<CLogicTable> table = BuildBorderTableWithNested(*candidate, page);
    if (table) LeaveNotesOutOfTheFrame(table, blocks, *candidate, page);
    if (!table || !AcceptCandidateTable(*table, blocks) || GridDrawsAChart(*table, blocks, page)) return;
    candidate->pageNumber = page.pageNumber;
    candidate->table = std::move(table);
    SortHorizontalGridLines(*candidate);
    SortVerticalGridLines(*candidate);
    page.tableRegions.push_back(candidate.get());
    found.push_back(std::move(candidate));
  };
  TableRegionList candidates;
  if (!page.horizontalRulingLines.empty() && !page.verticalRulingLines.empty())
    ClusterRulingLines(candidates, page.horizontalRulingLines, page.verticalRulingLines,
                       page.graphicGroups);
  // The box the conversion splits off a table's region (see BuildTablesAuto)
  // is an area of its own.
  const auto splitOff = [&](std::unique_ptr<TableRegion>& candidate) {
    RegionSplit split = SplitRegionAtUnsharedRule(*candidate, page.verticalRulingLines);
    if (!split.above || !SplitOffPartHoldsATable(page, *split.above)) return;
    split.above->pageNumber = page.pageNumber;
    SortHorizontalGridLines(*split.above);
    SortVerticalGridLines(*split.above);
    page.tableRegions.push_back(split.above.get());
    found.push_back(std::move(split.above));
    candidate = std::move(split.below);
  };
  for (auto& candidate : candidates) {
    splitOff(candidate);
    accept(candidate);
  }
  // The areas the conversion finds by their horizontal or column rules
  // alone, so that a page whose areas the preview detected converts the
  // same tables.
  TableRegionList stacks =
      RuleStackCandidates(page, page.horizontalRulingLines, page.verticalRulingLines, found);
  for (auto& candidate : stacks) accept(candidate);
  if (page.uprightTurn == 0) return;
  for (std::size_t i = first; i < found.size(); ++i)
    TurnRegionBack(*found[i], page.uprightTurn, page.box);
}

void AnalyzeTableRegion(CTextPage& page, TableRegion& region, TableMethod method) {
  region.table.reset();
  CollectPageRulingLines(page);
  region.leftBorder = region.topBorder = region.rightBorder = region.bottomBorder = nullptr;
  region.horizontalGridLines.clear();
  region.verticalGridLines.clear();
  BuildRegionLinesFromPage(region, page.horizontalRulingLines, page.verticalRulingLines);
  TextCopies copies;
  CollectTextLinesInRect(page, region.rect, copies);
  std::unique_ptr<CLogicTable> table = BuildTableByMethod(method, copies, region, page);
  if (!table) return;
  region.table = std::move(table);
  SortHorizontalGridLines(region);
  SortVerticalGridLines(region);
}

FloatRect RotateRectToPage(const FloatRect& r, int angle, const FloatRect& turnedPage) {
  long long x0 = TowardZero(r.x);
  long long y0 = TowardZero(r.y);
  long long x1 = TowardZero(static_cast<double>(r.x) + r.width);
  long long y1 = TowardZero(static_cast<double>(r.y) + r.height);
  if (angle == 90 || angle == 180 || angle == 270) {
    // The view's point (x, y) in page space, the turn about the page's
    // origin followed by the shift that brings the page back to it.
    const double w = turnedPage.width;
    const double h = turnedPage.height;
    const auto turn = [&](double x, double y) -> std::pair<double, double> {
      switch (angle) {
        case 90:
          return {h - y, x};
        case 180:
          return {w - x, h - y};
        default:
          return {y, w - x};
      }
    };
    const auto [ax, ay] = turn(static_cast<double>(x0), static_cast<double>(y0));
    const auto [bx, by] = turn(static_cast<double>(x1), static_cast<double>(y1));
    x0 = TowardZero(std::fmin(ax, bx));
    y0 = TowardZero(std::fmin(ay, by));
    x1 = TowardZero(std::fmax(ax, bx));
    y1 = TowardZero(std::fmax(ay, by));
  }
  return FloatRect{static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1 - x0),
                   static_cast<float>(y1 - y0)};
}

void RotateRegionToPage(TableRegion& region, const FloatRect& page, int angle) {
  const bool quarter = angle == 90 || angle == 270;
  const FloatRect turned = quarter ? FloatRect{page.x, page.y, page.height, page.width} : page;
  region.rect = RotateRectToPage(region.rect, angle, turned);
  for (auto& line : region.horizontalGridLines) line->rect = RotateRectToPage(line->rect, angle, turned);
  for (auto& line : region.verticalGridLines) line->rect = RotateRectToPage(line->rect, angle, turned);
  if (quarter) std::swap(region.horizontalGridLines, region.verticalGridLines);
}
