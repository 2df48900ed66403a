#include "capture/devices/covering_rects.h"

#include <algorithm>

namespace capture {
namespace {

constexpr int64_t kCellSize = 64;         // points
constexpr int64_t kMaxCellsPerBox = 256;  // larger boxes are checked one by one
// A letter page spans 130 cells; a list is kept over a page when it holds
// at most this many.
constexpr size_t kMaxKeptCells = 2048;

IntBox Normalised(int x0, int y0, int x1, int y1) {
  return {std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1)};
}

int64_t FloorDiv(int64_t value, int64_t divisor) {
  const int64_t quotient = value / divisor;
  return (value % divisor != 0 && value < 0) ? quotient - 1 : quotient;
}

bool Intersect(const IntBox& a, const IntBox& b) {
  const int64_t width = int64_t{std::min(a.x1, b.x1)} - std::max(a.x0, b.x0);
  const int64_t height = int64_t{std::min(a.y1, b.y1)} - std::max(a.y0, b.y0);
  return width > 0 && height > 0;
}

}  // namespace

CoveringRectList::CellRange CoveringRectList::CellsOf(const IntBox& box) {
  return {FloorDiv(box.x0, kCellSize), FloorDiv(box.y0, kCellSize), FloorDiv(box.x1, kCellSize),
          FloorDiv(box.y1, kCellSize)};
}

int64_t CoveringRectList::CellKey(int64_t cx, int64_t cy) {
  // Cell indexes fit in 27 bits: ints divided by 64.
  return (cx << 32) ^ (cy & 0xFFFFFFFF);
}

void CoveringRectList::AddCoveringRect(int x0, int y0, int x1, int y1) {
  const IntBox box = Normalised(x0, y0, x1, y1);
  const int id = static_cast<int>(boxes_.size());
  boxes_.push_back(box);
  const CellRange cells = CellsOf(box);
  if (cells.Count() > kMaxCellsPerBox) {
    wideBoxes_.push_back(id);
    return;
  }
  for (int64_t cy = cells.cy0; cy <= cells.cy1; ++cy)
    for (int64_t cx = cells.cx0; cx <= cells.cx1; ++cx) cells_[CellKey(cx, cy)].push_back(id);
}

bool CoveringRectList::CoveringRectsOverlap(int x0, int y0, int x1, int y1) const {
  const IntBox query = Normalised(x0, y0, x1, y1);
  const CellRange cells = CellsOf(query);
  if (cells.Count() > kMaxCellsPerBox)
    return std::any_of(boxes_.begin(), boxes_.end(),
                       [&](const IntBox& box) { return Intersect(box, query); });
  for (int id : wideBoxes_)
    if (Intersect(boxes_[id], query)) return true;
  for (int64_t cy = cells.cy0; cy <= cells.cy1; ++cy) {
    for (int64_t cx = cells.cx0; cx <= cells.cx1; ++cx) {
      const auto found = cells_.find(CellKey(cx, cy));
      if (found == cells_.end()) continue;
      for (int id : found->second)
        if (Intersect(boxes_[id], query)) return true;
    }
  }
  return false;
}

void CoveringRectList::Clear() {
  boxes_.clear();
  wideBoxes_.clear();
  // The next page mostly fills the same cells: their lists are emptied and
  // kept rather than freed and made again, unless there are more of them
  // than pages usually fill.
  if (cells_.size() > kMaxKeptCells) {
    cells_.clear();
    return;
  }
  for (auto& [key, ids] : cells_) ids.clear();
}

}  // namespace capture
