#include "export/spreadsheet/table_rebuild/column_bands.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <optional>
#include <utility>

using nsPDFData::CSortCell;
using nsPDFData::CTable;

namespace {

// A row holding this many candidates is a row of a table, and a band needs
// this many such rows to stand as a table of its own.
constexpr size_t kTableRowCandidates = 3;
constexpr int64_t kTableRowsPerBand = 3;
// A table is headed by at most this many rows.
constexpr uint32_t kMostHeadingRows = 3;
// A page is split at most this many times over (at most eight bands), so
// that a page of many small stacked blocks costs a bounded number of
// column builds.
constexpr int kMostSplitLevels = 3;
// Edges within this many line heights of each other line up.
constexpr float kAlignmentTolerance = 0.25f;

// Rows firstRow to lastRow, both included.
struct Band {
  uint32_t firstRow = 0;
  uint32_t lastRow = 0;
  bool Holds(uint32_t row) const { return row >= firstRow && row <= lastRow; }
};

struct BuiltBand {
  uint32_t columnCount = 0;
  std::vector<float> columnBoundaries;
};

// Builds the columns of the band's candidates as if they were alone on the
// page and sets those candidates' columns.
BuiltBand BuildBand(std::vector<CSortCell>& candidates, uint32_t rowCount, const Band& band,
                    ColumnBuilder build) {
  std::vector<size_t> positions;
  std::vector<CSortCell> members;
  for (size_t i = 0; i < candidates.size(); ++i) {
    if (!band.Holds(candidates[i].row)) continue;
    positions.push_back(i);
    members.push_back(candidates[i]);
    members.back().column = 0;
  }
  CTable scratch;  // only its column boundaries are filled
  BuiltBand built;
  built.columnCount = build(members, rowCount, scratch);
  built.columnBoundaries = std::move(scratch.columnBoundaries);
  for (size_t k = 0; k < positions.size(); ++k) candidates[positions[k]].column = members[k].column;
  return built;
}

// The columns each table row of the band fills (index 0 unused); empty for
// the other rows.
std::vector<std::vector<uint32_t>> ColumnsOfTableRows(const std::vector<CSortCell>& candidates,
                                                      uint32_t rowCount, const Band& band) {
  std::vector<std::vector<uint32_t>> columns(rowCount + 1);
  for (const CSortCell& candidate : candidates) {
    if (band.Holds(candidate.row) && candidate.row <= rowCount) {
      columns[candidate.row].push_back(candidate.column);
    }
  }
  for (auto& row : columns) {
    if (row.size() < kTableRowCandidates) row.clear();
  }
  return columns;
}

// Which columns the table rows of a band fill, kept up to date as rows
// come and go.
class ColumnTally {
 public:
  explicit ColumnTally(uint32_t columnCount) : rowsFilling_(columnCount + 1, 0) {}

  void Add(const std::vector<uint32_t>& row) { Change(row, 1); }
  void Remove(const std::vector<uint32_t>& row) { Change(row, -1); }

  int64_t Rows() const { return rows_; }

  // The cells the band's table rows leave empty within the columns that
  // they fill together.
  int64_t EmptyCells() const { return rows_ * filled_ - cells_; }

  // True when a column between the band's first and last filled columns is
  // filled by none of its table rows.
  bool LeavesInnerColumnEmpty() const {
    const auto isFilled = [](int64_t rows) { return rows > 0; };
    const auto first = std::find_if(rowsFilling_.begin(), rowsFilling_.end(), isFilled);
    if (first == rowsFilling_.end()) return false;
    const auto last = std::find_if(rowsFilling_.rbegin(), rowsFilling_.rend(), isFilled);
    return (rowsFilling_.rend() - last) - (first - rowsFilling_.begin()) > filled_;
  }

 private:
  void Change(const std::vector<uint32_t>& row, int sign) {
    if (row.empty()) return;
    rows_ += sign;
    cells_ += sign * static_cast<int64_t>(row.size());
    for (uint32_t column : row) {
      if (column >= rowsFilling_.size()) continue;
      int64_t& count = rowsFilling_[column];
      if (sign > 0 && count++ == 0) ++filled_;
      if (sign < 0 && --count == 0) --filled_;
    }
  }

