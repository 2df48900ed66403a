// Column gaps, the line-by-line merge of pieces and the merging of bands
// whose gaps match.
#include "analysis/layout/column_gaps.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "analysis/layout/layout_model.h"
#include "analysis/layout/line_merge.h"
#include "analysis/layout/line_overlap.h"
#include "support/model/page_model_builder.h"
#include "support/model/page_model_summary.h"
#include "support/model/page_model_text.h"

namespace {

using nsPDFData::CTextLine;
using testsupport::BlockAt;
using testsupport::BuiltPage;
using testsupport::DescribeBlocks;
using testsupport::PageModelBuilder;

void ExpectGap(const FloatRect& gap, float x, float width) {
  EXPECT_FLOAT_EQ(gap.x, x);
  EXPECT_FLOAT_EQ(gap.width, width);
  EXPECT_FLOAT_EQ(gap.y, 0);
  EXPECT_FLOAT_EQ(gap.height, 0);
}

TEST(ComputeBlockGaps, RunFromBeforeThePageToBeyondItsRightEdge) {
  PageModelBuilder builder(600, 800);
  builder.Block().Word("wide", {50, 100, 250, 12});
  BuiltPage built = builder.Finish();
  ComputeBlockGaps(BlockAt(built, 0), 600);
  const auto& gaps = BlockAt(built, 0).columnGaps();
  ASSERT_EQ(gaps.size(), 2u);
  ExpectGap(gaps[0], -10, 60);
  ExpectGap(gaps[1], 300, 400);
}

TEST(ComputeBlockGaps, MergesTouchingPiecesUnlessOneStartsWithATable) {
  PageModelBuilder builder(600, 800);
  builder.Block().Paragraph().Word("b", {120.5f, 100, 20, 12});
  builder.Paragraph().Word("a", {100, 100, 20, 12});
  builder.Paragraph().Word("far", {300, 100, 20, 12});
  builder.Block().Paragraph().Word("c", {100, 200, 20, 12});
  builder.Paragraph().TableLine({120.5f, 200, 50, 20});
  BuiltPage built = builder.Finish();
  ComputeBlockGaps(BlockAt(built, 0), 600);
  ComputeBlockGaps(BlockAt(built, 1), 600);
  EXPECT_EQ(DescribeBlocks(*built.page), "[a b] [far]\n[c] [<table>]");
  const auto& gaps = BlockAt(built, 0).columnGaps();
  ASSERT_EQ(gaps.size(), 3u);
  ExpectGap(gaps[1], 140.5f, 159.5f);
  EXPECT_EQ(BlockAt(built, 1).columnGaps().size(), 3u);
}

// An empty piece touching a full one takes its lines whole instead of
// losing them with the deleted piece.
TEST(ComputeBlockGaps, KeepsTheLinesOfAPieceTouchingAnEmptyOne) {
  PageModelBuilder builder(600, 800);
  builder.Block().Paragraph().Word("kept", {100, 100, 20, 12});
  BuiltPage built = builder.Finish();
  CTextLine& block = BlockAt(built, 0);
  auto empty = analysis::NewContainer(nsPDFData::kKindParagraph, FloatRect{99, 100, 0.5f, 12});
  block.children.insert(block.children.begin(), std::move(empty));
  ComputeBlockGaps(block, 600);
  EXPECT_EQ(DescribeBlocks(*built.page), "[kept]");
}

TEST(MergePieceInto, PlacesEachLineByItsOverlapWithTheTarget) {
  PageModelBuilder builder;
  builder.Block().Paragraph().Word("t1", {100, 100, 20, 10});
  builder.Line().Word("t2", {100, 120, 20, 10});
  builder.Paragraph().Word("above", {130, 80, 20, 10});  // above every line
  builder.Line().Word("same", {130, 121, 20, 10});        // beside t2
  builder.Line().Word("below", {130, 150, 20, 10});       // below every line
  BuiltPage built = builder.Finish();
  CTextLine& block = BlockAt(built, 0);
  MergePieceInto(*analysis::ChildLine(block, 1), *analysis::ChildLine(block, 0));
  EXPECT_EQ(DescribeBlocks(*built.page), "[above / t1 / t2 same / below] []");
}

TEST(MergePieceInto, MovesTableLinesWholeAndNeverIntoATable) {
  PageModelBuilder builder;
  builder.Block().Paragraph().Word("t1", {100, 100, 20, 10});
  builder.TableLine({100, 120, 100, 40});
  builder.Paragraph().TableLine({210, 100, 50, 10});
  builder.Line().Word("text", {210, 130, 20, 10});
  BuiltPage built = builder.Finish();
  CTextLine& block = BlockAt(built, 0);
  MergePieceInto(*analysis::ChildLine(block, 1), *analysis::ChildLine(block, 0));
  // The text lies beside the target's table: it goes in front of it, whole.
  EXPECT_EQ(DescribeBlocks(*built.page), "[<table> / t1 / text / <table>] []");
}

// Five bands of a three-column table at uneven places; the fourth band's
// middle line has its words out of order.
TEST(MergeBlocksWithMatchingGaps, ARunOfBandsEndsWithTheBoxesOfAWholeRecompute) {
  PageModelBuilder builder(600, 800);
  for (int band = 0; band < 5; ++band) {
    const float top = 100.3f + 19.7f * static_cast<float>(band);
    const float shift = 0.37f * static_cast<float>(band);
    const std::string row = std::to_string(band);
    builder.Block().Paragraph().Word("a" + row, {100.1f + shift, top, 20.3f, 11.9f});
    if (band == 1) builder.Line().Word("a1b", {99.7f, top + 6.1f, 30.9f, 11.9f});
    builder.Paragraph();
    if (band == 3) {
      builder.Word("c", {230.9f, top, 10.1f, 12.2f}).Word("b", {199.3f + shift, top, 20.7f, 11.3f});
    } else {
      builder.Word("b" + row, {199.3f + shift, top, 20.7f, 11.3f});
    }
    builder.Paragraph().Word("c" + row, {300.7f - shift, top + 0.3f, 25.1f, 11.1f});
  }
  BuiltPage built = builder.Finish();
  MergeBlocksWithMatchingGaps(*built.page);
  ASSERT_EQ(DescribeBlocks(*built.page),
            "[a0 / a1 / a1b / a2 / a3 / a4] [b0 / b1 / b2 / b c / b4] [c0 / c1 / c2 / c3 / c4]");

  CTextLine& block = BlockAt(built, 0);
  const std::string merged = testsupport::DescribeBoxesExactly(block);
  RecomputeBox(block);
  EXPECT_EQ(testsupport::DescribeBoxesExactly(block), merged);
}

// A line with a NaN left is never in order: a full recompute sorts it again
// at every merge of its band, and a stable sort of such a list can move its
// words again each time.
TEST(MergeBlocksWithMatchingGaps, ALineThatNeverSettlesIsSortedAtEveryMerge) {
  const float nan = std::nanf("");
  const std::vector<float> lefts{102, nan, 102, 101, 101};
  PageModelBuilder builder(600, 800);
  builder.Block().Paragraph();
  for (std::size_t i = 0; i < lefts.size(); ++i) {
    builder.Word(std::string(1, static_cast<char>('p' + i)), {lefts[i], 100, 0.5f, 12});
  }
  builder.Paragraph().Word("x0", {200, 100, 20, 12});
  for (int band = 1; band < 3; ++band) {
    const float top = 100 + 20 * static_cast<float>(band);
    builder.Block().Paragraph().Word("a" + std::to_string(band), {100, top, 3, 12});
    builder.Paragraph().Word("x" + std::to_string(band), {200, top, 20, 12});
  }
  BuiltPage built = builder.Finish();
  // The same line, sorted once for each of the two merges.
  CTextLine twin(nsPDFData::kKindLine);
  twin.words = analysis::FirstLineOfBlock(BlockAt(built, 0))->words;
  analysis::SortWordsByLeft(twin);
  const std::string once = testsupport::LineText(twin);
  analysis::SortWordsByLeft(twin);
  const std::string twice = testsupport::LineText(twin);
  twin.words.clear();
  ASSERT_NE(once, twice);

  MergeBlocksWithMatchingGaps(*built.page);
  ASSERT_EQ(built.page->textObjects.size(), 1u);
  EXPECT_EQ(testsupport::LineText(*analysis::FirstLineOfBlock(BlockAt(built, 0))), twice);
}

struct MatchingGapsCase {
  const char* name;
  const char* model;
  const char* blocks;
};

class MergeBlocksWithMatchingGapsCases : public testing::TestWithParam<MatchingGapsCase> {};

TEST_P(MergeBlocksWithMatchingGapsCases, MergeOnlyBandsWhoseGapsLineUp) {
  BuiltPage built = testsupport::PageModelFrom(GetParam().model);
  const std::size_t characters = testsupport::CountPageCharacters(*built.page);
  MergeBlocksWithMatchingGaps(*built.page);
  EXPECT_EQ(DescribeBlocks(*built.page), GetParam().blocks);
  EXPECT_EQ(testsupport::CountPageCharacters(*built.page), characters);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MergeBlocksWithMatchingGapsCases,
    testing::Values(
        // Two text rows of a borderless three-column table.
        MatchingGapsCase{"RowsOfATable",
                         "page 600 800\nblock\nparagraph\nword a1 100 100 20 12\n"
                         "paragraph\nword b1 200 100 20 12\nparagraph\nword c1 300 100 20 12\n"
                         "block\nparagraph\nword a2 100 120 25 12\n"
                         "paragraph\nword b2 195 120 20 12\nparagraph\nword c2 305 120 20 12",
                         "[a1 / a2] [b1 / b2] [c1 / c2]"},
        // The narrow gap between two data columns lies under the middle of
        // a header: it overlaps none of the header's gaps.
        MatchingGapsCase{"HeaderOverColumns",
                         "page 600 800\nblock\nword header 100 100 150 12\n"
                         "block\nparagraph\nword x 100 120 60 12\nparagraph\nword y 170 120 60 12",
                         "[header]\n[x] [y]"},
        // The gaps match, but "lone" overlaps no paragraph of the upper band
        // (it starts where a1 ends): it is kept, and then joins a1 as the
        // piece touching it.
        MatchingGapsCase{"ParagraphWithoutAColumn",
                         "page 600 800\nblock\nparagraph\nword a1 100 100 40 12\n"
                         "paragraph\nword b1 200 100 40 12\n"
                         "block\nparagraph\nword lone 140 120 40 12\nparagraph\nword b2 200 120 40 12",
                         "[a1 / lone] [b1 / b2]"},
        // A block without paragraphs has no gaps and matches no band, also
        // when a band before it has been dissolved.
        MatchingGapsCase{"BlockWithoutParagraphs",
                         "page 600 800\nblock\nparagraph\nword a1 100 -100 20 12\n"
                         "paragraph\nword b1 200 -100 20 12\n"
                         "block\nparagraph\nword a2 100 -80 20 12\nparagraph\nword b2 200 -80 20 12\n"
                         "block\nblock\nparagraph\nword a3 100 100 20 12\nparagraph\nword b3 200 100 20 12",
                         "[a1 / a2] [b1 / b2]\n\n[a3] [b3]"}),
    [](const testing::TestParamInfo<MatchingGapsCase>& info) { return info.param.name; });

// The gap merge told which blocks the line pass left settled must leave the
// page as the merge that walks each kept block whole at its first merge:
// the same blocks, lines, word order and boxes to the bit.
struct SettledMergeCase {
  const char* name;
  const char* model;
};

class MergeOfSettledBlocks : public testing::TestWithParam<SettledMergeCase> {};

std::string DescribeEveryBox(const nsPDFData::CTextPage& page) {
  std::string described = DescribeBlocks(page);
  for (const auto& object : page.textObjects) {
    if (const auto* block = analysis::AsLine(object.get())) {
      described += "\n" + testsupport::DescribeBoxesExactly(*block);
    }
  }
  return described;
}

TEST_P(MergeOfSettledBlocks, LeavesWhatAWholeWalkLeaves) {
  BuiltPage told = testsupport::PageModelFrom(GetParam().model);
  SettledBlocks settled = SettledBlocks::EveryBlock();
  ResolveOverlappingLines(*told.page, &settled);
  MergeBlocksWithMatchingGaps(*told.page, std::move(settled));

  BuiltPage walked = testsupport::PageModelFrom(GetParam().model);
  ResolveOverlappingLines(*walked.page);
  MergeBlocksWithMatchingGaps(*walked.page);
  EXPECT_EQ(DescribeEveryBox(*told.page), DescribeEveryBox(*walked.page));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MergeOfSettledBlocks,
    testing::Values(
        // Three bands at uneven places; the second lists its paragraphs
        // right to left and has a line whose words are out of order.
        SettledMergeCase{"UnevenBands",
                         "page 600 800\nblock\nparagraph\nword a0 100.1 100.3 20.3 11.9\n"
                         "paragraph\nword b0 199.3 100.3 20.7 11.3\n"
                         "block\nparagraph\nword b1 199.67 120.1 20.7 11.3\n"
                         "paragraph\nword a1z 131.3 120.1 8.1 11.9\nword a1 100.47 120.1 20.3 11.9\n"
                         "block\nparagraph\nword a2 100.84 139.7 20.3 11.9\n"
                         "paragraph\nword b2 200.04 139.7 20.7 11.3"},
        // A line with a left that is not a number is never settled: the
        // whole walk sorts it again at each merge of its band.
        SettledMergeCase{"LineThatNeverSettles",
                         "page 600 800\nblock\nparagraph\nword p 102 100 0.5 12\n"
                         "word q nan 100 0.5 12\nword r 102 100 0.5 12\nword s 101 100 0.5 12\n"
                         "word t 101 100 0.5 12\nparagraph\nword x0 200 100 20 12\n"
                         "block\nparagraph\nword a1 100 120 3 12\nparagraph\nword x1 200 120 20 12\n"
                         "block\nparagraph\nword a2 100 140 3 12\nparagraph\nword x2 200 140 20 12"},
        // Such a line in a piece that a touching piece joins while the gaps
        // are made.
        SettledMergeCase{"TouchingPieceThatNeverSettles",
                         "page 600 800\nblock\nparagraph\nword p 102 100 0.5 12\n"
                         "word q nan 100 0.5 12\nword r 101 100 0.5 12\nword s 101 100 0.5 12\n"
                         "word t 101 100 0.5 12\nword v 101 100 0.5 12\nword w 101 100 0.5 12\n"
                         "paragraph\nword u 103 100 3 12\n"
                         "paragraph\nword x0 200 100 20 12\n"
                         "block\nparagraph\nword a1 100 120 3 12\nparagraph\nword x1 200 120 20 12\n"
                         "block\nparagraph\nword a2 100 140 3 12\nparagraph\nword x2 200 140 20 12"}),
    [](const testing::TestParamInfo<SettledMergeCase>& info) { return info.param.name; });

}  // namespace
