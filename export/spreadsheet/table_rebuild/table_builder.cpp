#include "export/spreadsheet/table_rebuild/table_builder.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "export/spreadsheet/table_rebuild/bulleted_lists.h"
#include "export/spreadsheet/table_rebuild/chart_words.h"
#include "export/spreadsheet/table_rebuild/column_bands.h"
#include "export/spreadsheet/table_rebuild/column_passes.h"
#include "export/spreadsheet/table_rebuild/group_headings.h"
#include "export/spreadsheet/table_rebuild/line_cuts.h"
#include "export/spreadsheet/table_rebuild/rebuilt_tables.h"
#include "export/spreadsheet/table_rebuild/row_continuation.h"
#include "export/spreadsheet/table_rebuild/ruled_headers.h"
#include "export/spreadsheet/table_rebuild/ruled_records.h"
#include "export/spreadsheet/table_rebuild/running_text.h"
#include "export/spreadsheet/table_rebuild/spanning_headings.h"
#include "export/spreadsheet/table_rebuild/spanning_labels.h"
#include "export/spreadsheet/table_rebuild/stacked_headings.h"

using nsPDFData::CShowCell;
using nsPDFData::CSortCell;
using nsPDFData::CTable;
using nsPDFData::CTextLine;
using nsPDFData::CTextLineCopy;
using nsPDFData::CTextWord;

namespace {

float SortKey(const CSortCell& cell) {
  const FloatRect& box = cell.item->box;
  return cell.byRightEdge == 0 ? box.Bottom() : box.Right();
}

// Rows: each candidate without a row starts one and takes every later
// candidate whose top lies more than a tenth of the starter's height above
// the starter's bottom and whose span overlaps no member's. Returns the row
// count.
uint32_t AssignRows(std::vector<CSortCell>& candidates, CTable& table) {
  uint32_t rowCount = 0;
  std::vector<const CSortCell*> members;
  for (size_t i = 0; i < candidates.size(); ++i) {
    CSortCell& starter = candidates[i];
    if (starter.row == 0) {
      ++rowCount;
      members.assign(1, &starter);
      const FloatRect& box = starter.item->box;
      if (table.rowBoundaries.empty()) table.rowBoundaries.push_back(box.y);
      table.rowBoundaries.push_back(box.Bottom());
      starter.row = rowCount;
      for (size_t k = i + 1; k < candidates.size(); ++k) {
        CSortCell& other = candidates[k];
        if (other.row != 0) continue;
        if (!(box.Bottom() - other.item->box.y > 0.1f * box.height)) continue;
        if (OverlapsAnySpan(members, other)) continue;
        other.row = rowCount;
        starter.aloneInRow = 0;
        other.aloneInRow = 0;
        members.push_back(&other);
      }
    }
    starter.byRightEdge = 1;
  }
  return rowCount;
}

// Columns: each candidate without a column starts one; a later candidate
// joins while its left lies before the column's reach and its row is not
// taken in the column yet. Taking one rescans for every candidate that now
// qualifies. Only a candidate marked in `mayWiden` widens the reach: one
// alone in its row, or a line outside the table's rows, joins without
// widening it. The rows taken by the current column are stamped with its
// number, so a qualification test costs constant time.
uint32_t AssignColumns(std::vector<CSortCell>& candidates, uint32_t rowCount,
                       const std::vector<uint8_t>& mayWiden, CTable& table) {
  uint32_t columnCount = 0;
  std::vector<uint32_t> rowTakenByColumn(rowCount + 1, 0);
  const size_t n = candidates.size();
  for (size_t i = 0; i < n; ++i) {
    CSortCell& starter = candidates[i];
    if (starter.column != 0) continue;
    ++columnCount;
    const FloatRect& box = starter.item->box;
    float reach = box.Right();
    if (table.columnBoundaries.empty()) table.columnBoundaries.push_back(box.x);
    table.columnBoundaries.push_back(box.Right());
    starter.column = columnCount;
    rowTakenByColumn[starter.row] = columnCount;

    auto qualifies = [&](const CSortCell& cell) {
      return cell.column == 0 && cell.item->box.x < reach &&
             rowTakenByColumn[cell.row] != columnCount;
    };
    auto take = [&](size_t index) {
      CSortCell& cell = candidates[index];
      cell.column = columnCount;
      const float right = cell.item->box.Right();
      if (right > reach && mayWiden[index] != 0) reach = right;
      rowTakenByColumn[cell.row] = columnCount;
    };
    for (size_t k = i + 1; k < n; ++k) {
      if (!qualifies(candidates[k])) continue;
      take(k);
      for (size_t j = i + 1; j < n; ++j) {
        if (qualifies(candidates[j])) take(j);
      }
    }
  }
  return columnCount;
}

// Columns by reach, refined by the column passes.
uint32_t BuildColumns(std::vector<CSortCell>& candidates, uint32_t rowCount, CTable& table) {
  const std::vector<uint8_t> tableRows = TableRows(candidates, rowCount);
  const uint32_t columnCount = AssignColumns(
      candidates, rowCount, CandidatesThatMayWidenColumns(candidates, rowCount, tableRows), table);
  const uint32_t folded =
      FoldColumnsOutsideTableRows(candidates, rowCount, columnCount, tableRows, table);
  return JoinColumnsWithoutSharedRows(candidates, rowCount, folded, table);
}

}  // namespace

