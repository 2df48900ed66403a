/*
 * Orders a page's text blocks top-down. Floating blocks, sorted by their top with ties kept in
 * page order, are merged into the page's text lines. A floating block goes before the first text
 * line it lies strictly above, and any floating blocks left over are appended at the end.
 */
#include "export/spreadsheet/page_blocks.h"

#include <algorithm>

using nsPDFData::CTextLine;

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
  return blocks;
}
