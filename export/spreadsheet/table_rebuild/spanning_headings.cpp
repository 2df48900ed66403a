#include "export/spreadsheet/table_rebuild/spanning_headings.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <optional>

#include "export/spreadsheet/table_rebuild/cell_lines.h"
#include "export/spreadsheet/table_rebuild/cell_values.h"
#include "export/spreadsheet/table_rebuild/column_passes.h"

using nsPDFData::CSortCell;

namespace {

// The columns under a heading are read from this many table rows below it.
constexpr size_t kRowsUnderHeading = 6;
// Rows read below a heading, at most, to find those table rows.
constexpr size_t kRowsReadUnderHeading = 3 * kRowsUnderHeading;
// A centred heading's centre lies this many line heights from its span's.
constexpr float kCentreTolerance = 1.0f;
// The piece a line goes on from ends less than a line height above it;
// rows ending this many line heights above it are not looked at.
constexpr float kRowsAboveReach = 3.0f;

// Where the members of one column lie in the table rows under a heading:
// from the leftmost left to the rightmost right, as a cell box would hold
// them; and the first row under the heading that has a member there.
struct ColumnExtent {
  float left = 0;
  float right = 0;
  bool known = false;
  uint32_t firstRowBelow = 0;  // the first row under the heading's with a member here; 0: none
  float Centre() const { return (left + right) / 2; }
};

// True when a character is a letter or ideograph rather than a digit, a
// blank or a mark that figures are written with.
bool IsTextCharacter(char16_t c) {
  if (c < 0x80) return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
  // Dashes, minus signs and the like used as placeholders in figures.
  if (c >= 0x2010 && c <= 0x2015) return false;
  return c != 0x2212 && c != 0x00A0;
}

bool WordsHoldText(const nsPDFData::WordList& words) {
  return std::any_of(words.begin(), words.end(), [](const nsPDFData::CTextWord* word) {
    return std::any_of(word->text.begin(), word->text.end(), IsTextCharacter);
  });
}

// True when a line's own words hold text.
bool HoldsText(const CSortCell& candidate) { return WordsHoldText(candidate.item->words); }

// True when the heading holds text: in its words, or in the words of its
// lines for a heading of several lines (a group heading whose lines were
// gathered into one cell).
bool HeadingHoldsText(const CSortCell& candidate) {
  if (HoldsText(candidate)) return true;
  const std::vector<const nsPDFData::CTextLine*> lines = CellTextLines(*candidate.item);
  return std::any_of(lines.begin(), lines.end(),
                     [](const nsPDFData::CTextLine* line) { return WordsHoldText(line->words); });
}

// The extents of every column among the first kRowsUnderHeading table rows
// below `row` that follow one another (index 0 unused); none known when no
// table row lies below. Each column's first row below is looked for in
// every row read on the way.
std::vector<ColumnExtent> ExtentsUnder(const std::vector<CSortCell>& candidates,
                                       const std::vector<std::vector<size_t>>& byRow,
                                       const std::vector<uint8_t>& tableRows, uint32_t row,
                                       uint32_t columnCount) {
  std::vector<ColumnExtent> extents(columnCount + 1);
  size_t taken = 0;
  const size_t end = std::min(byRow.size(), row + 1 + kRowsReadUnderHeading);
  for (size_t r = row + 1; r < end && taken < kRowsUnderHeading; ++r) {
    const bool tableRow = tableRows[r] != 0;
    // The table rows right under the heading, up to the first other row
    // after them: a table further down has columns of its own.
    if (!tableRow && taken > 0) break;
    if (tableRow) ++taken;
    for (size_t index : byRow[r]) {
      const CSortCell& member = candidates[index];
      if (member.column < 1 || member.column > columnCount) continue;
      ColumnExtent& extent = extents[member.column];
      if (extent.firstRowBelow == 0) extent.firstRowBelow = static_cast<uint32_t>(r);
      if (!tableRow) continue;
      const FloatRect& box = member.item->box;
      extent.left = extent.known ? std::min(extent.left, box.x) : box.x;
      extent.right = extent.known ? std::max(extent.right, box.Right()) : box.Right();
      extent.known = true;
    }
  }
  return extents;
}

// True when the first row below `row` with members in columns [first,
// last] holds at least two there: the sub-headings or values a heading
// stands over (a header's next line alone under it is no group).
bool HeadsSeveralPieces(const std::vector<CSortCell>& candidates,
                        const std::vector<std::vector<size_t>>& byRow, uint32_t row, uint32_t first,
                        uint32_t last) {
  for (size_t r = row + 1; r < byRow.size(); ++r) {
    const auto inside = std::count_if(byRow[r].begin(), byRow[r].end(), [&](size_t index) {
      return candidates[index].column >= first && candidates[index].column <= last;
    });
    if (inside > 0) return inside >= 2;
  }
  return false;
}

// True when every word of the candidate is a number: a figure of a row of
// data ("217", "-0.3"), not a text that holds one ("Calendar Year -
// 2012").
bool IsFigure(const CSortCell& candidate) {
  const auto& words = candidate.item->words;
  return !words.empty() &&
         std::all_of(words.begin(), words.end(), [](const nsPDFData::CTextWord* word) {
           std::u16string text = word->text;
           return IsNumberText(text);
         });
}

float CentreOf(const CSortCell& candidate) {
  return candidate.item->box.x + candidate.item->box.width / 2;
}

struct HeadingSpan {
  uint32_t first = 0;
  uint32_t last = 0;
};

// The widest span of columns the heading `heading` of row members `row`
// (sorted by column) heads, if any.
std::optional<HeadingSpan> SpanOf(const std::vector<CSortCell>& candidates,
                           const std::vector<std::vector<size_t>>& byRow,
                           const std::vector<size_t>& row, size_t at,
                           const std::vector<ColumnExtent>& extents, uint32_t columnCount) {
  const CSortCell& heading = candidates[row[at]];
  const FloatRect& box = heading.item->box;
  const float centre = CentreOf(heading);
  const float tolerance = kCentreTolerance * box.height;
  // A heading centred on its own column is that column's heading (the
  // first line of a header of several lines, a short group heading over
  // columns of one width alike): it stays where it is.
  const ColumnExtent& own = extents[heading.column];
  if (own.known && std::fabs(centre - own.Centre()) <= tolerance) return std::nullopt;
  // Where the heading's own column starts lower down, a column whose
  // header starts right under the heading's row stands beside the group
  // (a tall header of its own), not under it.
  const uint32_t rowUnder = heading.row + 1;
  auto besideTheGroup = [&](uint32_t column) {
    return own.firstRowBelow > rowUnder && extents[column].firstRowBelow == rowUnder;
  };
  // The columns free in the row that lie nearer the heading than its
  // neighbours in the row.
  constexpr float kFar = std::numeric_limits<float>::infinity();
  const float leftNeighbour = at > 0 ? CentreOf(candidates[row[at - 1]]) : -kFar;
  const float rightNeighbour = at + 1 < row.size() ? CentreOf(candidates[row[at + 1]]) : kFar;
  const uint32_t lowestFree =
      at > 0 ? std::max(candidates[row[at - 1]].column, candidates[row[at - 1]].lastColumn) + 1 : 1;
  const uint32_t highestFree =
      at + 1 < row.size() ? candidates[row[at + 1]].column - 1 : columnCount;
  uint32_t lo = heading.column;
  while (lo > lowestFree && extents[lo - 1].known && !besideTheGroup(lo - 1) &&
         centre - extents[lo - 1].Centre() < extents[lo - 1].Centre() - leftNeighbour) {
    --lo;
  }
  uint32_t hi = heading.column;
  while (hi < highestFree && extents[hi + 1].known && !besideTheGroup(hi + 1) &&
         extents[hi + 1].Centre() - centre < rightNeighbour - extents[hi + 1].Centre()) {
    ++hi;
  }
  std::optional<HeadingSpan> best;
  for (uint32_t first = lo; first <= heading.column; ++first) {
    for (uint32_t last = std::max(heading.column, first + 1); last <= hi; ++last) {
      if (!extents[first].known || !extents[last].known) continue;
      const float spanLeft = extents[first].left;
      const float spanRight = extents[last].right;
      // The heading covers neither column beside the span.
      auto covers = [&](uint32_t c) {
        return c >= 1 && c <= columnCount && extents[c].known && box.x < extents[c].right &&
               box.Right() > extents[c].left;
      };
      if (covers(first - 1) || covers(last + 1)) continue;
      const bool centred = std::fabs(centre - (spanLeft + spanRight) / 2) <= tolerance &&
                           box.x >= spanLeft - tolerance && box.Right() <= spanRight + tolerance;
      const bool runsAcross = std::fabs(box.x - spanLeft) <= tolerance &&
                              box.Right() > extents[last].left &&
                              box.Right() <= spanRight + tolerance;
      if (!centred && !runsAcross) continue;
      if (!HeadsSeveralPieces(candidates, byRow, heading.row, first, last)) continue;
      if (!best || last - first > best->last - best->first) best = HeadingSpan{first, last};
    }
  }
  return best;
}

}  // namespace

