// The block passes: duplicates, joined fragments, drop capitals, bands.
#include "analysis/layout/block_overlap.h"

#include <gtest/gtest.h>

#include "support/model/page_model_builder.h"
#include "support/model/page_model_summary.h"
#include "support/model/page_model_text.h"

namespace {

using testsupport::BuiltPage;
using testsupport::DescribeBlocks;
using testsupport::DescribeFloatingBlocks;
using testsupport::PageModelFrom;

// A model (a fixture name or the model's text), the pass to run, and the
// blocks and floating blocks it leaves.
struct PassCase {
  const char* name;
  const char* model;
  void (*pass)(nsPDFData::CTextPage&);
  const char* blocks;
  const char* floating;
};

void ResolveBlocks(nsPDFData::CTextPage& page) { ResolveOverlappingBlocks(page); }
void MergeBands(nsPDFData::CTextPage& page) { MergeVerticallyOverlappingBlocks(page); }
void MergeSideBySide(nsPDFData::CTextPage& page) {
  for (auto& block : page.textObjects) {
    MergeHorizontallyOverlappingLines(dynamic_cast<nsPDFData::CTextLine&>(*block));
  }
}

class BlockPasses : public testing::TestWithParam<PassCase> {};

TEST_P(BlockPasses, LeaveTheExpectedBlocks) {
  BuiltPage built = PageModelFrom(GetParam().model);
  GetParam().pass(*built.page);
  EXPECT_EQ(DescribeBlocks(*built.page), GetParam().blocks);
  EXPECT_EQ(DescribeFloatingBlocks(*built.page), GetParam().floating);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BlockPasses,
    testing::Values(
        PassCase{"LineDrawnTwice", "double_drawn_line.txt", ResolveBlocks, "[Hello world]", ""},
        PassCase{"DuplicateAndJunction", "overlapping_fragments.txt", ResolveBlocks,
                 "[abc def]\n[Sta tion]", ""},
        PassCase{"DropCapital", "drop_capital.txt", ResolveBlocks,
                 "[hen the]\n[night came]\n[down]", "[W]"},
        // Two fragments of one word, drawn one after the other, 3 apart.
        PassCase{"FragmentFollowsOn",
                 "block\nword Hel 100 100 15 12 order=7\nblock\nword lo 118 100 10 12 order=8",
                 ResolveBlocks, "[Hel lo]", ""},
        // Orders beyond 65535 follow on just the same.
        PassCase{"FragmentOfAPageWithManySpans",
                 "block\nword Hel 100 100 15 12 order=70000\n"
                 "block\nword lo 118 100 10 12 order=70001",
                 ResolveBlocks, "[Hel lo]", ""},
        // "Hel" follows nothing on its left, then takes "lo" and, with its
        // order grown, "ld".
        PassCase{"FragmentsFollowOnInARun",
                 "block\nword abc 100 100 15 12 order=1\nblock\nword Hel 200 100 15 12 order=7\n"
                 "block\nword lo 218 100 10 12 order=8\nblock\nword ld 231 100 10 12 order=9",
                 ResolveBlocks, "[abc]\n[Hel lo ld]", ""},
        PassCase{"FragmentDrawnLater",
                 "block\nword Hel 100 100 15 12 order=7\nblock\nword lo 118 100 10 12 order=9\n"
                 "block\nword x 300 100 10 12 order=8",
                 ResolveBlocks, "[Hel]\n[x]\n[lo]", ""},
        // Blocks of one reading order keep their places among themselves.
        PassCase{"EqualOrdersKeepTheirPlaces",
                 "block\nword a 100 100 10 12 order=9\nblock\nword b 100 200 10 12 order=4\n"
                 "block\nword c 100 300 10 12 order=9\nblock\nword d 100 400 10 12 order=2",
                 ResolveBlocks, "[d]\n[b]\n[a]\n[c]", ""},
        PassCase{"MuchTallerOnTheRight",
                 "block\nword small 100 120 25 12\nblock\nword BIG 140 100 60 40 size=40",
                 ResolveBlocks, "[small]", "[BIG]"},
        PassCase{"OverlappingDifferentText",
                 "block\nword abc 100 100 15 12\nblock\nword xyz 105 100 15 12 order=5",
                 ResolveBlocks, "[abc]\n[xyz]", ""},
        // A table sharing a band with text goes after the text's paragraphs.
        PassCase{"TableInABand",
                 "block\ntable 72 100 200 50\nblock\nword beside 300 120 30 12\n"
                 "block\nword below 72 200 30 12",
                 MergeBands, "[beside] [<table>]\n[below]", ""},
        // "lower" shares only 1 point with "upper", 11.5 with "beside".
        PassCase{"BandOfMoreThanOnePoint",
                 "block\nword upper 72 100 30 12\nblock\nword lower 72 111 30 12\n"
                 "block\nword beside 300 111.5 30 12",
                 MergeBands, "[upper]\n[lower] [beside]", ""},
        PassCase{"ParagraphsOverlappingSideBySide",
                 "block\nparagraph\nword right 200 100 30 12\nparagraph\nword left 100 110 110 12\n"
                 "paragraph\nword far 400 100 30 12",
                 MergeSideBySide, "[left / right] [far]", ""}),
    [](const testing::TestParamInfo<PassCase>& info) { return info.param.name; });

TEST(MergeVerticallyOverlappingBlocks, GivesTheBandTheUnionOfTheBoxes) {
  BuiltPage built = PageModelFrom("block\ntable 72 100 200 50\nblock\nword beside 300 120 30 12");
  MergeVerticallyOverlappingBlocks(*built.page);
  const nsPDFData::CTextLine& band = testsupport::BlockAt(built, 0);
  EXPECT_FLOAT_EQ(band.box.x, 72);
  EXPECT_FLOAT_EQ(band.box.y, 100);
  EXPECT_FLOAT_EQ(band.box.Right(), 330);
  EXPECT_FLOAT_EQ(band.box.Bottom(), 150);
}

}  // namespace
