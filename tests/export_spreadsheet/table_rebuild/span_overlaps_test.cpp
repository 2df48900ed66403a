// The overlap lists of a table's candidates: for each candidate, every other
// candidate whose span overlaps its own (SpansOverlap), ascending, exactly as
// comparing every pair would find them.
#include "export/spreadsheet/table_rebuild/span_overlaps.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "export/spreadsheet/table_rebuild/table_builder.h"
#include "export_spreadsheet/table_rebuild/boxed_candidates.h"

using nsPDFData::CSortCell;
using sheetmill_test::BoxedCandidates;

namespace {

// The lists by their plain definition: every pair compared.
std::vector<std::vector<uint32_t>> PairwiseLists(const std::vector<CSortCell>& candidates) {
  std::vector<std::vector<uint32_t>> lists(candidates.size());
  for (size_t i = 0; i < candidates.size(); ++i) {
    for (size_t j = 0; j < candidates.size(); ++j) {
      if (j != i && SpansOverlap(candidates[i].item->box, candidates[j].item->box)) {
        lists[i].push_back(static_cast<uint32_t>(j));
      }
    }
  }
  return lists;
}

void ExpectPairwiseLists(const std::vector<CSortCell>& candidates) {
  const SpanOverlaps overlaps(candidates);
  const std::vector<std::vector<uint32_t>> expected = PairwiseLists(candidates);
  ASSERT_EQ(overlaps.size(), candidates.size());
  for (size_t i = 0; i < candidates.size(); ++i) {
    const auto list = overlaps.Of(i);
    EXPECT_EQ(std::vector<uint32_t>(list.begin(), list.end()), expected[i]) << "candidate " << i;
  }
}

TEST(SpanOverlapsTest, NoCandidatesGiveNoLists) {
  const SpanOverlaps overlaps(std::vector<CSortCell>{});
  EXPECT_EQ(overlaps.size(), 0u);
}

// Spans that share a left edge, touch, nest, overlap by less and by more
// than 0.3 of the narrower width, have no width or a negative one.
TEST(SpanOverlapsTest, HandPickedSpansListTheirPartnersAscending) {
  BoxedCandidates set;
  set.Add({100, 0, 50, 10});   // 0: a column's piece
  set.Add({0, 20, 100, 10});   // 1: touches 0 at 100, so overlaps it by nothing
  set.Add({100, 40, 20, 10});  // 2: same left as 0, inside it
  set.Add({140, 60, 40, 10});  // 3: overlaps 0 by 10 of its 40 (less than 0.3 of 40)
  set.Add({135, 80, 40, 10});  // 4: overlaps 0 by 15 of its 40, and 3, not 2
  set.Add({110, 100, 0, 10});  // 5: no width, inside 0 and 2
  set.Add({120, 120, -5, 10}); // 6: negative width, overlaps nothing
  set.Add({90, 140, 100, 10}); // 7: across 0, 2, 3 and 4
  ExpectPairwiseLists(set.candidates);
  const SpanOverlaps overlaps(set.candidates);
  const auto first = overlaps.Of(0);
  EXPECT_EQ(std::vector<uint32_t>(first.begin(), first.end()),
            (std::vector<uint32_t>{2, 4, 5, 7}));
  const auto fourth = overlaps.Of(4);
  EXPECT_EQ(std::vector<uint32_t>(fourth.begin(), fourth.end()), (std::vector<uint32_t>{0, 3, 7}));
  EXPECT_TRUE(overlaps.Of(1).empty());  // it only touches 0 and 2
  EXPECT_TRUE(overlaps.Of(6).empty());
}

// Random pages of pieces on a coarse grid, so that left edges tie, edges
// touch and widths of 0 and below turn up often.
TEST(SpanOverlapsTest, RandomPiecesListWhatComparingEveryPairFinds) {
  std::mt19937 random(20261216);
  std::uniform_int_distribution<int> count(0, 80);
  std::uniform_int_distribution<int> left(0, 60);
  std::uniform_int_distribution<int> width(-2, 30);
  std::uniform_int_distribution<int> quarter(0, 3);
  for (int trial = 0; trial < 300; ++trial) {
    BoxedCandidates set;
    const int n = count(random);
    for (int k = 0; k < n; ++k) {
      const float x =
          static_cast<float>(left(random)) * 5.0f + 0.25f * static_cast<float>(quarter(random));
      const float w = static_cast<float>(width(random)) * 5.0f;
      set.Add({x, static_cast<float>(k) * 12.0f, w, 10.0f});
    }
    SCOPED_TRACE(trial);
    ExpectPairwiseLists(set.candidates);
    if (HasFailure()) return;
  }
}

// More pieces than the matrix of pairs is kept for: the lists are built
// from the pairs instead, and must come out the same.
TEST(SpanOverlapsTest, PiecesBeyondTheBitMatrixListWhatComparingEveryPairFinds) {
  std::mt19937 random(4096);
  const size_t n = SpanOverlaps::kMostCandidatesForBitMatrix + 100;
  std::uniform_int_distribution<int> left(0, 4000);
  std::uniform_int_distribution<int> width(-2, 20);
  BoxedCandidates set;
  for (size_t k = 0; k < n; ++k) {
    set.Add({static_cast<float>(left(random)) * 5.0f, static_cast<float>(k),
             static_cast<float>(width(random)) * 5.0f, 10.0f});
  }
  ExpectPairwiseLists(set.candidates);
}

}  // namespace