CTextLine* MakeLinePiece(const CTextLine& line, size_t first, size_t last) {
  auto piece = std::make_unique<CTextLineCopy>(nsPDFData::kKindLine);
  piece->words.assign(line.words.begin() + static_cast<std::ptrdiff_t>(first),
                      line.words.begin() + static_cast<std::ptrdiff_t>(last));
  const FloatRect& firstBox = line.words[first]->box;
  const FloatRect& lastBox = line.words[last - 1]->box;
  piece->box = {firstBox.x, line.box.y, lastBox.Right() - firstBox.x, line.box.height};
  CTextLine* made = piece.get();
  GetRebuiltTables().madeLines.push_back(std::move(piece));
  return made;
}

bool RegionTakesLine(const FloatRect& region, const FloatRect& line) {
  // A width or height that truncates to 0 takes nothing; compared as floats,
  // since a huge or undefined size from a page has no integer.
  if (!(std::fabs(region.width) >= 1.0f) || !(std::fabs(region.height) >= 1.0f)) return false;
  const float overlapWidth =
      std::min(region.Right(), line.Right()) - std::max(region.x, line.x);
  const float overlapHeight =
      std::min(region.Bottom(), line.Bottom()) - std::max(region.y, line.y);
  if (!(overlapWidth > 0) || !(overlapHeight > 0)) return false;
  // A positive overlap implies a positive line width and height.
  return overlapWidth * overlapHeight / (line.width * line.height) > 0.6f;
}

bool OverlapsAnySpan(const std::vector<const CSortCell*>& list, const CSortCell& candidate) {
  return std::any_of(list.begin(), list.end(), [&](const CSortCell* member) {
    return SpansOverlap(member->item->box, candidate.item->box);
  });
}

void SortCandidateCells(std::vector<CSortCell>::iterator first,
                        std::vector<CSortCell>::iterator last) {
  std::stable_sort(first, last, [](const CSortCell& a, const CSortCell& b) {
    return SortKey(a) < SortKey(b);
  });
}

void AssignLineToRegions(CTextLine& line, const std::vector<LayoutRegion>& regions,
                         RegionCandidates& perRegion, const ColumnGutters* gutters,
                         const CTextLine* paragraph) {
  std::vector<CTextLine*> items;
  // A stretched line of prose stays whole: cut at its word spaces it would
  // open columns across the table that only the prose fills.
  const bool runningText = paragraph != nullptr && ReadsAsRunningText(line, *paragraph);
  const std::vector<size_t> cuts =
      runningText ? std::vector<size_t>{} : LineCutPoints(line, gutters);
  if (cuts.empty()) {
    items.push_back(&line);
  } else {
    size_t first = 0;
    for (size_t cut : cuts) {
      items.push_back(MakeLinePiece(line, first, cut));
      first = cut;
    }
    items.push_back(MakeLinePiece(line, first, line.words.size()));
  }
  for (CTextLine* item : items) {
    CSortCell candidate;
    candidate.item = item;
    for (size_t r = 0; r < regions.size() && r < perRegion.size(); ++r) {
      if (RegionTakesLine(regions[r].box, item->box)) perRegion[r].push_back(candidate);
    }
  }
}

