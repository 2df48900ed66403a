#include "export/spreadsheet/table_rebuild/column_passes.h"

#include <algorithm>
#include <cstddef>
#include <limits>

#include "export/spreadsheet/table_rebuild/cell_text.h"
#include "export/spreadsheet/table_rebuild/span_overlaps.h"
#include "export/spreadsheet/table_rebuild/table_builder.h"

using nsPDFData::CSortCell;
using nsPDFData::CTable;

namespace {

// A row of a table holds this many candidates; a page whose fullest row
// holds fewer takes its fullest rows as the table's.
constexpr size_t kCandidatesOfTableRow = 3;

// The candidate positions of each row (index 0 unused).
std::vector<std::vector<size_t>> CandidatesByRow(const std::vector<CSortCell>& candidates,
                                                 uint32_t rowCount) {
  std::vector<std::vector<size_t>> byRow(rowCount + 1);
  for (size_t i = 0; i < candidates.size(); ++i) {
    if (candidates[i].row <= rowCount) byRow[candidates[i].row].push_back(i);
  }
  return byRow;
}

std::vector<uint8_t> TableRowsOf(const std::vector<std::vector<size_t>>& byRow) {
  size_t fullest = 0;
  for (const auto& members : byRow) fullest = std::max(fullest, members.size());
  const size_t needed = std::max<size_t>(1, std::min(kCandidatesOfTableRow, fullest));
  std::vector<uint8_t> tableRows(byRow.size(), 0);
  for (size_t r = 1; r < byRow.size(); ++r) tableRows[r] = byRow[r].size() >= needed ? 1 : 0;
  return tableRows;
}

// Per row, how many of one candidate's overlapping candidates lie in it,
// kept for one candidate at a time: a row's count counts only while its
// stamp names that candidate, so nothing is cleared between candidates.
struct RowTally {
  std::vector<size_t> stamp;   // one more than the candidate last counted in the row
  std::vector<uint8_t> count;  // 1, or 2 for two or more
  explicit RowTally(size_t rows) : stamp(rows, 0), count(rows, 0) {}
};

// True when the candidate (at `position`) lies across two candidates of
// another row in at least as many rows as it lies under a single one: a
// title, a footer or a merged piece that spans the gutter between two
// columns of the table. Only rows of two candidates or more, other than its
// own, count.
bool CrossesColumns(const std::vector<CSortCell>& candidates,
                    const std::vector<std::vector<size_t>>& byRow, size_t position,
                    const SpanOverlaps& overlaps, RowTally& tally) {
  const CSortCell& candidate = candidates[position];
  size_t underOne = 0;
  size_t acrossTwo = 0;
  for (uint32_t index : overlaps.Of(position)) {
    const uint32_t r = candidates[index].row;
    if (r == 0 || r >= byRow.size() || r == candidate.row || byRow[r].size() < 2) continue;
    if (tally.stamp[r] != position + 1) {
      tally.stamp[r] = position + 1;
      tally.count[r] = 1;
      ++underOne;
    } else if (tally.count[r] == 1) {
      tally.count[r] = 2;
      --underOne;
      ++acrossTwo;
    }
  }
  return acrossTwo > 0 && acrossTwo >= underOne;
}

// The member of `row` in `column`, or candidates.size() when there is none.
size_t MemberAt(const std::vector<CSortCell>& candidates,
                const std::vector<std::vector<size_t>>& byRow, uint32_t row, uint32_t column) {
  for (size_t index : byRow[row]) {
    if (candidates[index].column == column) return index;
  }
  return candidates.size();
}

// Removes the now empty column `column`, whose members went to a
// neighbour: later columns move one to the left, and the boundary at
// `boundary` (the one that parted the two) goes.
void RemoveColumn(std::vector<CSortCell>& candidates, uint32_t column, uint32_t boundary,
                  CTable& table) {
  for (CSortCell& candidate : candidates) {
    if (candidate.column > column) --candidate.column;
  }
  if (boundary < table.columnBoundaries.size()) {
    table.columnBoundaries.erase(table.columnBoundaries.begin() + boundary);
  }
}

// Moves the members of `column` into the next column. A member whose row is
// taken there pushes that row's member one column further, which must be
// free. Returns false, having moved nothing, when a row cannot make room.
bool FoldIntoNext(std::vector<CSortCell>& candidates,
                  const std::vector<std::vector<size_t>>& byRow, uint32_t column,
                  uint32_t columnCount, const std::vector<size_t>& members) {
  if (column >= columnCount) return false;
  std::vector<size_t> pushed;
  for (size_t index : members) {
    const uint32_t row = candidates[index].row;
    const size_t next = MemberAt(candidates, byRow, row, column + 1);
    if (next == candidates.size()) continue;
    if (column + 2 > columnCount ||
        MemberAt(candidates, byRow, row, column + 2) != candidates.size()) {
      return false;
    }
    pushed.push_back(next);
  }
  for (size_t index : pushed) candidates[index].column = column + 2;
  for (size_t index : members) candidates[index].column = column + 1;
  return true;
}

bool FoldIntoPrevious(std::vector<CSortCell>& candidates,
                      const std::vector<std::vector<size_t>>& byRow, uint32_t column,
                      const std::vector<size_t>& members) {
  if (column < 2) return false;
  for (size_t index : members) {
    if (MemberAt(candidates, byRow, candidates[index].row, column - 1) != candidates.size()) {
      return false;
    }
  }
  for (size_t index : members) candidates[index].column = column - 1;
  return true;
}

std::vector<size_t> MembersOf(const std::vector<CSortCell>& candidates, uint32_t column) {
  std::vector<size_t> members;
  for (size_t i = 0; i < candidates.size(); ++i) {
    if (candidates[i].column == column) members.push_back(i);
  }
  return members;
}

// The members of a column that measure its span: those in table rows, or
// all of them when none is. A title or caption above the table joins the
// first column without widening it, so it must not stretch the column's
// span over the columns beside it either.
std::vector<size_t> SpanningMembers(const std::vector<CSortCell>& candidates,
                                    const std::vector<size_t>& members,
                                    const std::vector<uint8_t>& tableRows) {
  std::vector<size_t> inTableRows;
  for (size_t index : members) {
    const uint32_t row = candidates[index].row;
    if (row < tableRows.size() && tableRows[row] != 0) inTableRows.push_back(index);
  }
  return inTableRows.empty() ? members : inTableRows;
}

// True when the members of `column` (left) and of the next column (right)
// overlap or lie less than their median line height apart, with no
// candidate of another column in the gap between them.
bool LieAgainstEachOther(const std::vector<CSortCell>& candidates, const std::vector<size_t>& left,
                         const std::vector<size_t>& right, uint32_t column,
                         const std::vector<uint8_t>& tableRows) {
  float leftEnd = -std::numeric_limits<float>::infinity();
  float rightStart = std::numeric_limits<float>::infinity();
  for (size_t a : SpanningMembers(candidates, left, tableRows)) {
    leftEnd = std::max(leftEnd, candidates[a].item->box.Right());
  }
  for (size_t b : SpanningMembers(candidates, right, tableRows)) {
    rightStart = std::min(rightStart, candidates[b].item->box.x);
  }
  std::vector<float> heights;
  for (size_t a : left) heights.push_back(candidates[a].item->box.height);
  for (size_t b : right) heights.push_back(candidates[b].item->box.height);
  const auto middle = heights.begin() + static_cast<std::ptrdiff_t>(heights.size() / 2);
  std::nth_element(heights.begin(), middle, heights.end());
  if (rightStart - leftEnd > *middle) return false;
  return std::none_of(candidates.begin(), candidates.end(), [&](const CSortCell& other) {
    const FloatRect& box = other.item->box;
    return other.column != column && other.column != column + 1 && box.x >= leftEnd &&
           box.Right() <= rightStart;
  });
}

// A heading over a column is at most this many lines.
constexpr size_t kMostHeadingLines = 3;

// True when `heading` holds a few lines that stand above the members of
// `body`: every member of `body` lies below them, or above them in a row
// outside the table rows (a group heading over several columns that fell
// into the body's column), and at least one lies below.
bool HeadsMembers(const std::vector<CSortCell>& candidates, const std::vector<size_t>& heading,
                  const std::vector<size_t>& body, const std::vector<uint8_t>& tableRows) {
  if (heading.size() > kMostHeadingLines) return false;
  uint32_t first = std::numeric_limits<uint32_t>::max();
  uint32_t last = 0;
  for (size_t i : heading) {
    first = std::min(first, candidates[i].row);
    last = std::max(last, candidates[i].row);
  }
  bool anyBelow = false;
  for (size_t i : body) {
    const uint32_t row = candidates[i].row;
    if (row > last) {
      anyBelow = true;
      continue;
    }
    const bool tableRow = row < tableRows.size() && tableRows[row] != 0;
    if (row >= first || tableRow) return false;
  }
  return anyBelow;
}

// True when one of the two neighbouring columns (`left`, `right`: the
// members of `column` and of the next one) holds a heading of a few lines
// above the other's members (`HeadsMembers`), and lies nearer that column
// than the column on its other side, with no candidate of another column
// between them: a heading centred over figures set to the right of a wide
// column stands further from them than a line height, yet heads them.
bool HeadsTheColumnBeside(const std::vector<CSortCell>& candidates, const std::vector<size_t>& left,
                          const std::vector<size_t>& right, uint32_t column,
                          const std::vector<uint8_t>& tableRows) {
  const bool leftHeads = HeadsMembers(candidates, left, right, tableRows);
  const bool rightHeads = !leftHeads && HeadsMembers(candidates, right, left, tableRows);
  if (!leftHeads && !rightHeads) return false;
  float leftEnd = -std::numeric_limits<float>::infinity();
  float leftStart = std::numeric_limits<float>::infinity();
  float rightStart = std::numeric_limits<float>::infinity();
  float rightEnd = -std::numeric_limits<float>::infinity();
  for (size_t a : SpanningMembers(candidates, left, tableRows)) {
    leftStart = std::min(leftStart, candidates[a].item->box.x);
    leftEnd = std::max(leftEnd, candidates[a].item->box.Right());
  }
  for (size_t b : SpanningMembers(candidates, right, tableRows)) {
    rightStart = std::min(rightStart, candidates[b].item->box.x);
    rightEnd = std::max(rightEnd, candidates[b].item->box.Right());
  }
  // The heading's distance to the column on its other side.
  const uint32_t other = leftHeads ? column - 1 : column + 2;
  float otherGap = std::numeric_limits<float>::infinity();
  if (other != 0) {
    for (size_t index : SpanningMembers(candidates, MembersOf(candidates, other), tableRows)) {
      const FloatRect& box = candidates[index].item->box;
      otherGap = std::min(otherGap, leftHeads ? leftStart - box.Right() : box.x - rightEnd);
    }
  }
  if (!(rightStart - leftEnd < otherGap)) return false;
  return std::none_of(candidates.begin(), candidates.end(), [&](const CSortCell& candidate) {
    const FloatRect& box = candidate.item->box;
    return candidate.column != column && candidate.column != column + 1 && box.x >= leftEnd &&
           box.Right() <= rightStart;
  });
}

// A gap of this many blanks may part two columns set close together.
constexpr float kCutBlanks = 2.0f;

// Where the members of one column that lie in table rows reach: the left of
// the leftmost, the two rightmost rights (the first with its member), and
// how many there are.
struct ColumnReach {
  float left = std::numeric_limits<float>::infinity();
  float right = -std::numeric_limits<float>::infinity();
  float secondRight = -std::numeric_limits<float>::infinity();
  size_t rightmost = 0;
  size_t members = 0;

