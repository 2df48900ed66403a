// The order in which a spreadsheet lists a page's blocks.
#include "export/spreadsheet/export_a/page_blocks.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/model/page_model_builder.h"

using testsupport::PageModelBuilder;

namespace {

// Two blocks, each a table of two rows 20 high (first row `firstRow`
// high) or a line of text 10 high, listed in the page in the order given.
struct BlockSpec {
  float left = 0;
  float top = 0;
  bool table = true;
  float firstRow = 20;
};

// The left edges of the page's blocks in the order a spreadsheet lists them.
std::vector<float> ListedLefts(const std::vector<BlockSpec>& blocks) {
  PageModelBuilder builder;
  for (const BlockSpec& block : blocks) {
    builder.Block();
    if (block.table) {
      builder
          .Table({block.top, block.top + block.firstRow, block.top + block.firstRow + 20},
                 {block.left, block.left + 100, block.left + 200})
          .Cell({.rowStart = 1, .colStart = 1})
          .Word("Animal", {block.left + 4, block.top + 4, 30, 10});
    } else {
      builder.Word("Text", {block.left, block.top, 200, 10});
    }
  }
  const auto built = builder.Finish();
  std::vector<float> lefts;
  for (const nsPDFData::CTextLine* block : PageBlocksInOrder(*built.page))
    lefts.push_back(block->box.x);
  return lefts;
}

TEST(PageBlocksTest, BlocksStartingSideBySideGoFromLeftToRight) {
  const struct {
    const char* name;
    std::vector<BlockSpec> blocks;  // in the page's order (by top)
    std::vector<float> expected;    // the lefts as listed
  } cases[] = {
      {"a table 4 points lower, on the left, inside the right one's first row",
       {{320, 72}, {50, 76}}, {50, 320}},
      {"the same for lines of text", {{320, 72, false}, {50, 76, false}}, {50, 320}},
      {"a table on the left starting below the right one's first row",
       {{320, 72}, {50, 100}}, {320, 50}},
      {"a first row taller than the gap", {{320, 72, true, 40}, {50, 100}}, {50, 320}},
      {"overlapping across: one above the other", {{200, 72}, {50, 76}}, {200, 50}},
      {"three side by side, listed right to left", {{500, 70}, {280, 72}, {50, 74}},
       {50, 280, 500}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ListedLefts(c.blocks), c.expected) << c.name;
  }
}

}  // namespace
