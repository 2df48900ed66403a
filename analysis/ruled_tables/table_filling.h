#pragma once
// A built table given its meaning: whether its cells hold text, the area's
// words moved into the cells with borders and fills, and the words that
// went into the table taken off the page.
#include <cstddef>
#include <vector>

#include "analysis/grid/text_copies.h"
#include "analysis/ruled_tables/fill_colour_grid.h"
#include "model/page_model.h"
#include "model/table_region.h"

// Where the text of cells visited one after another starts among copies
// sorted by top: the count of leading copies that end above the cell. The
// count holds while the cells' tops do not rise, and starts again from the
// first copy when a cell lies higher than the one before; without it each
// cell would pass the text of all the rows above it again.
class CopiesPassed {
 public:
  // The count for a cell whose top is `top`, for the caller to move on past
  // the copies that end above that cell.
  std::size_t& ForCellAt(float top) {
    if (!(top >= lastTop_)) passed_ = 0;
    lastTop_ = top;
    return passed_;
  }

 private:
  std::size_t passed_ = 0;
  float lastTop_ = 0;
};

// -1 when the cell covers more than 0.7 of the table's width and of its
// height; otherwise 1 when some text item (of `copies`, sorted by top) has
// more than half of its width and of its height inside the cell, else 0.
int CellHasText(const LogicTableCell& cell, const nsPDFData::CLogicTable& table,
                const TextCopies& copies);
// The same for cells asked one after another about the same copies, or
// about the same blocks of an area.
int CellHasText(const LogicTableCell& cell, const nsPDFData::CLogicTable& table,
                const TextCopies& copies, CopiesPassed& passed);
int CellHasText(const LogicTableCell& cell, const nsPDFData::CLogicTable& table,
                const AreaBlocks& blocks, CopiesPassed& passed);

// The text of a table's area as its cells take it (CollectAreaBlocks), and
// the places among the page's text objects of the blocks that cells took
// whole: those blocks are gone from the page already, and their places
// close up when the rest of the table's text leaves the page.
struct TableAreaText {
  AreaBlocks blocks;
  std::vector<std::size_t> takenPlaces;
};

// For each cell in order: its text (cell_text.h), then its borders and
// fill (cell_borders_fill.h). The area's blocks are sorted by top first;
// what no cell takes stays in them. A cell whose items are page blocks it
// takes whole, each on a line of its own, gets the blocks' words without a
// copy (TakeWholeBlocks); the text of every other cell is made of copies,
// as if every block had been copied first.
void FillTableCells(nsPDFData::CLogicTable& table, TableAreaText& text, nsPDFData::CTextPage& page,
                    const TableRegion& region, const std::vector<GraphicGroup*>& shapes,
                    const FillColourGrid& grid);

// Lets go of the area's blocks and closes up the places of the blocks
// taken whole, then takes out of the area's blocks every word with a
// negative order: a word a cell took (-1, the cell owns it now) is only
// unlinked, a dropped duplicate (-2) is deleted. Lines, paragraphs and
// blocks left empty go, anywhere on the page; a block that lost words gets
// its box recomputed.
void RemoveTableTextFromPage(TableAreaText& text, nsPDFData::CTextPage& page);
