#include "analysis/ruled_tables/fill_colour_grid.h"

#include <algorithm>

#include "model/geometry.h"

namespace {

// A value truncated toward zero, held within +-1e15; not-a-number gives 0.
long long TruncatedValue(float value) {
  if (!(value == value)) return 0;
  return static_cast<long long>(std::clamp(static_cast<double>(value), -1e15, 1e15));
}

long long Clamped(long long value, long long limit) { return std::clamp(value, 0LL, limit); }

long long PageUnits(float size) {
  if (!(size > 0)) return 0;
  if (!(size < 1e9f)) return 1000000000;
  return static_cast<long long>(size) + 1;
}

}  // namespace

FillColourGrid::FillColourGrid(std::vector<GraphicGroup*>& shapes, float pageWidth,
                               float pageHeight) {
  if (shapes.empty()) return;
  const long long pageColumns = PageUnits(pageWidth);
  const long long pageRows = PageUnits(pageHeight);
  std::stable_sort(shapes.begin(), shapes.end(), [](const GraphicGroup* a, const GraphicGroup* b) {
    return a->drawingNumber < b->drawingNumber;
  });
  // Each shape's squares: x0 = x clamped to the page, the width cut at the
  // page's right side (likewise y), so that a shape left of the page keeps
  // its true right edge.
  struct Span {
    long long x0, y0, x1, y1;
  };
  std::vector<Span> spans;
  spans.reserve(shapes.size());
  long long left = pageColumns, top = pageRows, right = 0, bottom = 0;
  for (const GraphicGroup* shape : shapes) {
    const FloatRect& box = shape->box;
    const long long x = TruncatedValue(box.x);
    const long long y = TruncatedValue(box.y);
    Span span{Clamped(x, pageColumns), Clamped(y, pageRows),
              Clamped(x + TruncatedValue(box.width), pageColumns),
              Clamped(y + TruncatedValue(box.height), pageRows)};
    spans.push_back(span);
    if (span.x1 <= span.x0 || span.y1 <= span.y0) continue;
    left = std::min(left, span.x0);
    top = std::min(top, span.y0);
    right = std::max(right, span.x1);
    bottom = std::max(bottom, span.y1);
  }
  if (right > left && bottom > top) {
    const long long columns = right - left;
    const long long rows = bottom - top;
    if (columns <= static_cast<long long>(kMaxCells) / rows) {
      originX_ = left;
      originY_ = top;
      columns_ = columns;
      rows_ = rows;
      cells_.assign(static_cast<std::size_t>(columns * rows), 0);
      // Painted from the last drawn shape back to the first, each square
      // once: the shape drawn last keeps the square. `nextFree` skips the
      // squares already painted within a row.
      std::vector<uint32_t> nextFree(cells_.size() + static_cast<std::size_t>(rows));
      for (long long row = 0; row < rows; ++row) {
        for (long long column = 0; column <= columns; ++column)
          nextFree[static_cast<std::size_t>(row * (columns + 1) + column)] =
              static_cast<uint32_t>(column);
      }
      std::vector<uint32_t> indexes(shapes.size());
      for (std::size_t i = 0; i < shapes.size(); ++i) indexes[i] = ColourIndex(*shapes[i]);
      for (std::size_t i = spans.size(); i-- > 0;) {
        const Span& s = spans[i];
        if (s.x1 > s.x0 && s.y1 > s.y0) Paint(s.x0, s.y0, s.x1, s.y1, indexes[i], nextFree);
      }
    }
  }
  std::stable_sort(shapes.begin(), shapes.end(), [](const GraphicGroup* a, const GraphicGroup* b) {
    return CompareGroupsByTop(*a, *b);
  });
}

uint32_t FillColourGrid::ColourIndex(const GraphicGroup& shape) {
  const RgbaColour colour{shape.fillColour.red, shape.fillColour.green, shape.fillColour.blue,
                          shape.fillAlpha};
  const auto [entry, added] = indexOfColour_.try_emplace(
      ColourKey{colour.red, colour.green, colour.blue, colour.alpha},
      static_cast<uint32_t>(colours_.size() + 1));
  if (added) colours_.push_back(colour);
  return entry->second;
}

void FillColourGrid::Paint(long long x0, long long y0, long long x1, long long y1, uint32_t index,
                           std::vector<uint32_t>& nextFree) {
  const long long stride = columns_ + 1;
  for (long long y = y0; y < y1; ++y) {
    const long long row = y - originY_;
    uint32_t* next = &nextFree[static_cast<std::size_t>(row * stride)];
    // The first free square at or after `column`, shortening the chain.
    auto find = [next](uint32_t column) {
      uint32_t root = column;
      while (next[root] != root) root = next[root];
      while (next[column] != root) {
        const uint32_t after = next[column];
        next[column] = root;
        column = after;
      }
      return root;
    };
    const auto end = static_cast<uint32_t>(x1 - originX_);
    for (uint32_t column = find(static_cast<uint32_t>(x0 - originX_)); column < end;
         column = find(column)) {
      cells_[static_cast<std::size_t>(row * columns_ + column)] = index;
      next[column] = column + 1;
    }
  }
}

uint32_t FillColourGrid::IndexAt(long long x, long long y) const {
  const long long column = x - originX_;
  const long long row = y - originY_;
  if (column < 0 || row < 0 || column >= columns_ || row >= rows_) return 0;
  return cells_[static_cast<std::size_t>(row * columns_ + column)];
}
