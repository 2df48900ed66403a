/*
 * Builds a table from the layout of its text. BuildDataStructureTable trims dangling lines, merges
 * rows and pieces, and derives row separators. It then calls AddDataStructureSeparators, which
 * gathers column gaps from every row, from the first two rows and from related or wrapped rows,
 * and narrows them to final gaps. Row cuts come from the row pairs that are left. Each final gap
 * becomes a Column that takes over the region's matching vertical lines. Those lines are extended
 * or joined band by band wherever no text is in the way, then handed back to the region before its
 * cells are built.
 */
#include "analysis/text_tables/data_structure_table.h"

#include <algorithm>
#include <cmath>

#include "analysis/grid/dangling_lines.h"
#include "analysis/grid/table_grid.h"
#include "analysis/layout/column_grouping.h"
#include "analysis/layout/layout_model.h"
#include "analysis/layout/line_merge.h"
#include "analysis/text_tables/rows.h"
#include "model/geometry.h"

using analysis::AsLine;
using nsPDFData::CLogicTable;
using nsPDFData::CTextLine;

namespace {

using GridLines = std::vector<std::unique_ptr<GraphicElement>>;
using Block = std::vector<const CTextLine*>;

// Only children that AsLine recognises as lines count as pieces; any other child is ignored.
std::vector<const CTextLine*> Pieces(const CTextLine& row) {
  std::vector<const CTextLine*> pieces;
  for (const auto& child : row.children) {
    if (const CTextLine* piece = AsLine(child.get())) pieces.push_back(piece);
  }
  return pieces;
}

// Only the x extent matters here. If the pieces overlap, `to` is below `from` and the width is
// negative, and NarrowGaps drops the gap because it keeps only widths over 1.
FloatRect ColumnGapBetween(float from, float to) { return FloatRect{from, 1, to - from, 1}; }

// Step 3 of the separators: the gaps that rows continuing each other's text
// or pieces wrapping their text add to the collection, and the pairs of
// rows that get a separator.
void RelateRows(const TextCopies& rows, const GapList& firstTwo, GapList& collection,
                std::vector<RowPair>& rowPairs) {
  // Each row is compared with the next one, between each pair of neighbouring gaps of the first
  // two rows. When the lower block's words continue the upper block's, the rows are related. A
  // bounding gap is then added unless both blocks start (or both end) at their row's first (or
  // last) piece.
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const CTextLine& row = *rows[i];
    const CTextLine* next = i + 1 < rows.size() ? rows[i + 1].get() : nullptr;
    bool related = false;
    // With fewer than two gaps in the first two rows, there is no pair of gaps to bound a block.
    // No row is then related, and every row that has a next row gets a pair.
    if (next != nullptr && firstTwo.size() >= 2) {
      const auto rowPieces = Pieces(row);
      const auto nextPieces = Pieces(*next);
      for (std::size_t k = 0; k + 1 < firstTwo.size(); ++k) {
        Block upper;
        Block lower;
        CollectBlockBetweenGaps(firstTwo[k], firstTwo[k + 1], row, upper);
        CollectBlockBetweenGaps(firstTwo[k], firstTwo[k + 1], *next, lower);
        if (!BlocksFollowOn(upper, lower)) continue;
        related = true;
        if (!(upper.front() == rowPieces.front() && lower.front() == nextPieces.front()))
          collection.push_back(firstTwo[k]);
        if (!(upper.back() == rowPieces.back() && lower.back() == nextPieces.back()))
          collection.push_back(firstTwo[k + 1]);
      }
    }
    const auto pieces = Pieces(row);
    for (std::size_t p = 0; p < pieces.size(); ++p) {
      // A piece whose text wraps inside it adds the gaps on both sides of it, between it and its
      // neighbouring pieces.
      if (!PieceHasWrappedText(*pieces[p])) continue;
      if (p > 0) collection.push_back(ColumnGapBetween(pieces[p - 1]->box.Right(), pieces[p]->box.x));
      if (p + 1 < pieces.size())
        collection.push_back(ColumnGapBetween(pieces[p]->box.Right(), pieces[p + 1]->box.x));
    }
    // Related rows get no row pair, so no row separator is placed between two rows whose text
    // continues.
    if (next != nullptr && !related) rowPairs.push_back(MakeRowPair(row, *next));
  }
}

