// Which block of the page each finished line of the text capture joins,
// as blocks grow down the page, widen and stand side by side.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <random>
#include <string>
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

// Each block's line boxes, in block order.
using BlockLines = std::vector<std::vector<std::array<float, 4>>>;

BlockLines LinesOfBlocks(const CapturedTextPage& page) {
  BlockLines blocks;
  for (const auto& block : page.blocks) {
    auto& lines = blocks.emplace_back();
    for (const auto& line : block.lines)
      lines.push_back({line.box.x0, line.box.y0, line.box.x1, line.box.y1});
  }
  return blocks;
}

// The blocks the lines make when each line is compared with every block of
// the page, first to last, and joins the first it continues (lines of size
// 1: no style).
BlockLines BlocksOfAPlainWalk(const std::vector<fz_rect>& lines) {
  BlockLines blocks;
  std::vector<fz_rect> boxes;
  for (const fz_rect& line : lines) {
    size_t i = 0;
    for (; i < boxes.size(); ++i) {
      const fz_rect& box = boxes[i];
      const float dy = line.y0 - box.y1;
      if (dy > -1.5 && dy < 0.5 && box.x1 >= line.x0 && box.x0 <= line.x1 &&
          std::fabs(line.x0 - box.x0) < (box.x1 - box.x0) / 2)
        break;
    }
    if (i == boxes.size()) {
      boxes.push_back(fz_empty_rect);
      blocks.emplace_back();
    }
    boxes[i] = fz_union_rect(boxes[i], line);
    blocks[i].push_back({line.x0, line.y0, line.x1, line.y1});
  }
  return blocks;
}

struct Layout {
  const char* name;
  std::function<std::vector<fz_rect>(std::mt19937&)> lines;
};

// A table's cells: each cell of a row one to three lines, the lines of a
// row going across the row before going down; the rows top to bottom or
// bottom to top.
std::vector<fz_rect> TableRows(std::mt19937& random, bool bottomToTop) {
  std::uniform_real_distribution<float> width(30, 80);
  std::uniform_int_distribution<int> linesOfRow(1, 3);
  std::vector<std::vector<fz_rect>> rows;
  float top = 50;
  for (int row = 0; row < 14; ++row) {
    auto& lines = rows.emplace_back();
    const int count = linesOfRow(random);
    std::array<float, 7> widths;
    for (float& cell : widths) cell = width(random);
    for (int k = 0; k < count; ++k, top += 1.2f)
      for (int cell = 0; cell < 7; ++cell) {
        const float x0 = 20 + 85.0f * cell;
        lines.push_back({x0, top, x0 + widths[cell], top + 1});
      }
    top += 3;
  }
  if (bottomToTop) std::reverse(rows.begin(), rows.end());
  std::vector<fz_rect> lines;
  for (const auto& row : rows) lines.insert(lines.end(), row.begin(), row.end());
  return lines;
}

// Blocks stacked in one column, `blocks` of them, that then take lines in
// any order, a few of them tall enough to reach past the blocks below:
// most moving blocks lie far from the end of their column's list, and past
// 256 blocks the list is a tree.
std::vector<fz_rect> StackedThenContinued(std::mt19937& random, int blocks) {
  std::vector<fz_rect> lines;
  for (int i = 0; i < blocks; ++i) lines.push_back({40, 3.0f * i, 100, 3.0f * i + 1});
  std::vector<int> order;
  for (int i = 0; i < blocks; ++i) order.insert(order.end(), {i, i});
  std::shuffle(order.begin(), order.end(), random);
  std::vector<int> taken(blocks, 1);
  for (int i : order) {
    const float top = 3.0f * i + 1.2f * static_cast<float>(taken[i]++);
    lines.push_back({40, top, 100, top + (random() % 4 == 0 ? 7.0f : 1.0f)});
  }
  return lines;
}

// The finder gives every line the block a plain walk over all blocks gives
// it, wherever its blocks are listed and whatever order the lines come in.
TEST(TextBlockFinder, LinesJoinTheFirstBlockTheyContinueAsAPlainWalkFindsIt) {
  const Layout layouts[] = {
      {"a table, row by row", [](std::mt19937& random) { return TableRows(random, false); }},
      {"a table, rows bottom to top", [](std::mt19937& random) { return TableRows(random, true); }},
      {"a table, in any order",
       [](std::mt19937& random) {
         auto lines = TableRows(random, false);
         std::shuffle(lines.begin(), lines.end(), random);
         return lines;
       }},
      {"a dozen stacked blocks", [](std::mt19937& random) { return StackedThenContinued(random, 12); }},
      {"more stacked blocks than a list keeps side by side",
       [](std::mt19937& random) { return StackedThenContinued(random, 300); }},
      {"lines across the page, far left, far right and past every column",
       [](std::mt19937& random) {
         std::uniform_int_distribution<int> pick(0, 5);
         constexpr float kLefts[] = {-3000, 10, 50000, 2e11f, -2e11f, 10};
         constexpr float kWidths[] = {60, 9000, 60, 2e7f, 2e7f, 60};
         std::vector<fz_rect> lines;
         for (int i = 0; i < 200; ++i) {
           const int kind = pick(random);
           const float top = 1.1f * static_cast<float>(i / 3);
           lines.push_back({kLefts[kind], top, kLefts[kind] + kWidths[kind], top + 1});
         }
         return lines;
       }},
  };
  for (const Layout& layout : layouts) {
    for (unsigned seed = 1; seed <= 3; ++seed) {
      SCOPED_TRACE(std::string(layout.name) + ", seed " + std::to_string(seed));
      std::mt19937 random(seed);
      const std::vector<fz_rect> lines = layout.lines(random);
      CapturedTextPage page;
      capture::TextBlockFinder blocks;
      for (const fz_rect& box : lines) blocks.Append(page, LineAt(page, box.x0, box.y0, box.x1, box.y1));
      const BlockLines expected = BlocksOfAPlainWalk(lines);
      ASSERT_GT(lines.size(), expected.size());  // some lines continue a block
      ASSERT_EQ(LinesOfBlocks(page), expected);
    }
  }
}

}  // namespace
