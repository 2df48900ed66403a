#include "analysis/ruled_tables/table_filling.h"

#include "analysis/grid/table_grid.h"
#include "analysis/layout/layout_model.h"
#include "analysis/layout/line_merge.h"
#include "analysis/ruled_tables/cell_borders_fill.h"
#include "analysis/ruled_tables/cell_text.h"
#include "model/geometry.h"

using analysis::AsLine;
using nsPDFData::CTextBase;
using nsPDFData::CTextLine;
using nsPDFData::CTextWord;

namespace {

// Takes the table's words out of one line; true when any left it.
bool RemoveTakenWords(CTextLine& line) {
  bool removed = false;
  std::erase_if(line.words, [&](CTextWord* word) {
    if (word->order >= 0) return false;
    removed = true;
    if (word->order == kWordDroppedFromCell) delete word;
    return true;
  });
  return removed;
}

bool IsEmptyContainer(const std::unique_ptr<CTextBase>& object) {
  const CTextLine* line = AsLine(object.get());
  return line != nullptr && !analysis::IsTableLine(line) && line->words.empty() &&
         line->children.empty();
}

// Removes the taken words below `container` (a block, paragraph or line)
// and the lines and paragraphs they leave empty; true when any word left.
bool RemoveTakenWordsBelow(CTextLine& container) {
  bool removed = RemoveTakenWords(container);
  for (auto& child : container.children) {
    CTextLine* line = AsLine(child.get());
    if (line != nullptr && !analysis::IsTableLine(line)) removed |= RemoveTakenWordsBelow(*line);
  }
  std::erase_if(container.children, IsEmptyContainer);
  return removed;
}

}  // namespace

int CellHasText(const LogicTableCell& cell, const nsPDFData::CLogicTable& table,
                const TextCopies& copies) {
  CopiesPassed passed;
  return CellHasText(cell, table, copies, passed);
}

int CellHasText(const LogicTableCell& cell, const nsPDFData::CLogicTable& table,
                const TextCopies& copies, CopiesPassed& passed) {
  const FloatRect rect = CellRect(table, cell);
  if (rect.width > 0.7f * table.box.width && rect.height > 0.7f * table.box.height) return -1;
  std::size_t& first = passed.ForCellAt(rect.y);
  while (first < copies.size() && copies[first]->box.Bottom() < rect.y) ++first;
  for (std::size_t i = first; i < copies.size(); ++i) {
    const FloatRect& box = copies[i]->box;
    if (box.Bottom() < rect.y) continue;
    if (box.y > rect.Bottom()) break;
    const FloatRect common = IntersectRects(box, rect);
    if (common.width > box.width * 0.5f && common.height > box.height * 0.5f) return 1;
  }
  return 0;
}

void FillTableCells(nsPDFData::CLogicTable& table, TextCopies& copies, const TableRegion& region,
                    const std::vector<GraphicGroup*>& shapes, const FillColourGrid& grid) {
  SortTextCopiesByTop(copies);
  TextCopies items;
  CopiesPassed passed;
  const RegionLineReach reach(region);
  for (auto& cell : table.cells) {
    items.clear();
    const FloatRect rect = CellRect(table, *cell);
    TakeCellText(rect, copies, items, passed.ForCellAt(rect.y));
    if (!items.empty()) {
      CleanCellItems(items);
      BuildCellContent(*cell, items);
    }
    ApplyCellBordersAndFill(table, *cell, region, reach, shapes, grid);
  }
  DropTakenCopies(copies);
}

void RemoveTableTextFromPage(TextCopies& copies, nsPDFData::CTextPage& page) {
  copies.clear();
  for (auto& object : page.textObjects) {
    CTextLine* block = AsLine(object.get());
    if (block == nullptr || analysis::IsTableLine(block)) continue;
    if (RemoveTakenWordsBelow(*block) && !block->children.empty()) RecomputeBox(*block);
  }
  std::erase_if(page.textObjects, IsEmptyContainer);
}
