#pragma once
// The text of one table cell: the area's text items (block copies, see
// text_copies.h) that lie in the cell are taken out of the area's list,
// split at the cell's right side when they run past it, cleaned of
// duplicates and fragments, and laid out as the cell's content: a
// paragraph of visual lines that owns its words. Words taken into a cell
// get order -1; duplicates dropped from a cell get order -2 (the page then
// deletes them, table_filling.h).
#include <cstddef>
#include <memory>
#include <vector>

#include "analysis/grid/text_copies.h"
#include "model/page_model.h"

// Words taken into a cell, and duplicates dropped from one.
inline constexpr int kWordTakenIntoCell = -1;
inline constexpr int kWordDroppedFromCell = -2;

// Moves into `items` the items of `copies` (sorted by top) that lie in the
// cell (more than half of their height and a tenth of their width) and
// have a word whose middle is at or left of the cell's right side; an item
// with words past that side is split and only its left part moves. Items
// of two or more paragraphs are never taken.
void AssignCellText(const FloatRect& cell, TextCopies& copies, TextCopies& items);

// AssignCellText for the cells of a table one after the other, without
// closing up `copies`: an item that left it leaves an empty pointer, which
// later calls pass over, so that filling every cell moves the list's tail
// once (DropTakenCopies) instead of at every item taken. `passed` counts
// the leading copies that are gone or end above the cell; they end above
// any cell whose top is no higher, so a caller keeps it from cell to cell
// while the tops do not rise and sets it to 0 when a cell's top lies
// higher than the last one's.
void TakeCellText(const FloatRect& cell, TextCopies& copies, TextCopies& items, std::size_t& passed);

// TakeCellText for the cells of one table, which come row by row: the
// copies a cell's rows hold (those its scan would test, each with its left
// and right side) are gathered once and kept while the next cell has the
// same top and bottom. A cell then passes over a kept copy lying wholly
// left or right of it (right side at or left of the cell's left, or left
// side at or right of the cell's right), which could not meet the cell by
// the tenth of its width asked; the rest are tested in list order as
// TakeCellText tests them, so the same copies move in the same order. A
// copy whose box is not made of finite numbers with a width of 0 or more
// is never passed over. A copy split at a cell's side keeps a new box, so
// the copies are gathered again for the next cell.
//
// The same for an area's blocks (text_copies.h): a page block is read as
// it is, moves into `items` as it is when taken whole, and is copied
// first when split, or before its words are weighed when its copy would
// read otherwise (ReadAsCopy).
//
// The words the row's cells weigh lie far in memory by then (read last
// when the page was built): once a row's copies are gathered, their lines
// and words are asked for, level by level of their trees for all of them
// at once, ahead of the row's cells. Nothing is changed by asking.
class CellTextTaker {
 public:
  void Take(const FloatRect& cell, TextCopies& copies, TextCopies& items, std::size_t& passed);
  void Take(const FloatRect& cell, AreaBlocks& blocks, AreaBlocks& items, std::size_t& passed);

 private:
  // A kept copy: its sides first, side by side, so that a cell reads the
  // sides of four copies in two pairs of loads.
  struct Candidate {
    float left;   // not a number for a copy never passed over
    float right;
    std::size_t index;
  };

  template <typename List>
  void TakeFrom(const FloatRect& cell, List& copies, List& items, std::size_t& passed);
  template <typename List>
  void Gather(const FloatRect& cell, const List& copies, std::size_t passed);
  // Asks for the lines and words of the kept copies (see above).
  template <typename List>
  void FetchKeptWords(const List& copies);

  // The kept copies in list order, filled up to whole groups of four (a
  // cell weighs four at once); `kept_` of them are copies.
  std::vector<Candidate> band_;
  std::size_t kept_ = 0;
  // The objects of the kept copies' trees while their words are fetched
  // (FetchKeptWords): their paragraphs, then those paragraphs' lines.
  std::vector<const nsPDFData::CTextBase*> paragraphs_;
  std::vector<const nsPDFData::CTextBase*> lines_;
  float top_ = 0;
  float bottom_ = 0;
  bool gathered_ = false;
};
void DropTakenCopies(TextCopies& copies);

// Where the words of an item (of one paragraph) lie against a rectangle's
// right side: whether one has its middle at or left of it, and whether one
// has it right of it. Both false for an item of two or more paragraphs, and
// for a word whose middle (or the side) is not a number.
struct ItemWordSides {
  bool before = false;
  bool past = false;
};
ItemWordSides WordSidesOfItem(const nsPDFData::CTextLine& item, const FloatRect& cell);

// A new block of one paragraph holding, line by line, the leading words of
// the item whose middle is at or left of the cell's right side; they leave
// the item, whose emptied lines (and paragraph) are deleted.
std::unique_ptr<nsPDFData::CTextLineCopy> SplitItemAtCellEdge(const FloatRect& cell,
                                                              nsPDFData::CTextLineCopy& item);

// In reading order, merges items drawn over each other (duplicate words
// dropped), drops an item whose first line's text another one holds, and
// joins side-by-side fragments whose word orders follow on.
void CleanCellItems(TextCopies& items);

// Groups the items into visual lines (by top, then by left) and makes the
// cell's content from them; the content then owns its words, each with
// order -1. The items are consumed.
void BuildCellContent(LogicTableCell& cell, TextCopies& items);

// Every word of the line gets order -1.
void MarkWordsTaken(nsPDFData::CTextLine& line);

// The content BuildCellContent makes of a cell's items when every one is a
// page block (`items` holding them uncopied) of one paragraph whose
// children are all lines of words, the cleaning (CleanCellItems) would
// leave them all, each makes a visual line of its own and the cell has no
// content yet (at most 16 items): a copy of the paragraph of the item on
// top holding, item after item by top, a copy of each line of their
// paragraphs, the lines' words taken (order -1). The words pass from the
// blocks' lines to their copies instead of being shared, and the blocks,
// left without words, are deleted from the page at once: their places
// among the page's text objects are added to `takenPlaces` (those entries
// are left empty). False, with nothing changed, for any other cell.
bool TakeWholeBlocks(LogicTableCell& cell, AreaBlocks& items, nsPDFData::CTextPage& page,
                     std::vector<std::size_t>& takenPlaces);

// Every word of every line of every paragraph of the item gets order -2;
// then the item is deleted.
void DiscardCellItem(std::unique_ptr<nsPDFData::CTextLineCopy> item);
