// Column grouping for the flow outputs.
#include "analysis/layout/column_grouping.h"

#include <gtest/gtest.h>

#include "analysis/layout/block_overlap.h"
#include "analysis/layout/column_gaps.h"
#include "support/model/page_model_builder.h"
#include "support/model/page_model_summary.h"
#include "support/model/page_model_text.h"

namespace {

using nsPDFData::CTextLine;
using testsupport::BuiltPage;
using testsupport::DescribeBlocks;
using testsupport::PageModelBuilder;

// Tests that column grouping joins the bands left by MergeVerticallyOverlappingBlocks into
// columns, and that it keeps apart rows drawn one by one and any table. It also tests
// MergeGroupIntoColumns, which places each paragraph of a group into the column between two
// matched gaps, and ColumnsFollowOn, which judges whether a lower band's columns carry on the
// reading order of the bands above. Ordered builds a word spec with an explicit reading order, so
// the ColumnsFollowOn cases can set the order apart from where the words sit.
testsupport::WordSpec Ordered(const char* text, FloatRect box, int order) {
  testsupport::WordSpec spec;
  spec.text = text;
  spec.box = box;
  spec.order = order;
  return spec;
}

struct GroupingCase {
  const char* name;
  const char* model;  // a fixture name or the model's text
  const char* blocks;
};

class GroupBlocksByColumnsCases : public testing::TestWithParam<GroupingCase> {};

// The bands as the band pass leaves them, then the grouping.
TEST_P(GroupBlocksByColumnsCases, GroupsTheBands) {
  BuiltPage built = testsupport::PageModelFrom(GetParam().model);
  MergeVerticallyOverlappingBlocks(*built.page);
  GroupBlocksByColumns(*built.page);
  EXPECT_EQ(DescribeBlocks(*built.page), GetParam().blocks);
}

// The expected strings set blocks apart with newlines and columns with brackets. A
// column-by-column fixture becomes two columns, while a table drawn row by row stays as three
// bands. A lone table block splits the single-paragraph blocks around it.
INSTANTIATE_TEST_SUITE_P(
    Cases, GroupBlocksByColumnsCases,
    testing::Values(
        GroupingCase{"DrawnColumnByColumn", "two_column_bands.txt",
                     "[Left one / Left two / Left three] [Right one / Right two / Right three]"},
        GroupingCase{"TableDrawnRowByRow", "rows_table.txt",
                     "[Left one Right one]\n[Left two Right two]\n[Left three Right three]"},
        GroupingCase{"OverlappingSingleParagraphs",
                     "page 600 800\nblock\nword a 72 100 200 12\nblock\nword b 72 114 150 12\n"
                     "block\nword c 100 128 200 12",
                     "[a / b / c]"},
        GroupingCase{"NeverATable",
                     "page 600 800\nblock\nword a 72 100 200 12\nblock\ntable 72 114 200 50\n"
                     "block\nword b 72 170 200 12\nblock\nword c 72 184 200 12",
                     "[a]\n[<table>]\n[b / c]"},
        GroupingCase{"OneBandOfOneLinePieces",
                     "page 600 800\nblock\nparagraph\nword x 72 100 20 12\nparagraph\n"
                     "word y 200 100 20 12\nparagraph\nword z 300 100 20 12",
                     "[x y z]"},
        GroupingCase{"OneBandOfTwoLinePieces",
                     "page 600 800\nblock\nparagraph\nword a 72 100 20 12\nline\nword b 72 114 20 12\n"
                     "paragraph\nword c 200 100 20 12\nline\nword d 200 114 20 12",
                     "[a / b] [c / d]"}),
    [](const testing::TestParamInfo<GroupingCase>& info) { return info.param.name; });

// A paragraph that crosses the middle of a matched gap keeps its text, in
// the column holding its left edge.
TEST(MergeGroupIntoColumns, KeepsAParagraphThatCrossesAGap) {
  PageModelBuilder builder(600, 800);
  builder.Block().Paragraph().Word("left", {72, 100, 100, 12});
  builder.Paragraph().Word("right", {300, 100, 100, 12});
  builder.Block().Paragraph().Word("wide", {150, 114, 200, 12});
  BuiltPage built = builder.Finish();
  std::vector<CTextLine*> members;
  // The page's text objects are both blocks in page order, upper first, and are all cast to
  // CTextLine as the members of one group.
  for (auto& object : built.page->textObjects) members.push_back(dynamic_cast<CTextLine*>(object.get()));
  // The gaps end at 72, span 172 to 300 and start at 400, which leaves columns 72 to 172 and 300
  // to 400. "wide" runs from 150 to 350 across the middle gap, and its left edge 150 falls in the
  // first column.
  const nsPDFData::ColumnGapList gaps = {{-10, 0, 82, 0}, {172, 0, 128, 0}, {400, 0, 300, 0}};
  std::unique_ptr<CTextLine> merged = MergeGroupIntoColumns(members, gaps);
  EXPECT_EQ(testsupport::LineText(*merged), "left / wide / right");
  // One child for each column between the gaps.
  ASSERT_EQ(merged->children.size(), 2u);
  EXPECT_EQ(testsupport::LineText(dynamic_cast<CTextLine&>(*merged->children[0])), "left / wide");
}

TEST(ColumnsFollowOn, NeedsEachColumnToContinueTheMembersText) {
  // These gaps leave two narrow columns, 72 to 92 and 300 to 320, holding a and c on the left and
  // b and d on the right.
  const nsPDFData::ColumnGapList gaps = {{-10, 0, 82, 0}, {92, 0, 208, 0}, {320, 0, 380, 0}};
  struct Case {
    int lowerLeftOrder;
    bool follows;
  };
  // b and d keep orders 5 and 6. With c at order 1 it comes right after a's 0 and the lower band
  // follows on. With order 3 it is expected not to.
  for (const Case& c : {Case{1, true}, Case{3, false}}) {
    SCOPED_TRACE(c.lowerLeftOrder);
    PageModelBuilder builder(600, 800);
    builder.Block().Paragraph().Word(Ordered("a", {72, 100, 20, 12}, 0));
    builder.Paragraph().Word(Ordered("b", {300, 100, 20, 12}, 5));
    builder.Block().Paragraph().Word(Ordered("c", {72, 114, 20, 12}, c.lowerLeftOrder));
    builder.Paragraph().Word(Ordered("d", {300, 114, 20, 12}, 6));
    BuiltPage built = builder.Finish();
    auto& upper = dynamic_cast<CTextLine&>(*built.page->textObjects[0]);
    auto& lower = dynamic_cast<CTextLine&>(*built.page->textObjects[1]);
    EXPECT_EQ(ColumnsFollowOn(gaps, {&upper}, lower), c.follows);
    EXPECT_FALSE(ColumnsFollowOn({gaps[0]}, {&upper}, lower));  // no column to compare
  }
}

}  // namespace