// Step 4: overlapping gaps narrowed to their common part; gaps 1 wide or
// less dropped.
GapList NarrowGaps(GapList gaps) {
  // After sorting by x, `y` is used as a mark: 1 means the gap is still live, -1 means another gap
  // absorbed it. Each live gap shrinks to what it has in common with every gap it overlaps by more
  // than 1, and those gaps are marked. For example, 10–20 and 15–30 leave the single gap 15–20; a
  // gap 10–11 alone is dropped.
  std::stable_sort(gaps.begin(), gaps.end(),
                   [](const FloatRect& a, const FloatRect& b) { return a.x < b.x; });
  for (FloatRect& gap : gaps) gap.y = 1;
  GapList kept;
  for (std::size_t g = 0; g < gaps.size(); ++g) {
    if (gaps[g].y != 1) continue;
    for (std::size_t j = 0; j < gaps.size() && gaps[j].x <= gaps[g].Right(); ++j) {
      if (j == g) continue;
      const FloatRect common = IntersectRects(gaps[j], gaps[g]);
      if (common.width > 1) {
        gaps[j].y = -1;
        gaps[g].x = common.x;
        gaps[g].width = common.width;
      }
    }
    if (gaps[g].width > 1) kept.push_back(gaps[g]);
  }
  return kept;
}

// A column that vertical separators are built along, with the pieces of
// grid line it holds.
struct Column {
  // `x` is where the column's separators stand. `segments` owns the column's grid lines, kept
  // sorted by y.
  float x;
  GridLines segments;
};

// Step 7: a column for each final gap: at the inner boundary it holds
// (taking that boundary's grid lines along), or at its middle.
std::vector<Column> ColumnsOfGaps(const GapList& gaps, const std::vector<float>& xs,
                                  TableRegion& region) {
  std::vector<Column> columns;
  for (const FloatRect& gap : gaps) {
    // The column uses the first boundary that is no more than 4 left of the gap's start, if that
    // boundary also lies within 4 of the gap's end. For example, a gap 100–120 with boundaries
    // {50, 110, 200} uses 110. With {50, 200} the boundary found is 200, so the column stands at
    // the middle, 110.
    const auto held = std::find_if(xs.begin(), xs.end(), [&](float x) { return gap.x <= x + 4; });
    if (held == xs.end() || *held > gap.Right() + 4) {
      columns.push_back(Column{gap.x + gap.width * 0.5f, {}});
      continue;
    }
    // The first and last boundaries are the table's sides, so a gap holding one adds no column.
    if (held == xs.begin() || held + 1 == xs.end()) continue;
    Column column{*held, {}};
    GridLines& lines = region.verticalGridLines;
    // Non-border lines within 4 of the column are moved out of the region into the column. They
    // return to the region only in AddDataStructureSeparators after the bands are built.
    for (auto it = lines.begin(); it != lines.end();) {
      if (std::fabs((*it)->rect.x - column.x) < 4 && !IsRegionBorder(region, it->get())) {
        column.segments.push_back(std::move(*it));
        it = lines.erase(it);
      } else {
        ++it;
      }
    }
    std::stable_sort(column.segments.begin(), column.segments.end(),
                     [](const auto& a, const auto& b) { return CompareLinesByY(*a, *b); });
    columns.push_back(std::move(column));
  }
  std::stable_sort(columns.begin(), columns.end(),
                   [](const Column& a, const Column& b) { return a.x < b.x; });
  return columns;
}