  void Take(size_t index, const FloatRect& box) {
    ++members;
    left = std::min(left, box.x);
    if (box.Right() > right) {
      secondRight = right;
      right = box.Right();
      rightmost = index;
    } else {
      secondRight = std::max(secondRight, box.Right());
    }
  }
  // The rightmost right of the other members than `index`.
  float RightWithout(size_t index) const { return index == rightmost ? secondRight : right; }
};

std::vector<ColumnReach> ColumnReaches(const std::vector<CSortCell>& candidates,
                                       const std::vector<uint8_t>& tableRows,
                                       uint32_t columnCount) {
  std::vector<ColumnReach> reaches(columnCount + 1);
  for (size_t i = 0; i < candidates.size(); ++i) {
    const CSortCell& candidate = candidates[i];
    if (candidate.row < tableRows.size() && tableRows[candidate.row] != 0 &&
        candidate.column >= 1 && candidate.column <= columnCount) {
      reaches[candidate.column].Take(i, candidate.item->box);
    }
  }
  return reaches;
}

// A row of a key-value block: at least two of its pieces end in a colon
// ("Fecha:", "Tipo de Mayoría:"), each a key followed by its value.
constexpr size_t kKeysOfAKeyValueRow = 2;

bool EndsInColon(const CSortCell& candidate) {
  const auto& words = candidate.item->words;
  if (words.empty()) return false;
  const std::u16string& text = words.back()->text;
  return !text.empty() && (text.back() == u':' || text.back() == u'\uFF1A');
}

// For each row (index 0 unused): true when it is a row of a key-value
// block.
std::vector<uint8_t> KeyValueRows(const std::vector<CSortCell>& candidates,
                                  const std::vector<std::vector<size_t>>& byRow) {
  std::vector<uint8_t> keyValue(byRow.size(), 0);
  for (size_t r = 1; r < byRow.size(); ++r) {
    const auto keys = std::count_if(byRow[r].begin(), byRow[r].end(),
                                    [&](size_t index) { return EndsInColon(candidates[index]); });
    keyValue[r] = static_cast<size_t>(keys) >= kKeysOfAKeyValueRow ? 1 : 0;
  }
  return keyValue;
}

}  // namespace