bool ContinuesThePieceAbove(const std::vector<CSortCell>& candidates,
                            const std::vector<std::vector<size_t>>& byRow,
                            const CSortCell& candidate) {
  const FloatRect& box = candidate.item->box;
  for (uint32_t r = candidate.row - 1; r >= 1; --r) {
    // Rows are numbered top-down: once a row ends well above the
    // candidate, none above it can touch it.
    if (!byRow[r].empty() &&
        candidates[byRow[r].front()].item->box.Bottom() < box.y - kRowsAboveReach * box.height) {
      break;
    }
    for (size_t index : byRow[r]) {
      if (candidates[index].column != candidate.column) continue;
      const FloatRect& above = candidates[index].item->box;
      // A line of the cell above stays within its column: one running on
      // past where the next column's piece of that row starts is a heading
      // centred over several columns that happens to start near this one.
      const bool crossesNextColumn = std::any_of(
          byRow[r].begin(), byRow[r].end(), [&](size_t other) {
            return candidates[other].column > candidate.column &&
                   candidates[other].item->box.x < box.Right();
          });
      return HoldsText(candidates[index]) && box.y - above.Bottom() < box.height &&
             std::fabs(above.x - box.x) <= kCentreTolerance * box.height && !crossesNextColumn;
    }
  }
  return false;
}

