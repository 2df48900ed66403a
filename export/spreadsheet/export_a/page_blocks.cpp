#include "export/spreadsheet/export_a/page_blocks.h"

#include <algorithm>

using nsPDFData::CTextLine;

namespace {

// The height of the block's first row: its first table's first row, else
// its first line with words; 0 when it has neither.
float FirstRowHeight(const CTextLine& block) {
  if (const auto* table = dynamic_cast<const nsPDFData::CLogicTable*>(&block)) {
    const auto& rows = table->rowBoundaries;
    return rows.size() >= 2 ? rows[1] - rows[0] : 0;
  }
  if (!block.words.empty()) return block.box.height;
  for (const auto& child : block.children) {
    if (const auto* line = dynamic_cast<const CTextLine*>(child.get())) {
      if (const float height = FirstRowHeight(*line); height > 0) return height;
    }
  }
  return 0;
}

// Whether `left` reads before `above`, the block listed just before it:
// the two stand side by side (`left` wholly to the left) and `left` starts
// within `above`'s first row, so they start on one line of the page.
bool StartsBesideAndLeftOf(const CTextLine& left, const CTextLine& above) {
  return left.box.Right() <= above.box.x && left.box.y < above.box.y + FirstRowHeight(above);
}

// Blocks that start side by side on one line of the page go from left to
// right; the list is otherwise left in its order.
void PutSideBySideBlocksLeftFirst(std::vector<const CTextLine*>& blocks) {
  for (std::size_t i = 1; i < blocks.size(); ++i) {
    for (std::size_t j = i; j > 0 && StartsBesideAndLeftOf(*blocks[j], *blocks[j - 1]); --j)
      std::swap(blocks[j], blocks[j - 1]);
  }
}

}  // namespace

std::vector<const CTextLine*> PageBlocksInOrder(const nsPDFData::CTextPage& page) {
  std::vector<const FloatingBlock*> floating;
  for (const auto& record : page.floatingBlocks) {
    if (record && record->block) floating.push_back(record.get());
  }
  std::stable_sort(
      floating.begin(), floating.end(),
      [](const FloatingBlock* a, const FloatingBlock* b) { return a->box.y < b->box.y; });

  std::vector<const CTextLine*> blocks;
  auto next = floating.begin();
  for (const auto& object : page.textObjects) {
    const auto* block = dynamic_cast<const CTextLine*>(object.get());
    if (block == nullptr) continue;
    for (; next != floating.end() && (*next)->box.y < block->box.y; ++next) {
      blocks.push_back((*next)->block.get());
    }
    blocks.push_back(block);
  }
  for (; next != floating.end(); ++next) blocks.push_back((*next)->block.get());
  PutSideBySideBlocksLeftFirst(blocks);
  return blocks;
}