  std::vector<int64_t> rowsFilling_;  // per column, index 0 unused
  int64_t rows_ = 0;
  int64_t cells_ = 0;
  int64_t filled_ = 0;
};

// The first row of a lower band when some split of the band leaves a
// column inside one part empty across that part's table rows: of those
// splits, the one whose parts leave the fewest cells empty in their own
// columns. Both parts must hold enough table rows.
std::optional<uint32_t> ProposeSplit(const std::vector<std::vector<uint32_t>>& rows,
                                     const Band& band, uint32_t columnCount) {
  ColumnTally above(columnCount);
  ColumnTally below(columnCount);
  for (uint32_t r = band.firstRow; r <= band.lastRow; ++r) below.Add(rows[r]);
  std::optional<uint32_t> best;
  int64_t bestEmpty = 0;
  for (uint32_t split = band.firstRow + 1; split <= band.lastRow; ++split) {
    above.Add(rows[split - 1]);
    below.Remove(rows[split - 1]);
    if (above.Rows() < kTableRowsPerBand || below.Rows() < kTableRowsPerBand) continue;
    if (!above.LeavesInnerColumnEmpty() && !below.LeavesInnerColumnEmpty()) continue;
    const int64_t empty = above.EmptyCells() + below.EmptyCells();
    if (!best || empty < bestEmpty) {
      best = split;
      bestEmpty = empty;
    }
  }
  return best;
}

// A table's heading rows follow the caption or note lines above it. When
// the proposed split leaves a few table rows between such lines and itself,
// those rows head the lower table: the split moves above them. When the
// upper part then keeps too few table rows to be a table, there is no
// table above to split from.
std::optional<uint32_t> SplitAboveHeadingRows(const std::vector<std::vector<uint32_t>>& rows,
                                              const Band& band, uint32_t split) {
  uint32_t first = split;
  while (first > band.firstRow && !rows[first - 1].empty()) --first;
  if (first == band.firstRow || first == split || split - first > kMostHeadingRows) return split;
  const auto tableRowsAbove = std::count_if(
      rows.begin() + band.firstRow, rows.begin() + first,
      [](const std::vector<uint32_t>& row) { return !row.empty(); });
  if (tableRowsAbove < kTableRowsPerBand) return std::nullopt;
  return first;
}

struct Span {
  float left = 0;
  float right = 0;
  bool present = false;  // the column has enough members in table rows
  bool aligned = false;  // most of them share a left edge, a right edge or a centre
};

float Median(std::vector<float> values) {
  const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
  std::nth_element(values.begin(), middle, values.end());
  return *middle;
}

// True when at least three quarters of the values lie within `tolerance`
// of their median.
bool MostlyAlike(const std::vector<float>& values, float tolerance) {
  const float median = Median(values);
  const auto alike = std::count_if(values.begin(), values.end(), [&](float value) {
    return std::fabs(value - median) <= tolerance;
  });
  return 4 * static_cast<size_t>(alike) >= 3 * values.size();
}

// Where each column of the band stands (index 0 unused): the median left
// and the median right of its members in table rows, so that one wide or
// fused piece does not stretch it, and whether those members line up as
// the cells of one column do. A column with fewer than three such members
// is not present.
std::vector<Span> ColumnSpans(const std::vector<CSortCell>& candidates, uint32_t rowCount,
                              const Band& band, uint32_t columnCount) {
  std::vector<size_t> rowSize(rowCount + 1, 0);
  for (const CSortCell& candidate : candidates) {
    if (band.Holds(candidate.row) && candidate.row <= rowCount) ++rowSize[candidate.row];
  }
  struct Edges {
    std::vector<float> lefts, rights, centres, heights;
  };
  std::vector<Edges> edges(columnCount + 1);
  for (const CSortCell& candidate : candidates) {
    if (!band.Holds(candidate.row) || candidate.row > rowCount ||
        rowSize[candidate.row] < kTableRowCandidates || candidate.column > columnCount) {
      continue;
    }
    const FloatRect& box = candidate.item->box;
    Edges& column = edges[candidate.column];
    column.lefts.push_back(box.x);
    column.rights.push_back(box.Right());
    column.centres.push_back(box.x + box.width / 2);
    column.heights.push_back(box.height);
  }
  std::vector<Span> spans(columnCount + 1);
  for (uint32_t c = 1; c <= columnCount; ++c) {
    const Edges& column = edges[c];
    if (column.lefts.size() < static_cast<size_t>(kTableRowsPerBand)) continue;
    const float tolerance = kAlignmentTolerance * Median(column.heights);
    spans[c] = {Median(column.lefts), Median(column.rights), true,
                MostlyAlike(column.lefts, tolerance) || MostlyAlike(column.rights, tolerance) ||
                    MostlyAlike(column.centres, tolerance)};
  }
  return spans;
}

// True when some aligned column of `lower` overlaps two columns of `upper`:
// the lower table's columns cross the upper one's. The other way round is a
// heading over the columns of its table, which keeps them. The upper
// columns need not line up: a block of labels and values above a table
// rarely does.
bool CrossesColumnsAbove(const std::vector<Span>& lower, const std::vector<Span>& upper) {
  return std::any_of(lower.begin(), lower.end(), [&](const Span& column) {
    if (!column.aligned) return false;
    return std::count_if(upper.begin(), upper.end(), [&](const Span& other) {
             return other.present &&
                    std::min(column.right, other.right) > std::max(column.left, other.left);
           }) >= 2;
  });
}

// The columns that the table rows of a band fill, by the columns the
// candidates hold now (index 0 unused).
std::vector<bool> FilledColumns(const std::vector<std::vector<uint32_t>>& rows, const Band& band,
                                uint32_t columnCount) {
  std::vector<bool> filled(columnCount + 1, false);
  for (uint32_t r = band.firstRow; r <= band.lastRow; ++r) {
    for (uint32_t column : rows[r]) {
      if (column <= columnCount) filled[column] = true;
    }
  }
  return filled;
}

// True when each of two bands fills a column of the shared grid that the
// other leaves empty across its table rows.
bool EachFillsAColumnOfItsOwn(const std::vector<bool>& upper, const std::vector<bool>& lower) {
  bool upperOwn = false;
  bool lowerOwn = false;
  for (size_t c = 1; c < upper.size() && c < lower.size(); ++c) {
    upperOwn = upperOwn || (upper[c] && !lower[c]);
    lowerOwn = lowerOwn || (lower[c] && !upper[c]);
  }
  return upperOwn && lowerOwn;
}

// A paragraph is at least this many lines of running text.
constexpr size_t kParagraphLines = 2;

// The first row below a paragraph of running text that separates two
// tables of the band: a run of rows outside the table rows holding at least
// two rows that are one line crossing a gutter of the band's columns (a line
// of prose, not a label, a note mark or a caption of a few words), with
// enough table rows above and below. A table's columns are its own: cut
// across such a paragraph, the reach of one table's columns no longer takes
// a cell of the other.
std::optional<uint32_t> SplitBelowRunningText(const std::vector<CSortCell>& candidates,
                                              uint32_t rowCount, const Band& band,
                                              const std::vector<std::vector<uint32_t>>& rows,
                                              uint32_t columnCount) {
  struct Extent {
    float left = std::numeric_limits<float>::infinity();
    float right = -std::numeric_limits<float>::infinity();
  };
  std::vector<Extent> columns(columnCount + 1);
  std::vector<size_t> rowSize(rowCount + 1, 0);
  std::vector<const CSortCell*> lone(rowCount + 1, nullptr);
  for (const CSortCell& candidate : candidates) {
    if (!band.Holds(candidate.row) || candidate.row > rowCount) continue;
    ++rowSize[candidate.row];
    lone[candidate.row] = &candidate;
    if (rows[candidate.row].empty() || candidate.column > columnCount) continue;
    Extent& column = columns[candidate.column];
    column.left = std::min(column.left, candidate.item->box.x);
    column.right = std::max(column.right, candidate.item->box.Right());
  }
  const auto crossesAGutter = [&](uint32_t row) {
    if (rowSize[row] != 1) return false;
    const FloatRect& box = lone[row]->item->box;
    return std::count_if(columns.begin(), columns.end(), [&](const Extent& column) {
             return std::min(box.Right(), column.right) > std::max(box.x, column.left);
           }) >= 2;
  };
  const auto tableRowsIn = [&](uint32_t first, uint32_t last) {
    int64_t count = 0;
    for (uint32_t r = first; r <= last; ++r) count += rows[r].empty() ? 0 : 1;
    return count;
  };
  int64_t tableRowsAbove = 0;
  uint32_t row = band.firstRow;
  while (row <= band.lastRow) {
    if (!rows[row].empty()) {
      ++tableRowsAbove;
      ++row;
      continue;
    }
    size_t proseLines = 0;
    uint32_t next = row;
    for (; next <= band.lastRow && rows[next].empty(); ++next) {
      if (crossesAGutter(next)) ++proseLines;
    }
    if (next <= band.lastRow && proseLines >= kParagraphLines &&
        tableRowsAbove >= kTableRowsPerBand &&
        tableRowsIn(next, band.lastRow) >= kTableRowsPerBand) {
      return next;
    }
    row = next;
  }
  return std::nullopt;
}

// True when each column of `part` (present in its table rows) overlaps one
// column of `other` and the columns do not all keep their numbers: the part
// continues the other's table without some of its columns, so built alone
// its cells would move left under the wrong headings.
bool ContinuesWithoutSomeColumns(const std::vector<Span>& part, const std::vector<Span>& other) {
  bool renumbered = false;
  bool anyPresent = false;
  for (size_t c = 1; c < part.size(); ++c) {
    if (!part[c].present) continue;
    anyPresent = true;
    size_t overlapped = 0;
    size_t match = 0;
    for (size_t k = 1; k < other.size(); ++k) {
      if (other[k].present && std::min(part[c].right, other[k].right) >
                                  std::max(part[c].left, other[k].left)) {
        ++overlapped;
        match = k;
      }
    }
    if (overlapped != 1) return false;
    renumbered = renumbered || match != c;
  }
  return anyPresent && renumbered;
}

// Builds the band's columns; where it stacks two tables whose columns stand
// apart, or two tables with a paragraph between them, builds each part on
// its own instead, and so on down to `levelsLeft` more splits. Appends what
// each final band built, top to bottom.
void BuildBands(std::vector<CSortCell>& candidates, uint32_t rowCount, const Band& band,
                ColumnBuilder build, int levelsLeft, std::vector<BuiltBand>& built) {
  BuiltBand whole = BuildBand(candidates, rowCount, band, build);
  if (levelsLeft <= 0) {
    built.push_back(std::move(whole));
    return;
  }
  const std::vector<std::vector<uint32_t>> wholeRows =
      ColumnsOfTableRows(candidates, rowCount, band);
  std::vector<uint32_t> wholeColumns;
  wholeColumns.reserve(candidates.size());
  for (const CSortCell& candidate : candidates) wholeColumns.push_back(candidate.column);
  const auto restoreWhole = [&] {
    for (size_t i = 0; i < candidates.size(); ++i) candidates[i].column = wholeColumns[i];
  };
  // Builds both parts alone; returns their columns' spans and counts.
  struct Parts {
    uint32_t upperColumns, lowerColumns;
    std::vector<Span> upperSpans, lowerSpans;
  };
  const auto buildParts = [&](uint32_t split) {
    const Band upper{band.firstRow, split - 1};
    const Band lower{split, band.lastRow};
    Parts parts;
    parts.upperColumns = BuildBand(candidates, rowCount, upper, build).columnCount;
    parts.lowerColumns = BuildBand(candidates, rowCount, lower, build).columnCount;
    parts.upperSpans = ColumnSpans(candidates, rowCount, upper, parts.upperColumns);
    parts.lowerSpans = ColumnSpans(candidates, rowCount, lower, parts.lowerColumns);
    return parts;
  };
  const auto buildApart = [&](uint32_t split) {
    BuildBands(candidates, rowCount, Band{band.firstRow, split - 1}, build, levelsLeft - 1, built);
    BuildBands(candidates, rowCount, Band{split, band.lastRow}, build, levelsLeft - 1, built);
  };

  std::optional<uint32_t> split = ProposeSplit(wholeRows, band, whole.columnCount);
  if (split) split = SplitAboveHeadingRows(wholeRows, band, *split);
  if (split) {
    const Parts parts = buildParts(*split);
    // Two tables whose columns interleave: in the shared grid each leaves
    // empty a column the other fills, and each alone needs fewer columns.
    // Shared, every row gets empty cells between its values and a heading
    // may stand apart from the figures under it.
    const bool interleaved =
        parts.upperColumns < whole.columnCount && parts.lowerColumns < whole.columnCount &&
        EachFillsAColumnOfItsOwn(
            FilledColumns(wholeRows, Band{band.firstRow, *split - 1}, whole.columnCount),
            FilledColumns(wholeRows, Band{*split, band.lastRow}, whole.columnCount));
    if (interleaved || CrossesColumnsAbove(parts.lowerSpans, parts.upperSpans)) {
      buildApart(*split);
      return;
    }
    restoreWhole();
  }
  if (const auto below =
          SplitBelowRunningText(candidates, rowCount, band, wholeRows, whole.columnCount)) {
    const Parts parts = buildParts(*below);
    if (!ContinuesWithoutSomeColumns(parts.lowerSpans, parts.upperSpans) &&
        !ContinuesWithoutSomeColumns(parts.upperSpans, parts.lowerSpans)) {
      buildApart(*below);
      return;
    }
    restoreWhole();
  }
  built.push_back(std::move(whole));
}

}  // namespace

uint32_t BuildColumnsByBands(std::vector<CSortCell>& candidates, uint32_t rowCount,
                             CTable& table, ColumnBuilder build) {
  if (rowCount == 0 || candidates.empty()) return build(candidates, rowCount, table);
  std::vector<BuiltBand> built;
  BuildBands(candidates, rowCount, Band{1, rowCount}, build, kMostSplitLevels, built);
  const auto widest = std::max_element(
      built.begin(), built.end(),
      [](const BuiltBand& a, const BuiltBand& b) { return a.columnCount < b.columnCount; });
  table.columnBoundaries = std::move(widest->columnBoundaries);
  return widest->columnCount;
}
