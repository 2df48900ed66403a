// The limits of the text-driven table methods on page models built by
// hand: which text makes one row and where rows are cut, by data structure
// and by individual data.
#include <gtest/gtest.h>

#include <array>
#include <functional>

#include "analysis/detection/table_detection.h"
#include "analysis/ruled_tables/region_lines.h"
#include "analysis/text_tables/separators.h"
#include "model/geometry.h"
#include "support/model/page_model_builder.h"

namespace {

using testsupport::BuiltPage;
using testsupport::PageModelBuilder;
using testsupport::WordSpec;

// Row boundaries in every case start and end at this area's top (90) and bottom (150).
constexpr FloatRect kArea{90, 90, 260, 60};

// A one-line word of size 10 (measured 12 high by the fake measure).
WordSpec At(const char* text, float x, float y, int order) { return WordSpec{text, {x, y, 20, 10}, order}; }

// Each case gives the page text through a builder callback, the method, the row boundaries
// expected and the y of any full-width rules drawn across the area.
struct Case {
  const char* name;
  std::function<void(PageModelBuilder&)> text;
  TableMethod method;
  std::vector<float> rowBoundaries;
  std::vector<float> pageRules = {};  // horizontal page lines across the area
};

std::vector<float> RowsOf(const Case& c) {
  PageModelBuilder builder;
  c.text(builder);
  BuiltPage built = builder.Finish();
  // rules owns the lines while horizontal only points at them, so rules must outlive
  // BuildTableByMethod.
  std::vector<std::unique_ptr<GraphicElement>> rules;
  RulingLineList horizontal;
  for (float y : c.pageRules) {
    rules.push_back(MakeGridLine(kArea.x, y, kArea.width, 1));
    horizontal.push_back(rules.back().get());
  }
  TableRegion region;
  region.rect = kArea;
  BuildRegionLinesFromPage(region, horizontal, {});
  TextCopies copies;
  CollectTextLinesInRect(*built.page, region.rect, copies);
  const auto table = BuildTableByMethod(c.method, copies, region, *built.page);
  // An empty vector stands for no table built.
  return table ? table->rowBoundaries : std::vector<float>{};
}

TEST(TextDrivenTables, RowsAreJoinedAndCutByTheirText) {
  const Case cases[] = {
      {"blocks overlapping by 0.5 make one row",
       [](PageModelBuilder& b) {
         // Each block is 10 high here: "a" covers 100..110, so "b" from 109.5 overlaps it by 0.5
         // and both fall in one row.
         b.Block().Word(At("a", 100, 100, 0));
         b.Block().Word(At("b", 100, 109.5f, 5));
       },
       TableMethod::kIndividualData, {90, 150}},
      {"blocks that only touch make two rows",
       [](PageModelBuilder& b) {
         b.Block().Word(At("a", 100, 100, 0));
         // Starting at 110, "b" only touches "a", so the row is cut at 110.
         b.Block().Word(At("b", 100, 110, 5));
       },
       TableMethod::kIndividualData, {90, 110, 150}},
      {"a space both pieces share cuts the row in its middle",
       [](PageModelBuilder& b) {
         b.Block().Word(At("a1", 100, 100, 0)).Line().Word(At("a2", 100, 125, 5));
         // Both columns have a space from 110 to 125, so the cut falls at its middle, 117.5.
         b.Block().Word(At("b1", 200, 100, 10)).Line().Word(At("b2", 200, 125, 20));
       },
       TableMethod::kDataStructure, {90, 117.5f, 150}},
      {"a space in one piece only cuts nothing",
       [](PageModelBuilder& b) {
         b.Block().Word(At("a1", 100, 100, 0)).Line().Word(At("a2", 100, 125, 5));
         // The single word "b" covers 100..135 and so fills the space the left block has.
         b.Block().Word(WordSpec{"b", {200, 100, 20, 35}, 10});
       },
       TableMethod::kDataStructure, {90, 150}},
      {"a line continuing the words above keeps its row by data structure",
       [](PageModelBuilder& b) {
         // The only difference from the case before is a2's order of 1, right after a1 at 0.
         b.Block().Word(At("a1", 100, 100, 0)).Line().Word(At("a2", 100, 125, 1));
         b.Block().Word(At("b1", 200, 100, 10)).Line().Word(At("b2", 200, 125, 20));
       },
       TableMethod::kDataStructure, {90, 150}},
      {"but not by individual data",
       [](PageModelBuilder& b) {
         b.Block().Word(At("a1", 100, 100, 0)).Line().Word(At("a2", 100, 125, 1));
         b.Block().Word(At("b1", 200, 100, 10)).Line().Word(At("b2", 200, 125, 20));
       },
       TableMethod::kIndividualData, {90, 117.5f, 150}},
      {"a rule between two rows is their separator",
       [](PageModelBuilder& b) {
         // The rule at 120, inside the space 110..125, replaces the midpoint 117.5 as the cut.
         b.Block().Word(At("a", 100, 100, 0));
         b.Block().Word(At("b", 100, 125, 5));
       },
       TableMethod::kIndividualData, {90, 120, 150}, {120}},
      {"a rule too near the upper row is not",
       [](PageModelBuilder& b) {
         b.Block().Word(At("a", 100, 100, 0));
         // The rule at 106 lies within "a" (100..110): it stays a boundary, but the rows are still
         // cut at the space's middle, 117.5.
         b.Block().Word(At("b", 100, 125, 5));
       },
       TableMethod::kIndividualData, {90, 106, 117.5f, 150}, {106}},
  };
  for (const Case& c : cases) EXPECT_EQ(RowsOf(c), c.rowBoundaries) << c.name;
}

}  // namespace

