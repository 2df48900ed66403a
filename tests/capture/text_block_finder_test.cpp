// Which block of the page each finished line of the text capture joins,
// as blocks grow down the page, widen and stand side by side.
#include <gtest/gtest.h>

#include <vector>

#include "capture/devices/text_block_finder.h"

namespace {

using capture::CapturedTextLine;
using capture::CapturedTextPage;

// A line of one span without a style (read as size 1) over the box; the
// page keeps the span.
CapturedTextLine LineAt(CapturedTextPage& page, float x0, float y0, float x1, float y1) {
  CapturedTextLine line;
  line.box = {x0, y0, x1, y1};
  capture::CapturedSpan span;
  span.box = line.box;
  line.spans = page.lineSpans.Keep({&span, 1});
  return line;
}

// The number of lines of each block, in block order.
std::vector<size_t> LinesPerBlock(const CapturedTextPage& page) {
  std::vector<size_t> counts;
  for (const auto& block : page.blocks) counts.push_back(block.lines.size());
  return counts;
}

TEST(TextBlockFinder, ABlockGrowingDownThePageIsFoundAtItsNewBottom) {
  CapturedTextPage page;
  capture::TextBlockFinder blocks;
  float top = 100;
  for (int i = 0; i < 6; ++i, top += 1.2f) blocks.Append(page, LineAt(page, 50, top, 250, top + 1));
  EXPECT_EQ(LinesPerBlock(page), (std::vector<size_t>{6}));
  EXPECT_FLOAT_EQ(page.blocks[0].box.y1, top - 0.2f);
}

TEST(TextBlockFinder, BlocksSideBySideAndAWideningBlockKeepTheirLines) {
  CapturedTextPage page;
  capture::TextBlockFinder blocks;
  blocks.Append(page, LineAt(page, 50, 100, 150, 101));   // block 0
  blocks.Append(page, LineAt(page, 400, 100, 500, 101));  // block 1, beside it
  blocks.Append(page, LineAt(page, 50, 300, 150, 301));   // block 2, far below
  blocks.Append(page, LineAt(page, 50, 101.2f, 150, 102.2f));   // block 0
  blocks.Append(page, LineAt(page, 400, 101.2f, 500, 102.2f));  // block 1
  // Block 0 widens: it is listed in more columns from here.
  blocks.Append(page, LineAt(page, 60, 102.4f, 900, 103.4f));
  // A line starting where only the widened block reaches joins it.
  blocks.Append(page, LineAt(page, 300, 103.6f, 700, 104.6f));
  blocks.Append(page, LineAt(page, 400, 102.4f, 500, 103.4f));  // block 1 again
  blocks.Append(page, LineAt(page, 50, 301.2f, 150, 302.2f));   // block 2
  blocks.Append(page, LineAt(page, 50, 200, 150, 201));         // too far below all: block 3
  EXPECT_EQ(LinesPerBlock(page), (std::vector<size_t>{4, 3, 2, 1}));
}

// The same two blocks side by side left of the page, across the edge of
// the first columns and far to the right of them: each line finds its
// block wherever its columns lie.
TEST(TextBlockFinder, BlocksLeftOfThePageAndFarToTheRightKeepTheirLines) {
  for (const float dx : {-700.0f, 1980.0f, 6000.0f}) {
    CapturedTextPage page;
    capture::TextBlockFinder blocks;
    float top = 100;
    for (int row = 0; row < 3; ++row, top += 1.2f) {
      blocks.Append(page, LineAt(page, dx + 50, top, dx + 150, top + 1));  // block 0
      if (row < 2) blocks.Append(page, LineAt(page, dx + 400, top, dx + 500, top + 1));
    }
    EXPECT_EQ(LinesPerBlock(page), (std::vector<size_t>{3, 2})) << dx;
  }
}

// Two blocks listed in one column take their lines in turn, row by row:
// each new line takes its block past the other's bottom or to the same
// bottom, leaves it where it is in the list (while it stays above the
// other) or takes it far past the other. Every line still finds its own
// block.
TEST(TextBlockFinder, BlocksOfOneColumnPassingEachOtherKeepTheirLines) {
  CapturedTextPage page;
  capture::TextBlockFinder blocks;
  float top = 100;
  for (int row = 0; row < 5; ++row, top += 1.2f) {
    blocks.Append(page, LineAt(page, 50, top, 150, top + 1));   // block 0
    blocks.Append(page, LineAt(page, 110, top, 210, top + 1));  // block 1
  }
  for (int row = 0; row < 3; ++row, top += 1.2f)
    blocks.Append(page, LineAt(page, 110, top, 210, top + 1));  // block 1 alone
  // Block 0 (bottom 105.8) grows while still above block 1 (109.4), then
  // takes a tall line reaching far past it.
  blocks.Append(page, LineAt(page, 50, 106, 150, 107));
  blocks.Append(page, LineAt(page, 50, 107.4f, 150, 160));
  blocks.Append(page, LineAt(page, 110, top, 210, top + 1));  // block 1
  blocks.Append(page, LineAt(page, 50, 160.2f, 150, 161.2f));  // block 0
  EXPECT_EQ(LinesPerBlock(page), (std::vector<size_t>{8, 9}));
}

// Each page's finder takes over the listing storage the thread's previous
// one left: it starts with no block listed, whatever the last page held.
TEST(TextBlockFinder, EachPageOfAThreadStartsWithNoBlockListed) {
  for (int blocksAbove = 0; blocksAbove < 3; ++blocksAbove) {
    CapturedTextPage page;
    capture::TextBlockFinder blocks;
    // Blocks that only this page has, in rows above the lines below.
    for (int i = 0; i < 50 * blocksAbove; ++i)
      blocks.Append(page, LineAt(page, 50 + 10.0f * i, 10, 55 + 10.0f * i, 11));
    blocks.Append(page, LineAt(page, 50, 100, 150, 101));
    blocks.Append(page, LineAt(page, 400, 100, 500, 101));
    blocks.Append(page, LineAt(page, 50, 101.2f, 150, 102.2f));
    std::vector<size_t> expected(50 * blocksAbove, 1);
    expected.insert(expected.end(), {2, 1});
    EXPECT_EQ(LinesPerBlock(page), expected) << blocksAbove;
  }
}

}  // namespace