uint32_t SpreadHeadingsOverTheirColumns(std::vector<CSortCell>& candidates, uint32_t rowCount,
                                        uint32_t columnCount) {
  if (columnCount < 2) return 0;
  std::vector<std::vector<size_t>> byRow(rowCount + 1);
  for (size_t i = 0; i < candidates.size(); ++i) {
    if (candidates[i].row >= 1 && candidates[i].row <= rowCount)
      byRow[candidates[i].row].push_back(i);
  }
  for (auto& members : byRow) {
    std::sort(members.begin(), members.end(),
              [&](size_t a, size_t b) { return candidates[a].column < candidates[b].column; });
  }
  const std::vector<uint8_t> tableRows = TableRows(candidates, rowCount);
  uint32_t spread = 0;
  for (uint32_t r = 1; r <= rowCount; ++r) {
    const std::vector<size_t>& row = byRow[r];
    // A row of figures is a row of data, not of headings.
    if (std::any_of(row.begin(), row.end(),
                    [&](size_t index) { return IsFigure(candidates[index]); })) {
      continue;
    }
    std::vector<ColumnExtent> extents;
    std::vector<HeadingSpan> spans(row.size());
    for (size_t at = 0; at < row.size(); ++at) {
      const CSortCell& heading = candidates[row[at]];
      // A heading spread by its rule already keeps its span.
      if (heading.lastColumn > heading.column) continue;
      if (!HeadingHoldsText(heading) || ContinuesThePieceAbove(candidates, byRow, heading)) continue;
      if (extents.empty()) extents = ExtentsUnder(candidates, byRow, tableRows, r, columnCount);
      const std::optional<HeadingSpan> span = SpanOf(candidates, byRow, row, at, extents, columnCount);
      if (span) spans[at] = *span;
    }
    // Set the spans once the whole row is read, so that each heading's free
    // columns are judged against its neighbours' own columns.
    for (size_t at = 0; at < row.size(); ++at) {
      if (spans[at].last == 0) continue;
      // Spans of two headings never overlap: the nearer-neighbour rule
      // shares the free columns out.
      candidates[row[at]].column = spans[at].first;
      candidates[row[at]].lastColumn = spans[at].last;
      ++spread;
    }
  }
  return spread;
}
