#include "analysis/ruled_tables/table_filling.h"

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
  erase_if(line.words, [&](CTextWord* word) {
    if (word->order >= 0) return false;
    removed = true;
    if (word->order == kWordDroppedFromCell) delete word;
    return true;
  });
  return removed;
}

// How the walk that takes a table's words off the page treats one object
// of a list: a place a cell emptied already (closed up), an object whose
// words may have been taken, or one whose words no cell took (only the
// lines left empty below it go, and its words are not read).
enum class Walk : unsigned char { kClosePlace, kTakenWords, kEmptyLines };

bool RemoveTakenWordsBelow(CTextLine& container, Walk walk);

// Removes the taken words below each line of `objects` (tables are left
// alone) as `walkOf` (the walk for each index, asked in order) tells, and
// deletes, in list order, the lines left with neither words nor children,
// closing up the list in the same pass; with `recomputeBoxes`, a line that
// lost words and keeps children gets its box recomputed. True when any
// word left.
template <typename WalkOf>
bool RemoveTakenWordsFromList(nsPDFData::ObjectList& objects, bool recomputeBoxes, WalkOf walkOf) {
  bool removed = false;
  const std::size_t count = objects.size();
  std::size_t kept = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const Walk walk = walkOf(i);
    if (walk == Walk::kClosePlace) continue;
    CTextLine* line = AsLine(objects[i].get());
    if (line != nullptr && !analysis::IsTableLine(line)) {
      const bool lineLostWords = RemoveTakenWordsBelow(*line, walk);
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
bool RemoveTakenWordsBelow(CTextLine& container, Walk walk) {
  const bool removed = walk == Walk::kTakenWords && RemoveTakenWords(container);
  return RemoveTakenWordsFromList(container.children, false, [walk](std::size_t) { return walk; }) || removed;
}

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

}  // namespace

int CellHasText(const LogicTableCell& cell, const nsPDFData::CLogicTable& table,
                const TextCopies& copies) {
  CopiesPassed passed;
  return CellHasText(cell, table, copies, passed);
}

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
    if (!items.empty() && !TakeWholeBlocks(*cell, items, page, text.takenPlaces)) {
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
  // Only the words of the area's blocks can have been taken (words leave
  // the page nowhere else, and capture gives none a negative order): the
  // page's other blocks lose only lines already empty, found without
  // reading their words.
  std::vector<Walk> walks(page.textObjects.size(), Walk::kEmptyLines);
  for (const AreaBlock& block : text.blocks) walks[block.pageIndex] = Walk::kTakenWords;
  for (const std::size_t place : text.takenPlaces) walks[place] = Walk::kClosePlace;
  text.blocks.clear();
  text.takenPlaces.clear();
  RemoveTakenWordsFromList(page.textObjects, true, [&walks](std::size_t i) { return walks[i]; });
}