std::vector<PageTextLine> PageTextLines(const nsPDFData::CTextPage& page) {
  std::vector<PageTextLine> lines;
  for (const auto& object : page.textObjects) {
    const auto* block = dynamic_cast<const CTextLine*>(object.get());
    if (!block) continue;
    for (const auto& child : block->children) {
      const auto* paragraph = dynamic_cast<const CTextLine*>(child.get());
      if (!paragraph) continue;
      for (const auto& grandchild : paragraph->children) {
        if (auto* line = dynamic_cast<CTextLine*>(grandchild.get())) lines.push_back({line, paragraph});
      }
    }
  }
  for (const auto& floating : page.floatingBlocks) {
    if (floating && floating->block) lines.push_back({floating->block.get(), nullptr});
  }
  return lines;
}

void AssignPageLinesToRegions(const nsPDFData::CTextPage& page,
                              const std::vector<LayoutRegion>& regions,
                              RegionCandidates& perRegion) {
  const std::vector<PageTextLine> pageLines = PageTextLines(page);
  std::vector<const CTextLine*> lines;
  for (const PageTextLine& pageLine : pageLines) lines.push_back(pageLine.line);
  // The gutters come from every line of the page, so that a line is cut
  // where the rows around it leave a column of white.
  const ColumnGutters gutters(lines);
  for (const PageTextLine& pageLine : pageLines) {
    AssignLineToRegions(*pageLine.line, regions, perRegion, &gutters, pageLine.paragraph);
  }
}

namespace {

// Rows, columns and the passes over them, without the grid.
GridSize ArrangeCandidates(std::vector<CSortCell>& candidates, CTable& table,
                           const PageRules* rules) {
  for (CSortCell& candidate : candidates) candidate.byRightEdge = 0;
  SortCandidateCells(candidates.begin(), candidates.end());
  uint32_t rowCount = AssignRows(candidates, table);
  SortCandidateCells(candidates.begin(), candidates.end());
  uint32_t columnCount = BuildColumnsByBands(candidates, rowCount, table, BuildColumns);
  CutPiecesRunningIntoAFreeColumn(candidates, rowCount, columnCount);
  GridSize size = JoinBulletedLists(candidates, {rowCount, columnCount}, table);
  size = JoinContinuationRows(candidates, size, table, rules);
  size = AttachLabelsSpanningRows(candidates, size, table);
  if (rules != nullptr) {
    size = JoinRuledHeaderCells(candidates, size, *rules, table);
    size = JoinLinesOfRuledRecords(candidates, size, *rules, table);
  }
  size = JoinStackedHeadingLines(candidates, size, rules, table);
  size = JoinGroupHeadingLines(candidates, size, table);
  if (rules != nullptr) SpreadHeadingsOverTheirRules(candidates, size, *rules);
  SpreadHeadingsOverTheirColumns(candidates, size.rows, size.columns);
  return size;
}

// The grid of `size` and one cell per candidate.
void FillGrid(const std::vector<CSortCell>& candidates, GridSize size, CTable& table) {
  table.grid.resize(size.rows);
  for (auto& row : table.grid) {
    row.reserve(size.columns);
    for (uint32_t c = 0; c < size.columns; ++c) row.push_back(new nsPDFData::CExcelCell());
  }
  table.cells.reserve(candidates.size());
  for (const CSortCell& candidate : candidates) {
    auto* cell = new CShowCell();
    cell->content = candidate.item;
    cell->stackedLines = candidate.stackedLines;
    cell->start = {static_cast<int32_t>(candidate.row), static_cast<int32_t>(candidate.column)};
    cell->end = cell->start;
    if (candidate.lastColumn > candidate.column)
      cell->end.column = static_cast<int32_t>(candidate.lastColumn);
    table.cells.push_back(cell);
    table.grid[candidate.row - 1][candidate.column - 1]->cellNumber =
        static_cast<int32_t>(table.cells.size());
  }
}

// The row after which the rows of a chart's words go: the last row of the
// run of rows (each starting at most a row's height under the one before)
// that holds the last row starting above the chart's bottom; 0 for before
// every row.
uint32_t RowBeforeChart(const std::vector<CSortCell>& candidates, uint32_t rowCount,
                        float chartBottom) {
  std::vector<float> tops(rowCount + 1, 0);
  std::vector<float> bottoms(rowCount + 1, 0);
  std::vector<bool> seen(rowCount + 1, false);
  for (const CSortCell& candidate : candidates) {
    const FloatRect& box = candidate.item->box;
    const uint32_t r = candidate.row;
    if (r == 0 || r > rowCount) continue;
    tops[r] = seen[r] ? std::min(tops[r], box.y) : box.y;
    bottoms[r] = seen[r] ? std::max(bottoms[r], box.Bottom()) : box.Bottom();
    seen[r] = true;
  }
  uint32_t before = 0;
  for (uint32_t r = 1; r <= rowCount; ++r) {
    if (seen[r] && tops[r] < chartBottom) before = r;
  }
  if (before == 0) return 0;
  while (before < rowCount && seen[before + 1] &&
         tops[before + 1] - bottoms[before] <= bottoms[before] - tops[before]) {
    ++before;
  }
  return before;
}

}  // namespace