std::vector<uint8_t> TableRows(const std::vector<CSortCell>& candidates, uint32_t rowCount) {
  return TableRowsOf(CandidatesByRow(candidates, rowCount));
}

std::vector<uint8_t> CandidatesThatMayWidenColumns(const std::vector<CSortCell>& candidates,
                                                   uint32_t rowCount,
                                                   const std::vector<uint8_t>& tableRows) {
  const auto byRow = CandidatesByRow(candidates, rowCount);
  const std::vector<uint8_t> keyValueRows = KeyValueRows(candidates, byRow);
  const SpanOverlaps overlaps(candidates);
  RowTally tally(byRow.size());
  std::vector<uint8_t> mayWiden(candidates.size(), 0);
  for (size_t i = 0; i < candidates.size(); ++i) {
    const CSortCell& candidate = candidates[i];
    mayWiden[i] = candidate.aloneInRow == 0 && candidate.row < tableRows.size() &&
                  tableRows[candidate.row] != 0 && keyValueRows[candidate.row] == 0 &&
                  !CrossesColumns(candidates, byRow, i, overlaps, tally);
  }
  return mayWiden;
}

uint32_t FoldColumnsOutsideTableRows(std::vector<CSortCell>& candidates, uint32_t rowCount,
                                     uint32_t columnCount, const std::vector<uint8_t>& tableRows,
                                     CTable& table) {
  const auto byRow = CandidatesByRow(candidates, rowCount);
  uint32_t column = 1;
  while (column <= columnCount && columnCount > 1) {
    const std::vector<size_t> members = MembersOf(candidates, column);
    const bool outsideTableRows =
        std::none_of(members.begin(), members.end(), [&](size_t index) {
          const uint32_t row = candidates[index].row;
          return row < tableRows.size() && tableRows[row] != 0;
        });
    if (outsideTableRows && FoldIntoNext(candidates, byRow, column, columnCount, members)) {
      RemoveColumn(candidates, column, column, table);
      --columnCount;
      continue;
    }
    if (outsideTableRows && FoldIntoPrevious(candidates, byRow, column, members)) {
      RemoveColumn(candidates, column, column - 1, table);
      --columnCount;
      continue;
    }
    ++column;
  }
  return columnCount;
}

