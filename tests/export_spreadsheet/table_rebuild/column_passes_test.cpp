// Which candidates may widen a column's reach: those of a table row that
// share it and do not lie across two candidates of other rows in at least
// as many rows as they lie under one.
#include "export/spreadsheet/table_rebuild/column_passes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <vector>

#include "export/spreadsheet/table_rebuild/table_builder.h"
#include "export_spreadsheet/table_rebuild/boxed_candidates.h"

using nsPDFData::CSortCell;

namespace {

// Candidates in rows, each row a line's height below the one before.
struct RowedCandidates : sheetmill_test::BoxedCandidates {
  void Add(uint32_t row, float left, float width) {
    BoxedCandidates::Add({left, 20.0f * static_cast<float>(row), width, 10.0f}, row);
  }
  // Marks the candidates that share their row, as the row grouping does.
  void MarkShared() {
    std::map<uint32_t, size_t> perRow;
    for (const CSortCell& candidate : candidates) ++perRow[candidate.row];
    for (CSortCell& candidate : candidates) {
      candidate.aloneInRow = perRow[candidate.row] >= 2 ? 0 : 1;
    }
  }
  std::vector<uint8_t> MayWiden() const {
    return CandidatesThatMayWidenColumns(candidates, rowCount, TableRows(candidates, rowCount));
  }
};

// The rule read plainly: every other candidate compared with the one asked
// about, the overlapped ones tallied by row.
std::vector<uint8_t> PlainMayWiden(const std::vector<CSortCell>& candidates, uint32_t rowCount) {
  std::vector<size_t> perRow(rowCount + 1, 0);
  for (const CSortCell& candidate : candidates) ++perRow[candidate.row];
  size_t fullest = 0;
  for (uint32_t r = 1; r <= rowCount; ++r) fullest = std::max(fullest, perRow[r]);
  const size_t needed = std::max<size_t>(1, std::min<size_t>(3, fullest));
  std::vector<uint8_t> mayWiden;
  for (const CSortCell& candidate : candidates) {
    if (candidate.aloneInRow != 0 || perRow[candidate.row] < needed) {
      mayWiden.push_back(0);
      continue;
    }
    std::map<uint32_t, size_t> overlappedInRow;
    for (const CSortCell& other : candidates) {
      if (&other == &candidate || other.row == candidate.row || perRow[other.row] < 2) continue;
      if (SpansOverlap(candidate.item->box, other.item->box)) ++overlappedInRow[other.row];
    }
    size_t underOne = 0;
    size_t acrossTwo = 0;
    for (const auto& [row, count] : overlappedInRow) (count >= 2 ? acrossTwo : underOne) += 1;
    mayWiden.push_back(acrossTwo > 0 && acrossTwo >= underOne ? 0 : 1);
  }
  return mayWiden;
}

// Three columns in rows 2 to 4; row 1 holds a piece across the first two
// columns' gutter beside two ordinary ones, row 5 a lone caption.
TEST(ColumnPassesTest, APieceAcrossTwoColumnsOfTheOtherRowsWidensNothing) {
  RowedCandidates set;
  set.Add(1, 0, 90);    // across the first two columns
  set.Add(1, 100, 40);
  set.Add(1, 150, 40);
  for (uint32_t row = 2; row <= 4; ++row) {
    set.Add(row, 0, 40);
    set.Add(row, 50, 40);
    set.Add(row, 100, 40);
  }
  set.Add(5, 0, 140);  // alone in its row
  set.MarkShared();
  const std::vector<uint8_t> expected = {0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0};
  EXPECT_EQ(set.MayWiden(), expected);
  EXPECT_EQ(PlainMayWiden(set.candidates, set.rowCount), expected);
}

// A piece under the first column's pieces in rows 1 to 4, of which the
// first `rowsWithAPieceBetween` also hold a short piece between the first
// two columns, which the piece overlaps too: it widens while it lies across
// two in fewer rows than it lies under one.
TEST(ColumnPassesTest, APieceWidensWhileItLiesUnderOneInMoreRowsThanAcrossTwo) {
  const struct {
    uint32_t rowsWithAPieceBetween;
    uint8_t mayWiden;
  } cases[] = {{0, 1}, {1, 1}, {2, 0}, {3, 0}, {4, 0}};
  for (const auto& c : cases) {
    RowedCandidates set;
    for (uint32_t row = 1; row <= 4; ++row) {
      set.Add(row, 0, 40);
      if (row <= c.rowsWithAPieceBetween) set.Add(row, 42, 10);
      set.Add(row, 60, 40);
      set.Add(row, 120, 40);
    }
    set.Add(5, 30, 30);  // overlaps the first column by 10 of its 30, the next by nothing
    set.Add(5, 120, 40);
    set.Add(5, 180, 40);
    set.MarkShared();
    const std::vector<uint8_t> mayWiden = set.MayWiden();
    SCOPED_TRACE(c.rowsWithAPieceBetween);
    EXPECT_EQ(mayWiden, PlainMayWiden(set.candidates, set.rowCount));
    EXPECT_EQ(mayWiden[mayWiden.size() - 3], c.mayWiden);
    EXPECT_EQ(mayWiden[mayWiden.size() - 2], 1);
  }
}

// Random pages of rows of pieces on a coarse grid, so that pieces tie,
// touch and straddle gutters often.
TEST(ColumnPassesTest, RandomRowsMayWidenAsThePlainRuleSays) {
  std::mt19937 random(1216);
  std::uniform_int_distribution<int> rows(1, 12);
  std::uniform_int_distribution<int> pieces(1, 6);
  std::uniform_int_distribution<int> left(0, 40);
  std::uniform_int_distribution<int> width(0, 20);
  for (int trial = 0; trial < 300; ++trial) {
    RowedCandidates set;
    const int rowCount = rows(random);
    for (int row = 1; row <= rowCount; ++row) {
      const int count = pieces(random);
      for (int k = 0; k < count; ++k) {
        set.Add(static_cast<uint32_t>(row), static_cast<float>(left(random)) * 5.0f,
                static_cast<float>(width(random)) * 5.0f);
      }
    }
    set.MarkShared();
    SCOPED_TRACE(trial);
    ASSERT_EQ(set.MayWiden(), PlainMayWiden(set.candidates, set.rowCount));
  }
}

}  // namespace
