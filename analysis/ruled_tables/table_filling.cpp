#include "analysis/ruled_tables/table_filling.h"

#include <algorithm>
#include <cstddef>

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

bool RemoveTakenWordsBelow(CTextLine& container);

// Removes the taken words below each line of `objects` (tables are left
// alone) and deletes, in list order, the lines left with neither words nor
// children, closing up the list in the same pass; with `recomputeBoxes`, a
// line that lost words and keeps children gets its box recomputed. True
// when any word left.
bool RemoveTakenWordsFromList(nsPDFData::ObjectList& objects, bool recomputeBoxes) {
  bool removed = false;
  const std::size_t count = objects.size();
  std::size_t kept = 0;
  for (std::size_t i = 0; i < count; ++i) {
    CTextLine* line = AsLine(objects[i].get());
    if (line != nullptr && !analysis::IsTableLine(line)) {
      const bool lineLostWords = RemoveTakenWordsBelow(*line);
      removed |= lineLostWords;
      if (line->words.empty() && line->children.empty()) {
        objects[i].reset();
        continue;
      }
      if (recomputeBoxes && lineLostWords && !line->children.empty()) RecomputeBox(*line);
    }
    if (kept != i) objects[kept] = std::move(objects[i]);
    ++kept;
  }
  objects.erase(objects.begin() + static_cast<std::ptrdiff_t>(kept), objects.end());
  return removed;
}

// Removes the taken words below `container` (a block, paragraph or line)
// and the lines and paragraphs they leave empty; true when any word left.
bool RemoveTakenWordsBelow(CTextLine& container) {
  const bool removed = RemoveTakenWords(container);
  return RemoveTakenWordsFromList(container.children, false) || removed;
}

}  // namespace

int CellHasText(const LogicTableCell& cell, const nsPDFData::CLogicTable& table,
                const TextCopies& copies) {
  CopiesPassed passed;
  return CellHasText(cell, table, copies, passed);
}

namespace {

template <typename List>
int CellHasTextIn(const LogicTableCell& cell, const nsPDFData::CLogicTable& table, const List& copies,
                  CopiesPassed& passed) {
  const FloatRect rect = CellRect(table, cell);
  if (rect.width > 0.7f * table.box.width && rect.height > 0.7f * table.box.height) return -1;
  std::size_t& first = passed.ForCellAt(rect.y);
  while (first < copies.size() && TextOf(copies[first])->box.Bottom() < rect.y) ++first;
  for (std::size_t i = first; i < copies.size(); ++i) {
    const FloatRect& box = TextOf(copies[i])->box;
    if (box.Bottom() < rect.y) continue;
    if (box.y > rect.Bottom()) break;
    const FloatRect common = IntersectRects(box, rect);
    if (common.width > box.width * 0.5f && common.height > box.height * 0.5f) return 1;
  }
  return 0;
}

// Closes up the entries left empty at `places` (in any order).
void CloseUpPlaces(nsPDFData::ObjectList& objects, std::vector<std::size_t>& places) {
  if (places.empty()) return;
  std::sort(places.begin(), places.end());
  std::size_t kept = 0;
  std::size_t next = 0;
  for (std::size_t i = 0; i < objects.size(); ++i) {
    if (next < places.size() && places[next] == i) {
      ++next;
      continue;
    }
    if (kept != i) objects[kept] = std::move(objects[i]);
    ++kept;
  }
  objects.erase(objects.begin() + static_cast<std::ptrdiff_t>(kept), objects.end());
}

}  // namespace

int CellHasText(const LogicTableCell& cell, const nsPDFData::CLogicTable& table,
                const TextCopies& copies, CopiesPassed& passed) {
  return CellHasTextIn(cell, table, copies, passed);
}

int CellHasText(const LogicTableCell& cell, const nsPDFData::CLogicTable& table,
                const AreaBlocks& blocks, CopiesPassed& passed) {
  return CellHasTextIn(cell, table, blocks, passed);
}

void FillTableCells(nsPDFData::CLogicTable& table, TableAreaText& text, nsPDFData::CTextPage& page,
                    const TableRegion& region, const std::vector<GraphicGroup*>& shapes,
                    const FillColourGrid& grid) {
  SortTextCopiesByTop(text.blocks);
  AreaBlocks items;
  TextCopies copies;
  CopiesPassed passed;
  CellTextTaker taker;
  const RegionLineReach reach(region);
  for (auto& cell : table.cells) {
    items.clear();
    const FloatRect rect = CellRect(table, *cell);
    taker.Take(rect, text.blocks, items, passed.ForCellAt(rect.y));
    if (!items.empty() && !TakeWholeBlock(*cell, items, page, text.takenPlaces)) {
      copies.clear();
      for (AreaBlock& item : items) {
        CopyOf(item);
        copies.push_back(std::move(item.copy));
      }
      CleanCellItems(copies);
      BuildCellContent(*cell, copies);
    }
    ApplyCellBordersAndFill(rect, *cell, region, reach, shapes, grid);
  }
}

void RemoveTableTextFromPage(TableAreaText& text, nsPDFData::CTextPage& page) {
  text.blocks.clear();
  CloseUpPlaces(page.textObjects, text.takenPlaces);
  text.takenPlaces.clear();
  RemoveTakenWordsFromList(page.textObjects, true);
}
