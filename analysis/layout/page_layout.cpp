#include "analysis/layout/page_layout.h"

#include <utility>
#include <vector>

#include "analysis/layout/block_overlap.h"
#include "analysis/layout/column_gaps.h"
#include "analysis/layout/column_grouping.h"
#include "analysis/layout/font_size_runs.h"
#include "analysis/layout/layout_model.h"
#include "analysis/layout/line_merge.h"
#include "analysis/layout/line_overlap.h"
#include "model/table_region.h"

using analysis::AsLine;
using analysis::ChildLine;
using analysis::EraseChild;
using analysis::IsTableLine;
using analysis::NewContainer;
using nsPDFData::CLogicTable;
using nsPDFData::CTextLine;
using nsPDFData::CTextPage;

namespace {

// A page without text gets only its tables, as blocks. True when that was
// all there was to do.
bool LayoutTablesOnly(CTextPage& page, bool uniformFonts = false) {
  if (!page.textObjects.empty()) return false;
  if (!page.tableRegions.empty()) WrapTablesAsBlocks(page, uniformFonts);
  return true;
}

// The passes every layout runs on the bands of the page; the blocks whose
// boxes they leave settled go into `settled` when given.
void MergeBandsAndLines(CTextPage& page, SettledBlocks* settled = nullptr) {
  MergeVerticallyOverlappingBlocks(page);
  for (auto& object : page.textObjects) {
    if (CTextLine* block = AsLine(object.get())) MergeHorizontallyOverlappingLines(*block);
  }
  ResolveOverlappingLines(page, settled);
}

// The bands merged, then the bands whose column gaps line up.
void MergeBandsAndMatchingGaps(CTextPage& page) {
  // Every block is recomputed at the end of the line pass.
  SettledBlocks settled = SettledBlocks::EveryBlock();
  MergeBandsAndLines(page, &settled);
  MergeBlocksWithMatchingGaps(page, std::move(settled));
}

void InsertChild(CTextLine& parent, std::size_t index, std::unique_ptr<CTextLine> child) {
  parent.children.insert(parent.children.begin() + static_cast<std::ptrdiff_t>(index), std::move(child));
}

// The finishing walk of the text layout over one paragraph. In the block's
// first paragraph table lines stay; in later ones they float.
void FinishTextParagraph(CTextPage& page, CTextLine& paragraph, bool firstOfBlock) {
  analysis::SortChildrenByTop(paragraph);
  std::size_t index = 0;
  while (index < paragraph.children.size()) {
    CTextLine* line = ChildLine(paragraph, index);
    if (line != nullptr && IsTableLine(line)) {
      if (firstOfBlock) {
        ++index;
      } else {
        analysis::AppendFloatingLine(page, analysis::TakeChildLine(paragraph, index));
      }
    } else if (line != nullptr && line->words.empty() && line->children.empty()) {
      EraseChild(paragraph, index);
    } else {
      ++index;
    }
  }
}

void FinishTextLayout(CTextPage& page) {
  std::size_t blockIndex = 0;
  while (blockIndex < page.textObjects.size()) {
    CTextLine* block = AsLine(page.textObjects[blockIndex].get());
    if (block == nullptr) {
      ++blockIndex;
      continue;
    }
    analysis::SortChildrenByLeft(*block);
    // Which paragraph is the first is settled before empty ones go.
    for (std::size_t index = 0; index < block->children.size(); ++index) {
      if (CTextLine* paragraph = ChildLine(*block, index)) {
        FinishTextParagraph(page, *paragraph, index == 0);
      }
    }
    erase_if(block->children, [](const std::unique_ptr<nsPDFData::CTextBase>& object) {
      const CTextLine* paragraph = AsLine(object.get());
      return paragraph != nullptr && paragraph->children.empty();
    });
    if (block->children.empty()) {
      page.textObjects.erase(page.textObjects.begin() + static_cast<std::ptrdiff_t>(blockIndex));
    } else {
      ++blockIndex;
    }
  }
}

// Moves the lines of `paragraph` from `first` on into a new paragraph.
std::unique_ptr<CTextLine> SplitOffLines(CTextLine& paragraph, std::size_t first) {
  auto rest = NewContainer(nsPDFData::kKindParagraph, paragraph.box);
  for (std::size_t index = first; index < paragraph.children.size(); ++index) {
    rest->children.push_back(std::move(paragraph.children[index]));
  }
  paragraph.children.resize(first);
  return rest;
}

std::size_t FindTableLine(const CTextLine& paragraph, std::size_t from) {
  for (std::size_t index = from; index < paragraph.children.size(); ++index) {
    if (IsTableLine(paragraph.children[index].get())) return index;
  }
  return paragraph.children.size();
}

// Splits the tables out of the paragraph at `index` and of the paragraphs
// split off it; returns the position of the last paragraph it inserted
// (`index` when none). New paragraphs go right after the last one inserted,
// so that the lines keep their vertical order.
std::size_t SplitTablesOutOfParagraph(CTextLine& block, std::size_t index) {
  std::size_t lastInserted = index;
  CTextLine* paragraph = ChildLine(block, index);
  // A paragraph of one line, as most are, has nothing to split.
  if (paragraph->children.size() < 2) return lastInserted;
  analysis::SortChildrenByTop(*paragraph);
  while (true) {
    const std::size_t table = FindTableLine(*paragraph, 0);
    if (table == paragraph->children.size() || paragraph->children.size() == 1) break;
    std::size_t restStart = 1;  // the table is the first line: it stays
    if (table > 0) {
      auto alone = NewContainer(nsPDFData::kKindParagraph, paragraph->children[table]->box);
      alone->children.push_back(std::move(paragraph->children[table]));
      EraseChild(*paragraph, table);
      RecomputeBox(*alone);
      InsertChild(block, ++lastInserted, std::move(alone));
      if (table == paragraph->children.size()) {
        RecomputeBox(*paragraph);
        break;
      }
      restStart = table;
    }
    auto rest = SplitOffLines(*paragraph, restStart);
    RecomputeBox(*paragraph);
    RecomputeBox(*rest);
    CTextLine* next = rest.get();
    InsertChild(block, ++lastInserted, std::move(rest));
    paragraph = next;
  }
  return lastInserted;
}

// A floating block whose block is a table gets a paragraph holding it.
void WrapFloatingTables(CTextPage& page) {
  for (auto& floating : page.floatingBlocks) {
    if (!floating || !IsTableLine(floating->block.get())) continue;
    auto paragraph = NewContainer(nsPDFData::kKindParagraph, floating->block->box);
    paragraph->children.push_back(std::move(floating->block));
    floating->block = std::move(paragraph);
  }
}

void FinishSpreadsheetLayout(CTextPage& page) {
  analysis::SortTextObjectsByTop(page);
  for (auto& object : page.textObjects) {
    if (CTextLine* block = AsLine(object.get())) SplitTablesOutOfBlock(*block);
  }
  WrapFloatingTables(page);
}

}  // namespace

