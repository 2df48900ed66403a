#pragma once
// The text of a table area as the table builders work on it: copies of the
// page's blocks (paragraphs and lines copied, words shared with the page)
// that lie more than half inside the area. The builders rework the copies
// freely; the page's own blocks change only when words are taken into
// cells (table_filling.h).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "model/page_model.h"

using TextCopies = std::vector<std::unique_ptr<nsPDFData::CTextLineCopy>>;

// One block of a table area's text as the table's cells take it: the
// page's own block, read as it is, until a cell changes it or takes only
// part of it; from then on a copy of it (as CollectTextLinesInRect makes).
// A block whose copy would read otherwise than the block itself (one
// holding a table, a line with children, a container with words of its
// own or with children that are no lines) is copied before anything reads
// below its box (ReadAsCopy): collecting reads only the boxes, so that a
// block's tree is first walked when a cell weighs its words, which the
// cell's row asks for ahead (cell_text.h).
struct AreaBlock {
  // What the entry reads: the page's block while there is no copy, else
  // the copy; null once a cell took it.
  nsPDFData::CTextLine* text = nullptr;
  std::unique_ptr<nsPDFData::CTextLineCopy> copy;
  // The block's place among the page's text objects (a page holds far
  // fewer than 2^32).
  std::uint32_t pageIndex = 0;
  // The top of what the entry reads, kept in the list itself (and set
  // anew wherever a cell changes that box): sorting the area's blocks by
  // top then reads the list alone, not each block again.
  float top = 0;
};
using AreaBlocks = std::vector<AreaBlock>;

// The text an entry of either list stands for; null once it is gone.
inline const nsPDFData::CTextLine* TextOf(const std::unique_ptr<nsPDFData::CTextLineCopy>& copy) {
  return copy.get();
}
inline const nsPDFData::CTextLine* TextOf(const AreaBlock& entry) { return entry.text; }

// The top of an entry of either list that is not gone.
inline float TopOf(const std::unique_ptr<nsPDFData::CTextLineCopy>& copy) { return copy->box.y; }
inline float TopOf(const AreaBlock& entry) { return entry.top; }

// The entry's copy, made from the page's block first if there is none yet.
nsPDFData::CTextLineCopy& CopyOf(std::unique_ptr<nsPDFData::CTextLineCopy>& copy);
nsPDFData::CTextLineCopy& CopyOf(AreaBlock& entry);

// Makes the entry read below its box what its copy would: an area block
// still reading a page block whose copy would read otherwise gets its copy.
// A copy already reads as one.
inline void ReadAsCopy(std::unique_ptr<nsPDFData::CTextLineCopy>&) {}
void ReadAsCopy(AreaBlock& entry);

// Appends a copy of each of the page's text objects whose box lies more
// than half inside the rectangle (by width and by height), in page order.
void CollectTextLinesInRect(const nsPDFData::CTextPage& page, const FloatRect& rectangle,
                            TextCopies& copies);

// CollectTextLinesInRect's choice of blocks, as AreaBlocks reading the
// page's blocks (none is read below its box).
void CollectAreaBlocks(nsPDFData::CTextPage& page, const FloatRect& rectangle, AreaBlocks& blocks);

// A copy line with the source's kind and the values its copy takes over
// (box, first order, spacer flag, needs scaling, reserved value), but
// none of its words or children: the start of a line or paragraph that
// takes only some of them, without copying the rest first.
std::unique_ptr<nsPDFData::CTextLineCopy> EmptyCopyOf(const nsPDFData::CTextLine& source);

// Stable sort by top.
void SortTextCopiesByTop(TextCopies& copies);
void SortTextCopiesByTop(AreaBlocks& blocks);