namespace {

// A table with the boundaries and one cell per span given (1-based rows
// and columns), and text items at the given rectangles.
struct Candidate {
  nsPDFData::CLogicTable table;
  BuiltPage text;

  Candidate(std::vector<float> rows, std::vector<float> columns,
            const std::vector<std::array<int, 4>>& spans, const std::vector<FloatRect>& words) {
    table.rowBoundaries = std::move(rows);
    table.columnBoundaries = std::move(columns);
    // The box runs from the first to the last boundary: rows {0, 50, 100} and columns {0, 50, 100}
    // give 0, 0, 100, 100.
    table.box = FloatRect{table.columnBoundaries.front(), table.rowBoundaries.front(),
                          table.columnBoundaries.back() - table.columnBoundaries.front(),
                          table.rowBoundaries.back() - table.rowBoundaries.front()};
    // Each span is rowStart, colStart, rowEnd, colEnd.
    for (const auto& [r0, c0, r1, c1] : spans) {
      auto& cell = *table.cells.emplace_back(std::make_unique<LogicTableCell>());
      cell.rowStart = r0;
      cell.colStart = c0;
      cell.rowEnd = r1;
      cell.colEnd = c1;
    }
    PageModelBuilder builder;
    // Every rectangle becomes a one-word block of its own.
    for (const FloatRect& box : words) builder.Block().Word("w", box);
    text = builder.Finish();
  }

  // Collects the text inside the table's box, then asks AcceptCandidateTable whether the table
  // stands.
  bool Accepted() {
    TextCopies copies;
    CollectTextLinesInRect(*text.page, table.box, copies);
    return AcceptCandidateTable(table, copies);
  }
};

// Cases: a single row is rejected even with text in two cells; one cell with text is not enough;
// text in two cells of the 2 x 2 grid is accepted; the last case is rejected, its second word
// lying in the cell spanning rows 1 to 2 of column 2, which is listed before a second plain cell
// with text.
TEST(CandidateAcceptance, TwoCellsWithTextBeforeAnyCoveringCell) {
  const std::vector<std::array<int, 4>> twoByTwo{{1, 1, 1, 1}, {1, 2, 1, 2}, {2, 1, 2, 1}, {2, 2, 2, 2}};
  struct {
    const char* name;
    Candidate candidate;
    bool accepted;
  } cases[] = {
      {"one row", Candidate({0, 100}, {0, 50, 100, 150}, {{1, 1, 1, 1}, {1, 2, 1, 2}, {1, 3, 1, 3}},
                            {{10, 10, 20, 10}, {60, 10, 20, 10}}),
       false},
      {"one cell with text", Candidate({0, 50, 100}, {0, 50, 100}, twoByTwo, {{10, 10, 20, 10}}), false},
      {"two cells with text", Candidate({0, 50, 100}, {0, 50, 100}, twoByTwo, {{10, 10, 20, 10}, {60, 60, 20, 10}}),
       true},
      {"a covering cell first",
       Candidate({0, 80, 100}, {0, 80, 100}, {{1, 1, 1, 1}, {1, 2, 2, 2}, {2, 1, 2, 1}},
                 {{10, 10, 20, 10}, {85, 85, 10, 10}}),
       false},
  };
  // Taken by non-const reference because Accepted is not const.
  for (auto& c : cases) EXPECT_EQ(c.candidate.Accepted(), c.accepted) << c.name;
}

// A vertical line at 91, 20 high, and the region's left border at 90, 60 high, are normalised at
// 90.5; only the border must remain, moved to 90.5 at its full height.
TEST(GridNormalising, TheBorderLineIsTheOneThatStays) {
  TableRegion region;
  region.rect = FloatRect{90, 90, 260, 60};
  region.verticalGridLines.push_back(MakeGridLine(91, 100, 1, 20));
  region.verticalGridLines.push_back(MakeGridLine(90, 90, 1, 60));
  // leftBorder points at a line the region owns, so the test can check that same element is the
  // survivor.
  region.leftBorder = region.verticalGridLines.back().get();
  NormaliseGridLinesAt(region, false, 90.5f);
  ASSERT_EQ(region.verticalGridLines.size(), 1u);
  EXPECT_EQ(region.verticalGridLines[0].get(), region.leftBorder);
  EXPECT_FLOAT_EQ(region.leftBorder->rect.x, 90.5f);
  EXPECT_FLOAT_EQ(region.leftBorder->rect.height, 60);
}

}  // namespace