void WrapTablesAsBlocks(CTextPage& page, bool uniformFonts) {
  for (TableRegion* region : page.tableRegions) {
    if (region == nullptr || !region->table) continue;
    std::unique_ptr<CLogicTable> table = std::move(region->table);
    if (uniformFonts) UniformTableFontSize(*table);
    table->firstOrder = kWrappedTableOrder;
    const FloatRect box = table->box;
    auto paragraph = NewContainer(nsPDFData::kKindParagraph, box);
    paragraph->firstOrder = kWrappedTableOrder;
    paragraph->children.push_back(std::move(table));
    auto block = NewContainer(nsPDFData::kKindBlock, box);
    block->firstOrder = kWrappedTableOrder;
    block->children.push_back(std::move(paragraph));
    page.textObjects.push_back(std::move(block));
  }
  page.tableRegions.clear();
}

void SplitTablesOutOfBlock(CTextLine& block) {
  analysis::SortChildrenByLeft(block);
  std::size_t index = 0;
  while (index < block.children.size()) {
    if (ChildLine(block, index) == nullptr) {
      ++index;
      continue;
    }
    index = SplitTablesOutOfParagraph(block, index) + 1;
  }
}

void LayoutPageForText(CTextPage& page) {
  if (LayoutTablesOnly(page)) return;
  ResolveOverlappingBlocks(page);
  WrapTablesAsBlocks(page, false);
  MergeBandsAndLines(page);
  GroupBlocksByColumns(page);
  analysis::SortTextObjectsByTop(page);
  FinishTextLayout(page);
}

void LayoutPageForSpreadsheet(CTextPage& page) {
  if (LayoutTablesOnly(page)) return;
  ResolveOverlappingBlocks(page);
  WrapTablesAsBlocks(page, false);
  MergeBandsAndMatchingGaps(page);
  FinishSpreadsheetLayout(page);
}

void LayoutOcrPageForSpreadsheet(CTextPage& page) {
  if (LayoutTablesOnly(page)) return;
  WrapTablesAsBlocks(page, false);
  MergeBandsAndMatchingGaps(page);
  FinishSpreadsheetLayout(page);
  analysis::SortTextObjectsByTop(page);
  ApplyFontSizeRuns(page);
}

void LayoutOcrPageForText(CTextPage& page) {
  if (LayoutTablesOnly(page, true)) return;
  ResolveOverlappingBlocks(page);
  WrapTablesAsBlocks(page, true);
  MergeBandsAndLines(page);
  GroupBlocksByColumns(page);
  analysis::SortTextObjectsByTop(page);
  ApplyFontSizeRuns(page);
}
