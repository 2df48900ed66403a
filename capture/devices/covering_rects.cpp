#include "capture/devices/covering_rects.h"

#include <algorithm>

namespace capture {
namespace {

constexpr int64_t kCellSize = 64;         // points
constexpr int64_t kMaxCellsPerBox = 256;  // larger boxes are checked one by one
// A letter page spans 130 cells: the table starts with room for twice as
// many, and is kept over a page when it has at most kMaxKeptSlots slots.
constexpr size_t kFirstSlots = 512;
constexpr size_t kMaxKeptSlots = 4096;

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

std::size_t CoveringRectList::SlotOf(int64_t key) const {
  const std::size_t mask = cells_.size() - 1;
  // Fibonacci hashing: the cells of a row differ in the high half of the
  // key, those of a column in the low half, and both spread over the slots.
  const uint64_t spread = static_cast<uint64_t>(key) * 0x9E3779B97F4A7C15u;
  std::size_t slot = static_cast<std::size_t>(spread >> 32) & mask;
  while (cells_[slot].newest >= 0 && cells_[slot].key != key) slot = (slot + 1) & mask;
  return slot;
}

void CoveringRectList::GrowCells() {
  std::vector<Cell> old(cells_.empty() ? kFirstSlots : 2 * cells_.size(), Cell{0, -1});
  old.swap(cells_);
  taken_.clear();
  for (const Cell& cell : old) {
    if (cell.newest < 0) continue;
    const std::size_t slot = SlotOf(cell.key);
    cells_[slot] = cell;
    taken_.push_back(slot);
  }
}

void CoveringRectList::ListInCell(int64_t key, int box) {
  if (2 * (taken_.size() + 1) > cells_.size()) GrowCells();
  const std::size_t slot = SlotOf(key);
  Cell& cell = cells_[slot];
  if (cell.newest < 0) {
    cell.key = key;
    taken_.push_back(slot);
  }
  entries_.push_back({box, cell.newest});
  cell.newest = static_cast<int>(entries_.size() - 1);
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
    for (int64_t cx = cells.cx0; cx <= cells.cx1; ++cx) ListInCell(CellKey(cx, cy), id);
}

bool CoveringRectList::CoveringRectsOverlap(int x0, int y0, int x1, int y1) const {
  const IntBox query = Normalised(x0, y0, x1, y1);
  const CellRange cells = CellsOf(query);
  if (cells.Count() > kMaxCellsPerBox)
    return std::any_of(boxes_.begin(), boxes_.end(),
                       [&](const IntBox& box) { return Intersect(box, query); });
  for (int id : wideBoxes_)
    if (Intersect(boxes_[id], query)) return true;
  if (taken_.empty()) return false;
  for (int64_t cy = cells.cy0; cy <= cells.cy1; ++cy) {
    for (int64_t cx = cells.cx0; cx <= cells.cx1; ++cx) {
      for (int entry = cells_[SlotOf(CellKey(cx, cy))].newest; entry >= 0;
           entry = entries_[entry].previous)
        if (Intersect(boxes_[entries_[entry].box], query)) return true;
    }
  }
  return false;
}

void CoveringRectList::Clear() {
  boxes_.clear();
  wideBoxes_.clear();
  entries_.clear();
  // The next page mostly fills the same number of cells: the table is kept
  // and only its taken slots freed, unless it grew larger than pages
  // usually need.
  if (cells_.size() > kMaxKeptSlots) {
    cells_.clear();
    cells_.shrink_to_fit();
  } else {
    for (std::size_t slot : taken_) cells_[slot].newest = -1;
  }
  taken_.clear();
}

}  // namespace capture