uint32_t JoinColumnsWithoutSharedRows(std::vector<CSortCell>& candidates, uint32_t rowCount,
                                      uint32_t columnCount, CTable& table) {
  std::vector<uint8_t> rowOfLeftColumn(rowCount + 1, 0);
  const std::vector<uint8_t> tableRows = TableRows(candidates, rowCount);
  uint32_t column = 1;
  while (column < columnCount) {
    const std::vector<size_t> left = MembersOf(candidates, column);
    const std::vector<size_t> right = MembersOf(candidates, column + 1);
    bool shareARow = false;
    for (size_t a : left) rowOfLeftColumn[candidates[a].row] = 1;
    for (size_t b : right) shareARow |= rowOfLeftColumn[candidates[b].row] != 0;
    for (size_t a : left) rowOfLeftColumn[candidates[a].row] = 0;
    if (!left.empty() && !right.empty() && !shareARow &&
        (LieAgainstEachOther(candidates, left, right, column, tableRows) ||
         HeadsTheColumnBeside(candidates, left, right, column, tableRows))) {
      for (size_t b : right) candidates[b].column = column;
      RemoveColumn(candidates, column + 1, column, table);
      --columnCount;
      continue;
    }
    ++column;
  }
  return columnCount;
}

uint32_t CutPiecesRunningIntoAFreeColumn(std::vector<CSortCell>& candidates, uint32_t rowCount,
                                         uint32_t columnCount) {
  const auto byRow = CandidatesByRow(candidates, rowCount);
  const std::vector<uint8_t> tableRows = TableRowsOf(byRow);
  const std::vector<ColumnReach> reaches = ColumnReaches(candidates, tableRows, columnCount);
  uint32_t cuts = 0;
  const size_t count = candidates.size();
  for (size_t i = 0; i < count; ++i) {
    const CSortCell candidate = candidates[i];
    const uint32_t column = candidate.column;
    if (candidate.row >= tableRows.size() || tableRows[candidate.row] == 0 || column == 0 ||
        column >= columnCount || candidate.item->words.size() < 2 ||
        reaches[column + 1].members < kCandidatesOfTableRow ||
        MemberAt(candidates, byRow, candidate.row, column + 1) != candidates.size()) {
      continue;
    }
    const float ownReach = reaches[column].RightWithout(i);
    const float nextColumnAfter = column + 2 <= columnCount
                                      ? reaches[column + 2].left
                                      : std::numeric_limits<float>::infinity();
    const auto& words = candidate.item->words;
    if (!(words.front()->box.x < ownReach) || !(words.back()->box.Right() < nextColumnAfter)) {
      continue;
    }
    for (size_t w = 1; w < words.size(); ++w) {
      const float gap = words[w]->box.x - words[w - 1]->box.Right();
      if (words[w]->box.x < ownReach || gap < kCutBlanks * BlankUnit(*words[w])) continue;
      CSortCell rest = candidate;
      rest.item = MakeLinePiece(*candidate.item, w, words.size());
      rest.column = column + 1;
      candidates[i].item = MakeLinePiece(*candidate.item, 0, w);
      candidates.push_back(rest);
      ++cuts;
      break;
    }
  }
  return cuts;
}
