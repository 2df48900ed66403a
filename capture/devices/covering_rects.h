#pragma once
// CoveringRectList: the boxes (integer points) of what the capture render
// has painted so far on the current page. A near-white fill counts as
// visible only when it overlaps one of them.
//
// Boxes are bucketed on a coarse grid, so that a page with many fills is
// checked in time proportional to the boxes near each fill, not to all of
// them.
#include <cstdint>
#include <unordered_map>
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
  // Forgets every box (the cells' lists may keep their room).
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

  std::vector<IntBox> boxes_;
  std::unordered_map<int64_t, std::vector<int>> cells_;
  std::vector<int> wideBoxes_;  // boxes spanning too many cells to bucket
};

}  // namespace capture
