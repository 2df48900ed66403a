// The notes row of a framed table: its last row, one cell across every
// column whose text starts with a note mark, under rows of several cells.
#include "analysis/ruled_tables/frame_notes.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "support/model/page_model_builder.h"

namespace {

using nsPDFData::CLogicTable;
using nsPDFData::CTextLine;
using testsupport::BuiltPage;
using testsupport::PageModelBuilder;

// A cell's rows and columns, first to last (1-based).
struct Span {
  int rowStart;
  int rowEnd;
  int colStart;
  int colEnd;
};

// A table of four rows (100..130..160..190..220) of two columns
// (100..200..300) made of the given cells, in the order given.
CLogicTable FourRowsOfTwoColumns(const std::vector<Span>& cells) {
  CLogicTable table;
  table.rowBoundaries = {100, 130, 160, 190, 220};
  table.columnBoundaries = {100, 200, 300};
  table.box = FloatRect{100, 100, 200, 120};
  for (const Span& span : cells) {
    auto& cell = *table.cells.emplace_back(std::make_unique<LogicTableCell>());
    cell.rowStart = span.rowStart;
    cell.rowEnd = span.rowEnd;
    cell.colStart = span.colStart;
    cell.colEnd = span.colEnd;
  }
  return table;
}

TEST(FrameNotesTest, OnlyALastRowOfOneWholeCellUnderRowsOfCellsHoldsNotes) {
  // Four rows (100..130..160..190..220) of two columns (100..200..300). The
  // cells are listed as given, the last row's word is `mark`.
  const std::vector<Span> body = {{1, 1, 1, 1}, {1, 1, 2, 2}, {2, 2, 1, 1}, {2, 2, 2, 2}, {3, 3, 1, 1}, {3, 3, 2, 2}};
  const auto with = [&body](std::vector<Span> last, bool lastFirst) {
    std::vector<Span> cells = body;
    cells.insert(lastFirst ? cells.begin() : cells.end(), last.begin(), last.end());
    return cells;
  };
  const struct {
    const char* name;
    std::vector<Span> cells;
    const char* mark;
    std::optional<float> top;
  } cases[] = {
      {"one whole last cell with a note mark", with({{4, 4, 1, 2}}, false), "Note:", 190},
      {"the same, listed first", with({{4, 4, 1, 2}}, true), "(1)", 190},
      {"no note mark", with({{4, 4, 1, 2}}, false), "Total", std::nullopt},
      {"a last row of two cells", with({{4, 4, 1, 1}, {4, 4, 2, 2}}, false), "Note", std::nullopt},
      {"a row of two cells listed first", with({{4, 4, 1, 1}, {4, 4, 2, 2}}, true), "Note", std::nullopt},
      {"a whole cell reaching down into the last row",
       {{1, 1, 1, 1}, {1, 1, 2, 2}, {2, 2, 1, 1}, {2, 2, 2, 2}, {3, 4, 1, 2}}, "Note", std::nullopt},
      {"that cell listed first",
       {{3, 4, 1, 2}, {1, 1, 1, 1}, {1, 1, 2, 2}, {2, 2, 1, 1}, {2, 2, 2, 2}}, "Note", std::nullopt},
      {"rows of whole cells above",
       {{1, 1, 1, 2}, {2, 2, 1, 2}, {3, 3, 1, 1}, {3, 3, 2, 2}, {4, 4, 1, 2}}, "Note", std::nullopt},
  };
  for (const auto& c : cases) {
    const CLogicTable table = FourRowsOfTwoColumns(c.cells);
    PageModelBuilder builder;
    builder.Block().Word("Item", {110, 110, 30, 10});
    builder.Block().Word(c.mark, {110, 200, 30, 10}).Word("see", {150, 200, 30, 10});
    BuiltPage built = builder.Finish();
    AreaBlocks blocks;
    CollectAreaBlocks(*built.page, table.box, blocks);
    EXPECT_EQ(NotesRowTop(table, blocks), c.top) << c.name;
  }
}

// The notes cell's words are read as the copies of the area's blocks would
// hold them: a line of words keeps no lines under it in its copy, so a mark
// standing on such a line opens no note.
TEST(FrameNotesTest, TheNotesAreReadAsTheBlocksCopiesHoldThem) {
  const CLogicTable table = FourRowsOfTwoColumns(
      {{1, 1, 1, 1}, {1, 1, 2, 2}, {2, 2, 1, 1}, {2, 2, 2, 2}, {3, 3, 1, 1}, {3, 3, 2, 2}, {4, 4, 1, 2}});
  for (const bool markUnderTheLine : {false, true}) {
    PageModelBuilder builder;
    builder.Block().Word("Item", {110, 110, 30, 10});
    builder.Block().Word("Note:", {110, 200, 30, 10}).Word("see", {150, 200, 30, 10});
    BuiltPage built = builder.Finish();
    if (markUnderTheLine) {
      CTextLine& block = *nsPDFData::AsTextLine(built.page->textObjects[1].get());
      CTextLine& line = *nsPDFData::AsTextLine(nsPDFData::AsTextLine(block.children[0].get())->children[0].get());
      auto under = std::make_unique<CTextLine>(nsPDFData::kKindLine);
      under->words.push_back(line.words[0]);
      line.words.erase(line.words.begin(), line.words.begin() + 1);
      line.children.push_back(std::move(under));
    }
    AreaBlocks blocks;
    CollectAreaBlocks(*built.page, table.box, blocks);
    ASSERT_EQ(blocks.size(), 2u);
    EXPECT_EQ(NotesRowTop(table, blocks), markUnderTheLine ? std::nullopt : std::optional<float>(190))
        << markUnderTheLine;
    EXPECT_EQ(blocks[1].copy != nullptr, markUnderTheLine);
  }
}

}  // namespace
