/*
 * Checks MergeTables, which stacks the tables of several pages into one target table in page
 * order. A separator row of fillers comes between tables once the target already holds rows, an
 * empty page included. Each column takes the widest width any table gives it, and narrower tables
 * are padded with fillers. PositionText reads a filler as "-2" and an empty position as "-1". In
 * every case, the last count given to ExpectWellFormedTable equals the number of words placed.
 */
#include "export/spreadsheet/export_b_table_merge.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "export/spreadsheet/export_b_table_builder.h"
#include "export_b_checks.h"
#include "support/model/page_model_builder.h"

using nsPDFData::CTable;
using namespace sheetmill_test;

namespace {

class TableMergeTest : public ExportBStateTest {
 protected:
  // A page's table from lines of words, one line per entry, 20 points apart.
  CTable* PageTable(const std::vector<std::vector<WordAt>>& lines) {
    testsupport::PageModelBuilder builder;
    // Lines start at y = 100 and step by 20, so a three-line table has lines at 100, 120 and 140.
    float y = 100;
    for (const auto& words : lines) {
      AddLine(builder, y, 12, words);
      y += 20;
    }
    // Each call starts from a fresh builder, so every page table is built alone.
    return &BuildPageTable(builder);
  }
};

TEST_F(TableMergeTest, TablesStackWithASeparatorRowAfterEachOnceTheTargetHasRows) {
  const std::vector<CTable*> tables = {
      PageTable({{{"a1", 0, 40}}, {{"a2", 0, 40}}}),
      PageTable({}),
      PageTable({{{"c1", 0, 40}}, {{"c2", 0, 40}}, {{"c3", 0, 40}}}),
  };
  auto merged = nsPDFData::MakeOwnedTable();
  MergeTables(*merged, tables);
  // 7 rows are the 2 of a, the 3 of c and two separator rows. There is 1 column, and 5 words: a1,
  // a2, c1, c2 and c3.
  ExpectWellFormedTable(*merged, 7, 1, 5);
  const std::vector<std::string> expected = {"a1", "a2", "-2", "-2", "c1", "c2", "c3"};
  for (size_t r = 0; r < expected.size(); ++r) {
    EXPECT_EQ(PositionText(*merged, r + 1, 1), expected[r]) << "row " << r + 1;
  }
  // There is one boundary more than rows, so 7 rows give 8 boundaries, the first at 0.
  ASSERT_EQ(merged->rowBoundaries.size(), 8u);
  EXPECT_FLOAT_EQ(merged->rowBoundaries.front(), 0);
  EXPECT_NEAR(merged->rowBoundaries.back(), 58.66f, 1e-4);
  // The merged cells borrow the sources' content lines; the sources stay.
  EXPECT_EQ(merged->cells[2]->content, tables[2]->cells[0]->content);
  EXPECT_EQ(PositionText(*tables[2], 1, 1), "c1");
}

TEST_F(TableMergeTest, ColumnsTakeTheWidestWidthAndNarrowTablesArePaddedWithFillers) {
  const std::vector<CTable*> tables = {
      PageTable({{{"a", 0, 40}, {"b", 100, 20}}}),
      PageTable({{{"c", 10, 55}, {"d", 100, 10}, {"e", 200, 10}, {"f", 300, 10}}}),
  };
  auto merged = nsPDFData::MakeOwnedTable();
  MergeTables(*merged, tables);
  // 3 rows are one per table plus the separator between them. The wider table gives 4 columns, and
  // there are 6 words, a through f.
  ExpectWellFormedTable(*merged, 3, 4, 6);
  const std::vector<std::vector<std::string>> expected = {
      {"a", "b", "-2", "-2"},
      {"-2", "-2", "-2", "-2"},
      {"c", "d", "e", "f"},
  };
  for (size_t r = 0; r < 3; ++r) {
    for (size_t c = 0; c < 4; ++c) {
      EXPECT_EQ(PositionText(*merged, r + 1, c + 1), expected[r][c]) << r + 1 << "," << c + 1;
    }
  }
  // Column widths: 55 (of 40 and 55), 80 (of 80 and 45), then 100 and 100.
  EXPECT_EQ(merged->columnBoundaries, (std::vector<float>{0, 55, 135, 235, 335}));
}

TEST_F(TableMergeTest, EmptyPagesAddNothingBeforeTheFirstRows) {
  auto allEmpty = nsPDFData::MakeOwnedTable();
  MergeTables(*allEmpty, {PageTable({}), PageTable({})});
  // Pages without rows leave the target with no rows, columns or words.
  ExpectWellFormedTable(*allEmpty, 0, 0, 0);
  // An empty list changes nothing either, even on a target that has already been merged into.
  MergeTables(*allEmpty, {});
  ExpectWellFormedTable(*allEmpty, 0, 0, 0);

  // A blank first page: no row and no separator before the next page.
  auto merged = nsPDFData::MakeOwnedTable();
  MergeTables(*merged, {PageTable({}), PageTable({{{"x", 0, 40}, {"y", 100, 20}},
                                                  {{"z", 0, 40}}})});
  // 2 rows and 2 columns: the blank first page adds neither a row nor a separator, because the
  // target was still empty when it came.
  ExpectWellFormedTable(*merged, 2, 2, 3);
  EXPECT_EQ(PositionText(*merged, 1, 1), "x");
  EXPECT_EQ(PositionText(*merged, 2, 2), "-1");  // an empty position stays empty
}

}  // namespace