// Step 8 for one column and one band: the column's segments cover the band
// from `top` to `bottom` afterwards, within 4.
void CoverBand(Column& column, float top, float bottom) {
  // `upper` is a segment that starts above the band and ends inside it. `lower` starts inside the
  // band and ends below it. `covered` means one segment spans the whole band. Segments wholly
  // inside the band, and any that come after a covering segment, are erased.
  GraphicElement* upper = nullptr;
  GraphicElement* lower = nullptr;
  bool covered = false;
  for (auto it = column.segments.begin(); it != column.segments.end();) {
    FloatRect& s = (*it)->rect;
    if (s.Bottom() + 4 < top) {
      ++it;
      continue;
    }
    // The segments are sorted by y, so the first segment that starts below the band ends the
    // search.
    if (s.y > bottom + 4) break;
    const bool startsInside = s.y > top + 4;
    const bool endsInside = s.Bottom() + 4 < bottom;
    if ((startsInside && endsInside) || covered) {
      it = column.segments.erase(it);
      continue;
    }
    if (!startsInside && !endsInside) {
      upper = lower = it->get();
      covered = true;
    } else if (!startsInside) {
      upper = it->get();
    } else if (!endsInside) {
      lower = it->get();
    }
    ++it;
  }
  if (covered) return;
  if (upper == nullptr && lower == nullptr) {
    auto separator = MakeGridLine(column.x, top, 1, bottom - top);
    // Inserting at the upper bound of `top` keeps the segments sorted by y.
    const auto at = std::upper_bound(column.segments.begin(), column.segments.end(), top,
                                     [](float y, const auto& line) { return y < line->rect.y; });
    column.segments.insert(at, std::move(separator));
    return;
  }
  if (upper == nullptr) {
    lower->rect.height = lower->rect.Bottom() - top;
    lower->rect.y = top;
    lower->capturedExtent = lower->rect;
    return;
  }
  if (lower == nullptr) {
    upper->rect.height = bottom - upper->rect.y;
    upper->capturedExtent = upper->rect;
    return;
  }
  // Both ends are present, so they are joined. For example, in the band 100–200, upper 80–150 and
  // lower 170–250 become one segment 80–250, and lower is erased.
  upper->rect.height = lower->rect.Bottom() - upper->rect.y;
  upper->capturedExtent = upper->rect;
  std::erase_if(column.segments, [lower](const auto& line) { return line.get() == lower; });
}

bool PieceSpans(const CTextLine& row, float x) {
  for (const CTextLine* piece : Pieces(row)) {
    // The x must lie more than 1 inside the piece. For a piece from 100 to 150, x = 100.5 is not
    // spanned but x = 101.5 is.
    if (piece->box.x + 1 < x && x < piece->box.Right() - 1) return true;
  }
  return false;
}

// Step 8: the rows cut into bands at the row cuts; in each band every
// column that no piece spans gets a separator from the band's top to its
// bottom.
void BuildColumnsBandByBand(const TextCopies& rows, const std::vector<float>& rowCuts,
                            const FloatRect& area, std::vector<Column>& columns) {
  float top = area.y;
  std::size_t first = 0;
  while (first < rows.size()) {
    const CTextLine& opening = *rows[first];
    float bottom = area.Bottom();
    std::size_t end = rows.size();
    // A band ends at the first later row j with a cut between 40% down the opening row and 60%
    // down row j. For example, an opening row at y 100 with height 10 gives 104, and row j at 120
    // with height 10 gives 126, so a cut at 115 ends the band there. Row j then opens the next
    // band. Cuts are sorted, so the smallest one that qualifies wins. With no such cut, the band
    // runs to the bottom of the area.
    for (std::size_t j = first + 1; j < rows.size() && end == rows.size(); ++j) {
      const float from = opening.box.y + 0.4f * opening.box.height;
      const float to = rows[j]->box.y + 0.6f * rows[j]->box.height;
      for (float cut : rowCuts) {
        if (from < cut && cut < to) {
          bottom = cut;
          end = j;
          break;
        }
      }
    }
    for (Column& column : columns) {
      bool spanned = false;
      // A column is skipped in this band if any piece of the band's rows lies across it, so
      // separators never cut through text.
      for (std::size_t r = first; r < end && !spanned; ++r) spanned = PieceSpans(*rows[r], column.x);
      if (!spanned) CoverBand(column, top, bottom);
    }
    top = bottom;
    first = end;
  }
}

}  // namespace

void CollectBlockBetweenGaps(const FloatRect& gap, const FloatRect& nextGap, const CTextLine& row,
                             Block& block) {
  for (const CTextLine* piece : Pieces(row)) {
    // This relies on the pieces being in x order: the first piece that reaches the next gap ends
    // the block. The block is appended to and never cleared.
    if (piece->box.x + 0.5f <= gap.Right()) continue;
    if (!(piece->box.Right() - 0.5f < nextGap.x)) break;
    block.push_back(piece);
  }
}