void BuildTableFromLines(std::vector<CSortCell>& candidates, CTable& table,
                         const PageRules* rules, const std::vector<FloatRect>& chartAreas) {
  std::vector<CSortCell> chartWords;
  if (!chartAreas.empty()) {
    auto isChartWord = [&](const CSortCell& candidate) {
      const CTextLine& piece = *candidate.item;
      return !piece.words.empty() &&
             IsChartWord(piece.box, piece.words.front()->attributes.size, chartAreas);
    };
    const auto firstChartWord = std::stable_partition(
        candidates.begin(), candidates.end(), [&](const CSortCell& c) { return !isChartWord(c); });
    // A page that is all chart keeps its words together.
    if (firstChartWord != candidates.begin()) {
      chartWords.assign(firstChartWord, candidates.end());
      candidates.erase(firstChartWord, candidates.end());
    }
  }
  GridSize size = ArrangeCandidates(candidates, table, rules);
  if (!chartWords.empty()) {
    // The chart's words make rows of their own after the rows beside the
    // chart, laid out as the chart sets them, so that none of them opens a
    // column beside the table's figures.
    nsPDFData::OwnedTable chartTable = nsPDFData::MakeOwnedTable();
    const GridSize chartSize = ArrangeCandidates(chartWords, *chartTable, nullptr);
    float chartBottom = chartWords.front().item->box.Bottom();
    for (const CSortCell& word : chartWords) chartBottom = std::max(chartBottom, word.item->box.Bottom());
    const uint32_t before = RowBeforeChart(candidates, size.rows, chartBottom);
    for (CSortCell& candidate : candidates) {
      if (candidate.row > before) candidate.row += chartSize.rows;
    }
    for (CSortCell& word : chartWords) word.row += before;
    std::vector<float>& rows = table.rowBoundaries;
    const std::vector<float>& chartRows = chartTable->rowBoundaries;
    if (rows.size() > before && chartRows.size() == chartSize.rows + 1) {
      rows.insert(rows.begin() + before + 1, chartRows.begin() + 1, chartRows.end());
    }
    // One boundary more per column the chart adds, taken from its own.
    const std::vector<float>& chartColumns = chartTable->columnBoundaries;
    std::vector<float>& columns = table.columnBoundaries;
    if (chartSize.columns > size.columns && chartColumns.size() == chartSize.columns + 1 &&
        columns.size() == size.columns + 1) {
      columns.insert(columns.end(), chartColumns.begin() + size.columns + 1, chartColumns.end());
    }
    size.rows += chartSize.rows;
    size.columns = std::max(size.columns, chartSize.columns);
    candidates.insert(candidates.end(), chartWords.begin(), chartWords.end());
  }
  FillGrid(candidates, size, table);
}

void BuildRegionTables(const std::vector<LayoutRegion>& regions, const nsPDFData::CTextPage& page,
                       std::vector<CTable*>& tables) {
  RegionCandidates perRegion(regions.size());
  AssignPageLinesToRegions(page, regions, perRegion);
  const PageRules rules = CollectPageRules(page);
  const std::vector<FloatRect> charts = PageChartAreas(page);
  RebuiltTables& rebuilt = GetRebuiltTables();
  for (auto& candidates : perRegion) {
    rebuilt.tables.push_back(nsPDFData::MakeOwnedTable());
    CTable* table = rebuilt.tables.back().get();
    BuildTableFromLines(candidates, *table, &rules, charts);
    tables.push_back(table);
  }
}
