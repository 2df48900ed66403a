#pragma once
// CoveringRectList: the boxes (integer points) of what the capture render
// has painted so far on the current page. A near-white fill counts as
// visible only when it overlaps one of them.
//
// Boxes are bucketed on a coarse grid, so that a page with many fills is
// checked in time proportional to the boxes near each fill, not to all of
// them. The cells live in one flat open-addressed table and their lists are
// chains through one array of entries, so that adding, checking and
// clearing (once a page) touch a few dense arrays rather than a node and a
// list per cell.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace capture {

struct IntBox {
  int x0 = 0;
  int y0 = 0;
  int x1 = 0;
  int y1 = 0;
};

class CoveringRectList {
 public:
  // Appends a box; its corners may come in either order.
  void AddCoveringRect(int x0, int y0, int x1, int y1);
  // True when some listed box and the given one (corners in either order)
  // intersect with a width above 0 and a height above 0.
  bool CoveringRectsOverlap(int x0, int y0, int x1, int y1) const;
  // Forgets every box (the cell table may keep its room).
  void Clear();

  // The boxes in the order added, each with x0 <= x1 and y0 <= y1.
  const std::vector<IntBox>& boxes() const { return boxes_; }

 private:
  struct CellRange {
    int64_t cx0, cy0, cx1, cy1;
    int64_t Count() const { return (cx1 - cx0 + 1) * (cy1 - cy0 + 1); }
  };
  static CellRange CellsOf(const IntBox& box);
  static int64_t CellKey(int64_t cx, int64_t cy);

  // A box listed in a cell, and the entry listed in the same cell before
  // it (-1 for the cell's first).
  struct Entry {
    int box;
    int previous;
  };
  // A cell of the table: its key and its newest entry (-1 for a free slot).
  struct Cell {
    int64_t key;
    int newest;
  };

  // The slot of the cell with the key: its own, or the free one it takes.
  std::size_t SlotOf(int64_t key) const;
  // Lists the box in the cell with the key, taking a slot for the cell when
  // it has none.
  void ListInCell(int64_t key, int box);
  // Makes the table twice as large, each cell in its new slot.
  void GrowCells();

  std::vector<IntBox> boxes_;
  std::vector<Entry> entries_;
  std::vector<Cell> cells_;        // a power of two of slots, at most half taken
  std::vector<std::size_t> taken_;  // the slots taken, to free them again
  std::vector<int> wideBoxes_;      // boxes spanning too many cells to bucket
};

}  // namespace capture