bool BlocksFollowOn(const Block& upper, const Block& lower) {
  if (upper.empty() || lower.empty()) return false;
  analysis::OrderRange above;
  for (const CTextLine* piece : upper) above.Include(PieceWordOrderRange(*piece));
  analysis::OrderRange below;
  for (const CTextLine* piece : lower) below.Include(PieceWordOrderRange(*piece));
  // For example, upper orders ending at 7 and lower orders starting at 8 follow on; a lower start
  // of 9 does not.
  return above.largest + 1 == below.smallest;
}

bool PieceHasWrappedText(const CTextLine& piece) {
  for (std::size_t i = 0; i + 1 < piece.children.size(); ++i) {
    const CTextLine* l = AsLine(piece.children[i].get());
    const CTextLine* m = AsLine(piece.children[i + 1].get());
    // A pair where either child is not a line is skipped, so the two lines compared are always
    // neighbouring children.
    if (l == nullptr || m == nullptr) continue;
    const float overlap = IntersectRects(l->box, m->box).height;
    // For example, two lines of height 10 that overlap by 3, where the first's words end at order
    // 12 and the second's begin at 13, count as wrapped text.
    if (overlap < 0.5f * std::min(l->box.height, m->box.height) &&
        WordOrderRange(*l).largest + 1 == WordOrderRange(*m).smallest)
      return true;
  }
  return false;
}

void AddDataStructureSeparators(TextCopies& rows, TableRegion& region,
                                std::vector<RowPair>& rowPairs, GapList& columnGaps) {
  const FloatRect area = region.rect;
  std::vector<GapList> rowGaps;
  for (const auto& row : rows) rowGaps.push_back(RowColumnGaps(*row, area));
  GapList collection = SharedColumnGaps(rowGaps, area);
  GapList firstTwo;
  if (rowGaps.size() >= 2) {
    // The gaps of the first row are cut down to those it shares with the second row. With only one
    // row, this stays empty.
    firstTwo = rowGaps[0];
    IntersectGapsByWidth(firstTwo, rowGaps[1]);
  }
  RelateRows(rows, firstTwo, collection, rowPairs);
  columnGaps = NarrowGaps(std::move(collection));

  const std::vector<float> xs = GridBoundaries(region.verticalGridLines, false);
  std::vector<float> ys = GridBoundaries(region.horizontalGridLines, true);
  // Rows must be in top order for the band walk, and the grid lines must be sorted before
  // PlaceRowSeparator and ColumnsOfGaps use them.
  SortTextCopiesByTop(rows);
  SortHorizontalGridLines(region);
  SortVerticalGridLines(region);
  std::vector<float> rowCuts;
  for (const RowPair& pair : rowPairs) rowCuts.push_back(PlaceRowSeparator(region, pair, ys));
  // The band walk expects the cuts in ascending order.
  std::sort(rowCuts.begin(), rowCuts.end());

  std::vector<Column> columns = ColumnsOfGaps(columnGaps, xs, region);
  BuildColumnsBandByBand(rows, rowCuts, area, columns);
  // The columns' segments, new, extended or taken over, go back to the region and are then
  // re-sorted.
  for (Column& column : columns) {
    for (auto& segment : column.segments) region.verticalGridLines.push_back(std::move(segment));
  }
  SortVerticalGridLines(region);
}

std::unique_ptr<CLogicTable> BuildDataStructureTable(TextCopies& copies, TableRegion& region,
                                                     const nsPDFData::CTextPage& page) {
  TrimDanglingLines(region);
  // Without text, only the trimmed existing lines make the table.
  if (!copies.empty()) {
    MergeTextRows(copies);
    MergeRowPieces(copies);
    DeriveRowSeparators(copies, page.measureCallback, true);
    std::vector<RowPair> rowPairs;
    GapList columnGaps;
    AddDataStructureSeparators(copies, region, rowPairs, columnGaps);
  }
  auto table = BuildLogicTableFromLines(region);
  if (table) BuildLogicTableCells(*table, region);
  return table;
}
