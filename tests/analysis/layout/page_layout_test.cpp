// The page layouts per output kind and their finishing walks.
#include "analysis/layout/page_layout.h"

#include <gtest/gtest.h>

#include "analysis/layout/layout_model.h"
#include "support/model/page_model_builder.h"
#include "support/model/page_model_summary.h"
#include "support/model/page_model_text.h"

namespace {

using nsPDFData::CLogicTable;
using nsPDFData::CTextLine;
using nsPDFData::CTextPage;
using testsupport::BuiltPage;
using testsupport::DescribeBlocks;
using testsupport::DescribeFloatingBlocks;
using testsupport::PageModelBuilder;

using Layout = void (*)(CTextPage&);

// Pairs each layout with the name SCOPED_TRACE prints, so a failure inside a loop over the layouts
// says which one broke.
struct NamedLayout {
  const char* name;
  Layout layout;
};

// The four layouts in a fixed order; MakeSizesUniformPerRunOfLines picks the two OCR ones as
// entries 2 and 3, so reordering this table changes what that test covers.
const NamedLayout kLayouts[] = {
    {"Text", LayoutPageForText},
    {"Spreadsheet", LayoutPageForSpreadsheet},
    {"OcrSpreadsheet", LayoutOcrPageForSpreadsheet},
    {"OcrText", LayoutOcrPageForText},
};

// One text block and two table regions become three blocks, the text first and then one per table
// in region order; each table block holds a paragraph whose first child line is the very table the
// region held.
TEST(WrapTablesAsBlocks, HandsEachTableToABlockOfItsOwn) {
  PageModelBuilder builder;
  builder.Block().Word("text", {72, 50, 30, 12});
  builder.TableRegion({72, 100, 300, 80}).TableRegion({72, 300, 300, 80});
  BuiltPage built = builder.Finish();
  const CLogicTable* first = built.regions[0]->table.get();
  // The pointer is taken before wrapping because afterwards every region's table is null, and only
  // this copy can show the same object was moved into the block, marked kWrappedTableOrder, with
  // the block at the region's y of 100 and the paragraph at its height of 80.
  WrapTablesAsBlocks(*built.page, false);

  EXPECT_TRUE(built.page->tableRegions.empty());
  for (const auto& region : built.regions) EXPECT_EQ(region->table, nullptr);
  ASSERT_EQ(built.page->textObjects.size(), 3u);
  EXPECT_EQ(DescribeBlocks(*built.page), "[text]\n[<table>]\n[<table>]");
  auto& block = dynamic_cast<CTextLine&>(*built.page->textObjects[1]);
  CTextLine& paragraph = *analysis::FirstChildLine(block);
  EXPECT_EQ(analysis::FirstChildLine(paragraph), first);
  EXPECT_EQ(first->firstOrder, kWrappedTableOrder);
  EXPECT_FLOAT_EQ(block.box.y, 100);
  EXPECT_FLOAT_EQ(paragraph.box.height, 80);
}

// An otherwise empty page gets one hand-made region whose table words have sizes 8, 12 and 12;
// with uniform sizes asked for, the first cell's first word is expected at 12.
TEST(WrapTablesAsBlocks, MakesTableSizesUniformWhenAsked) {
  PageModelBuilder builder;
  BuiltPage built = builder.Finish();
  TableRegion region;
  region.table = testsupport::TableWithWordSizes({0, 0, 50, 10}, {8, 12, 12});
  built.page->tableRegions.push_back(&region);
  WrapTablesAsBlocks(*built.page, true);
  auto& block = dynamic_cast<CTextLine&>(*built.page->textObjects.front());
  auto& table = dynamic_cast<CLogicTable&>(*analysis::FirstLineOfBlock(block));
  EXPECT_EQ(analysis::FirstChildLine(*table.cells[0]->content)->words[0]->attributes.size, 12);
}

// With no text on the page, every layout still gives each table a block of its own in region order
// and leaves tableRegions empty.
TEST(PageLayouts, LayATablesOnlyPageOutAsOneBlockPerTable) {
  for (const NamedLayout& layout : kLayouts) {
    SCOPED_TRACE(layout.name);
    PageModelBuilder builder;
    builder.TableRegion({72, 100, 300, 80}).TableRegion({72, 300, 300, 80});
    BuiltPage built = builder.Finish();
    layout.layout(*built.page);
    EXPECT_EQ(DescribeBlocks(*built.page), "[<table>]\n[<table>]");
    EXPECT_TRUE(built.page->tableRegions.empty());
  }
}

// A page built with nothing yields no blocks and no floating blocks under any of the four layouts.
TEST(PageLayouts, LeaveAnEmptyPageUnchanged) {
  for (const NamedLayout& layout : kLayouts) {
    SCOPED_TRACE(layout.name);
    BuiltPage built = PageModelBuilder().Finish();
    layout.layout(*built.page);
    EXPECT_TRUE(built.page->textObjects.empty());
    EXPECT_TRUE(built.page->floatingBlocks.empty());
  }
}

// In the expected summaries blocks are joined by a line break, the paragraphs of one block by a
// space, each in brackets, and lines within a paragraph by " / "; an empty floating text means
// nothing floats.
struct LayoutCase {
  const char* name;
  const char* model;  // a fixture name or the model's text
  Layout layout;
  const char* blocks;
  const char* floating;
};

class LayoutCases : public testing::TestWithParam<LayoutCase> {};

// Each case loads its model, runs only the layout it names and compares both summaries; the lambda
// at the end of the instantiation turns the case name into the test name.
TEST_P(LayoutCases, GroupTheTextAsExpected) {
  BuiltPage built = testsupport::PageModelFrom(GetParam().model);
  GetParam().layout(*built.page);
  EXPECT_EQ(DescribeBlocks(*built.page), GetParam().blocks);
  EXPECT_EQ(DescribeFloatingBlocks(*built.page), GetParam().floating);
}

// One block of two paragraphs, the left column's three lines and then the right's; the text and
// spreadsheet layouts both expect it for the two-column bands.
const char* const kTwoColumns =
    "[Left one / Left two / Left three] [Right one / Right two / Right three]";

// A table merged into the second paragraph of a band floats in the text
// layout; one in the first paragraph stays.
const char* const kTablesBesideText =
    "block\nword left 72 100 30 12\nregion 300 95 200 30\n"
    "block\nword below 400 200 30 12\nregion 72 195 200 30";

// On the rows fixture the text layout keeps three row blocks, each reading left then right, while
// the spreadsheet layout regroups the same words into the two columns of kTwoColumns.
INSTANTIATE_TEST_SUITE_P(
    Cases, LayoutCases,
    testing::Values(
        LayoutCase{"TextLineDrawnTwice", "double_drawn_line.txt", LayoutPageForText, "[Hello world]", ""},
        LayoutCase{"TextDropCapital", "drop_capital.txt", LayoutPageForText,
                   "[hen the / night came / down]", "[W]"},
        LayoutCase{"TextTwoColumns", "two_column_bands.txt", LayoutPageForText, kTwoColumns, ""},
        LayoutCase{"TextRowsOfATable", "rows_table.txt", LayoutPageForText,
                   "[Left one Right one]\n[Left two Right two]\n[Left three Right three]", ""},
        LayoutCase{"TextTablesBesideText", kTablesBesideText, LayoutPageForText,
                   "[left]\n[<table>] [below]", "[<table>]"},
        // The first paragraph (by left) holds only a line without words:
        // it goes, but the table of the second paragraph still floats.
        LayoutCase{"TextTableOutsideAnEmptiedFirstParagraph",
                   "block\nparagraph\nline\nparagraph\nword text 300 100 30 12\n"
                   "table 300 120 100 50",
                   LayoutPageForText, "[text]", "[<table>]"},
        LayoutCase{"SpreadsheetTwoColumns", "two_column_bands.txt", LayoutPageForSpreadsheet,
                   kTwoColumns, ""},
        LayoutCase{"SpreadsheetRowsOfATable", "rows_table.txt", LayoutPageForSpreadsheet,
                   kTwoColumns, ""},
        LayoutCase{"SpreadsheetTablesBesideText", kTablesBesideText, LayoutPageForSpreadsheet,
                   // The bands' gaps line up: one block, each table split
                   // out after the paragraph it joined.
                   "[left] [<table>] [<table>] [below]", ""}),
    [](const testing::TestParamInfo<LayoutCase>& info) { return info.param.name; });

// Both the drop capital and the floated table give exactly one floating block, with angle 0 and a
// box whose x and height match the block it carries; the height of at least 30 rules out an empty
// box.
TEST(LayoutPageForText, FloatsWithTheBoxOfWhatFloats) {
  for (const char* model : {"drop_capital.txt", kTablesBesideText}) {
    BuiltPage built = testsupport::PageModelFrom(model);
    LayoutPageForText(*built.page);
    ASSERT_EQ(built.page->floatingBlocks.size(), 1u);
    const FloatingBlock& floating = *built.page->floatingBlocks.front();
    EXPECT_EQ(floating.angle, 0);
    EXPECT_EQ(floating.box.x, floating.block->box.x);
    EXPECT_EQ(floating.box.height, floating.block->box.height);
    EXPECT_GE(floating.box.height, 30);
  }
}

// A line without words disappears in the text layout and stays in the
// spreadsheet layout.
TEST(PageLayouts, DropOrKeepALineWithoutWords) {
  struct Case {
    Layout layout;
    const char* blocks;
  };
  // The Line() call adds a line with no words: the text layout drops it, leaving "[a b]", while
  // the spreadsheet layout keeps it and shows it as the empty line before "a b".
  for (const Case& c : {Case{LayoutPageForText, "[a b]"}, Case{LayoutPageForSpreadsheet, "[ / a b]"}}) {
    PageModelBuilder builder;
    builder.Block().Word("a", {100, 100, 10, 12}).Word("b", {120, 100, 10, 12}).Line();
    BuiltPage built = builder.Finish();
    c.layout(*built.page);
    EXPECT_EQ(DescribeBlocks(*built.page), c.blocks);
  }
}

// Two paragraphs mixing words and table lines; splitting gives each table line a paragraph of its
// own and cuts the text around it, in line order, so the first paragraph becomes five and the
// second three.
TEST(SplitTablesOutOfBlock, GivesEachTableAParagraphOfItsOwnInLineOrder) {
  PageModelBuilder builder;
  builder.Block().Word("a", {72, 100, 10, 10});
  builder.TableLine({72, 120, 100, 20});
  builder.Line().Word("b", {72, 150, 10, 10});
  builder.TableLine({72, 170, 100, 20});
  builder.Line().Word("c", {72, 200, 10, 10});
  builder.Paragraph().Word("x", {300, 100, 10, 10});
  builder.TableLine({300, 120, 100, 20});
  builder.Line().Word("y", {300, 150, 10, 10});
  BuiltPage built = builder.Finish();
  auto& block = dynamic_cast<CTextLine&>(*built.page->textObjects.front());
  SplitTablesOutOfBlock(block);
  EXPECT_EQ(DescribeBlocks(*built.page),
            "[a] [<table>] [b] [<table>] [c] [x] [<table>] [y]");
  // Child 2 of the block is the paragraph of "b", so its box must start at that line's y of 150.
  EXPECT_FLOAT_EQ(analysis::ChildLine(block, 2)->box.y, 150);
}

// A table alone in its paragraph, or first in one, is not split off again: the second paragraph
// stays the same object at index 1 and only the lines after its table go to a new paragraph
// "[after / more]".
TEST(SplitTablesOutOfBlock, KeepsATableAloneOrFirstInItsParagraph) {
  PageModelBuilder builder;
  builder.Block().TableLine({72, 100, 100, 20});
  builder.Paragraph().TableLine({300, 100, 100, 20});
  builder.Line().Word("after", {300, 130, 30, 10});
  builder.Line().Word("more", {300, 145, 30, 10});
  BuiltPage built = builder.Finish();
  auto& block = dynamic_cast<CTextLine&>(*built.page->textObjects.front());
  CTextLine* second = analysis::ChildLine(block, 1);
  SplitTablesOutOfBlock(block);
  EXPECT_EQ(DescribeBlocks(*built.page), "[<table>] [<table>] [after / more]");
  EXPECT_EQ(analysis::ChildLine(block, 1), second);
}

// The table spans y 110 to 140 and so overlaps the second row line at 135; the spreadsheet layout
// floats it as a paragraph whose first child is the table, still at y 110.
TEST(LayoutPageForSpreadsheet, WrapsFloatingTablesInAParagraph) {
  PageModelBuilder builder;
  builder.Block().Word("row", {72, 100, 30, 12});
  builder.Line().Word("row", {72, 135, 30, 12});
  builder.TableLine({72, 110, 200, 30});  // overlaps the line below it
  BuiltPage built = builder.Finish();
  LayoutPageForSpreadsheet(*built.page);
  ASSERT_EQ(built.page->floatingBlocks.size(), 1u);
  const FloatingBlock& floating = *built.page->floatingBlocks.front();
  EXPECT_EQ(floating.block->kind, nsPDFData::kKindParagraph);
  EXPECT_TRUE(analysis::IsTableLine(analysis::FirstChildLine(*floating.block)));
  EXPECT_FLOAT_EQ(floating.block->box.y, 110);
}

// Four one-word lines of sizes 10, 11, 12 and 9 are laid out by both OCR layouts; the first three
// end at 12 while the last keeps 9.
TEST(OcrPageLayouts, MakeSizesUniformPerRunOfLines) {
  for (const NamedLayout& layout : {kLayouts[2], kLayouts[3]}) {
    SCOPED_TRACE(layout.name);
    PageModelBuilder builder;
    const float sizes[] = {10, 11, 12, 9};
    for (std::size_t i = 0; i < 4; ++i) {
      testsupport::WordSpec spec;
      spec.text = "w";
      spec.box = FloatRect{72, 100 + 20 * static_cast<float>(i), 10, 12};
      spec.size = sizes[i];
      builder.Block().Word(spec);
    }
    BuiltPage built = builder.Finish();
    // One paragraph of four lines, as the OCR adapter's band would give.
    auto& first = dynamic_cast<CTextLine&>(*built.page->textObjects[0]);
    CTextLine& paragraph = *analysis::FirstChildLine(first);
    for (std::size_t i = 1; i < 4; ++i) {
      auto& block = dynamic_cast<CTextLine&>(*built.page->textObjects[i]);
      // Each later block's only line is moved into the first block's paragraph, leaving four lines
      // there in top-to-bottom order.
      paragraph.children.push_back(analysis::TakeChildLine(*analysis::FirstChildLine(block), 0));
    }
    // The emptied blocks are dropped so the layout sees only the merged block.
    built.page->textObjects.resize(1);
    layout.layout(*built.page);
    const float expected[] = {12, 12, 12, 9};
    for (std::size_t i = 0; i < 4; ++i) {
      EXPECT_EQ(analysis::ChildLine(paragraph, i)->words[0]->attributes.size, expected[i]) << i;
    }
  }
}

}  // namespace
