/*
 * Builds a table from text in which every pair of neighbouring rows gets a row separator. Each gap
 * that the rows share becomes a column line running the full height of the area, or is aligned
 * with an existing boundary. CollectIndividualDataGaps gathers the gaps and row pairs.
 * BuildIndividualDataGrid places the separators and fixes the boundaries. BuildIndividualDataTable
 * chains the two and builds the cells.
 */
#include "analysis/text_tables/individual_data_table.h"

#include <algorithm>

#include "analysis/grid/dangling_lines.h"
#include "analysis/grid/table_grid.h"
#include "analysis/text_tables/rows.h"
#include "model/geometry.h"

using nsPDFData::CLogicTable;

void CollectIndividualDataGaps(const TextCopies& rows, const FloatRect& area,
                               std::vector<RowPair>& rowPairs, std::vector<GapList>& rowGaps,
                               GapList& sharedGaps) {
  // The outputs are appended to, not cleared.
  for (const auto& row : rows) rowGaps.push_back(RowColumnGaps(*row, area));
  sharedGaps = SharedColumnGaps(rowGaps, area);
  // N rows give N − 1 pairs, one for each neighbouring pair.
  for (std::size_t i = 0; i + 1 < rows.size(); ++i) rowPairs.push_back(MakeRowPair(*rows[i], *rows[i + 1]));
}

std::unique_ptr<CLogicTable> BuildIndividualDataGrid(TextCopies& rows, TableRegion& region,
                                                     const std::vector<RowPair>& rowPairs,
                                                     const GapList& sharedGaps) {
  std::vector<float> xs = GridBoundaries(region.verticalGridLines, false);
  std::vector<float> ys = GridBoundaries(region.horizontalGridLines, true);
  SortTextCopiesByTop(rows);
  SortHorizontalGridLines(region);
  for (const RowPair& pair : rowPairs) PlaceRowSeparator(region, pair, ys);
  // The table's row boundaries are taken from `ys`, so it is sorted after the separators are
  // placed.
  std::sort(ys.begin(), ys.end());
  SortVerticalGridLines(region);
  const FloatRect& area = region.rect;
  for (const FloatRect& gap : sharedGaps) {
    // Gaps with a negative width are ignored.
    if (gap.width < 0) continue;
    const auto held = std::find_if(xs.begin(), xs.end(), [&](float x) { return gap.x <= x + 4; });
    // A gap that holds an existing boundary within 4 has its lines normalised at that boundary.
    // Otherwise a full-height line goes at the middle: a gap 100–120 with no boundary nearby gets
    // a line at x 110. Its x is inserted in order.
    if (held != xs.end() && *held <= gap.Right() + 4) {
      NormaliseGridLinesAt(region, false, *held);
    } else {
      const float middle = gap.x + gap.width * 0.5f;
      region.verticalGridLines.push_back(MakeGridLine(middle, area.y, 1, area.height));
      xs.insert(std::upper_bound(xs.begin(), xs.end(), middle), middle);
    }
  }
  std::sort(xs.begin(), xs.end());
  SortVerticalGridLines(region);
  // Without boundaries both ways there is no table, and the caller builds no cells.
  if (xs.empty() || ys.empty()) return nullptr;
  auto table = std::make_unique<CLogicTable>();
  table->rowBoundaries = ys;
  table->columnBoundaries = xs;
  table->box = FloatRect{xs.front(), ys.front(), xs.back() - xs.front(), ys.back() - ys.front()};
  return table;
}

std::unique_ptr<CLogicTable> BuildIndividualDataTable(TextCopies& copies, TableRegion& region,
                                                      const nsPDFData::CTextPage& page) {
  // Without text there are no pairs or gaps, so the grid comes from the trimmed existing lines
  // alone.
  TrimDanglingLines(region);
  std::vector<RowPair> rowPairs;
  GapList sharedGaps;
  if (!copies.empty()) {
    MergeTextRows(copies);
    MergeRowPieces(copies);
    DeriveRowSeparators(copies, page.measureCallback, false);
    std::vector<GapList> rowGaps;
    CollectIndividualDataGaps(copies, region.rect, rowPairs, rowGaps, sharedGaps);
  }
  auto table = BuildIndividualDataGrid(copies, region, rowPairs, sharedGaps);
  if (table) BuildLogicTableCells(*table, region);
  return table;
}
