/*
 * Stacks page tables one below another into one target table. Columns are merged position by
 * position. Each source's cells are copied with their rows shifted down past earlier tables and
 * separators. Each source grid row becomes a new filler row that then takes the source's skip
 * flags and shifted cell numbers.
 */
#include "export/spreadsheet/export_b_table_merge.h"

#include <algorithm>

using nsPDFData::CExcelCell;
using nsPDFData::CShowCell;
using nsPDFData::CTable;

namespace {

// Column boundaries: 0, then each column as wide as the widest column at
// its position among the tables (a column narrower than 0 counts as 0).
std::vector<float> MergedColumnBoundaries(const std::vector<CTable*>& tables) {
  // The merged table has as many boundaries as the table with the most. For example, {0,50,120}
  // and {0,80} give widths max(50,80)=80 and then 70, so the result is {0,80,150}.
  size_t boundaryCount = 0;
  for (const CTable* table : tables) {
    boundaryCount = std::max(boundaryCount, table->columnBoundaries.size());
  }
  std::vector<float> boundaries;
  if (boundaryCount == 0) return boundaries;
  boundaries.push_back(0);
  for (size_t j = 1; j < boundaryCount; ++j) {
    float widest = 0;
    for (const CTable* table : tables) {
      const auto& own = table->columnBoundaries;
      if (own.size() > j) widest = std::max(widest, own[j] - own[j - 1]);
    }
    boundaries.push_back(boundaries.back() + widest);
  }
  return boundaries;
}

// A new grid row of filler entries, with its row boundary.
std::vector<CExcelCell*>& AppendFillerRow(CTable& target, size_t columnCount) {
  // Relies on rowBoundaries already holding its first entry; MergeTables sets it to {0} before any
  // row is added.
  target.rowBoundaries.push_back(target.rowBoundaries.back() + kMergedRowHeight);
  auto& row = target.grid.emplace_back();
  row.reserve(columnCount);
  for (size_t c = 0; c < columnCount; ++c) {
    auto* entry = new CExcelCell();
    entry->cellNumber = nsPDFData::kFillerPosition;
    row.push_back(entry);
  }
  return row;
}

}  // namespace

void MergeTables(CTable& target, const std::vector<CTable*>& tables) {
  const bool anyCell = std::any_of(tables.begin(), tables.end(),
                                   [](const CTable* table) { return !table->cells.empty(); });
  if (!anyCell) return;

  target.columnBoundaries = MergedColumnBoundaries(tables);
  const size_t columnCount = target.columnBoundaries.size() - 1;
  target.rowBoundaries.assign(1, 0.0f);
  int32_t cellOffset = 0;
  int32_t rowOffset = 0;
  for (size_t t = 0; t < tables.size(); ++t) {
    const CTable& source = *tables[t];
    for (const CShowCell* cell : source.cells) {
      auto* copy = new CShowCell();
      target.cells.push_back(copy);
      copy->content = cell->content;
      copy->format = cell->format;
      copy->start = {cell->start.row + rowOffset, cell->start.column};
      copy->end = {cell->end.row + rowOffset, cell->end.column};
    }
    for (const auto& sourceRow : source.grid) {
      auto& row = AppendFillerRow(target, columnCount);
      const size_t width = std::min(sourceRow.size(), columnCount);
      for (size_t u = 0; u < width; ++u) {
        const CExcelCell& entry = *sourceRow[u];
        row[u]->skip = entry.skip;
        // Grid cell numbers from 1 up are positions in the cells list, so they shift by the count
        // of cells copied from earlier tables, while fillers and other values below 1 are kept.
        // For example, with 3 cells before, entry 2 becomes 5.
        row[u]->cellNumber =
            entry.cellNumber >= 1 ? entry.cellNumber + cellOffset : entry.cellNumber;
      }
    }
    cellOffset += static_cast<int32_t>(source.cells.size());
    rowOffset += static_cast<int32_t>(source.grid.size());
    // A separator filler row goes only between tables and only once the target has a row; it also
    // pushes the next table's cell rows down by one.
    if (t + 1 < tables.size() && !target.grid.empty()) {
      AppendFillerRow(target, columnCount);
      ++rowOffset;
    }
  }
}
