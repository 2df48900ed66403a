#include "analysis/ruled_tables/fill_colour_grid.h"

#include <algorithm>
#include <functional>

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

// A shape's squares: x0 = x clamped to the page, the width cut at the
// page's right side (likewise y), so that a shape left of the page keeps
// its true right edge; and its colour index.
struct PaintedSpan {
  long long x0, y0, x1, y1;
  uint32_t index;
};

// Adds to `painted` (runs in order of x, none overlapping) the parts of
// [x0, x1) no run covers yet, with colour `index`: the shapes come from
// the last drawn to the first, so a square keeps the first colour it gets.
template <typename Run>
void PaintUncovered(std::vector<Run>& painted, long long x0, long long x1, uint32_t index,
                    std::vector<Run>& added) {
  added.clear();
  long long x = x0;
  for (const Run& run : painted) {
    if (x >= x1 || run.x0 >= x1) break;
    if (run.x1 <= x) continue;
    if (run.x0 > x) added.push_back({x, run.x0, index});
    x = std::max(x, run.x1);
  }
  if (x < x1) added.push_back({x, x1, index});
  if (added.empty()) return;
  const std::size_t middle = painted.size();
  painted.insert(painted.end(), added.begin(), added.end());
  std::inplace_merge(painted.begin(), painted.begin() + static_cast<std::ptrdiff_t>(middle),
                     painted.end(), [](const Run& a, const Run& b) { return a.x0 < b.x0; });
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
  std::vector<PaintedSpan> spans;  // in drawing order, only those that paint a square
  spans.reserve(shapes.size());
  long long left = pageColumns, top = pageRows, right = 0, bottom = 0;
  for (const GraphicGroup* shape : shapes) {
    const FloatRect& box = shape->box;
    const long long x = TruncatedValue(box.x);
    const long long y = TruncatedValue(box.y);
    PaintedSpan span{Clamped(x, pageColumns), Clamped(y, pageRows),
                     Clamped(x + TruncatedValue(box.width), pageColumns),
                     Clamped(y + TruncatedValue(box.height), pageRows), 0};
    if (span.x1 <= span.x0 || span.y1 <= span.y0) continue;
    span.index = ColourIndex(*shape);
    spans.push_back(span);
    left = std::min(left, span.x0);
    top = std::min(top, span.y0);
    right = std::max(right, span.x1);
    bottom = std::max(bottom, span.y1);
  }
  const bool withinCap = right > left && bottom > top &&
                         right - left <= static_cast<long long>(kMaxCells) / (bottom - top);
  if (withinCap) {
    exists_ = true;
    // Bands begin and end where a shape's top or bottom lies; within one,
    // every row is covered by the same shapes.
    std::vector<long long> edges;
    edges.reserve(2 * spans.size());
    for (const PaintedSpan& span : spans) {
      edges.push_back(span.y0);
      edges.push_back(span.y1);
    }
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
    // Shapes by top, to be taken into the band's shapes as the bands pass
    // their tops; the band's shapes are kept from the last drawn to the
    // first.
    std::vector<std::size_t> byTop(spans.size());
    for (std::size_t i = 0; i < spans.size(); ++i) byTop[i] = i;
    std::stable_sort(byTop.begin(), byTop.end(),
                     [&](std::size_t a, std::size_t b) { return spans[a].y0 < spans[b].y0; });
    std::vector<std::size_t> covering;
    std::vector<Run> painted;
    std::vector<Run> added;
    std::size_t nextByTop = 0;
    for (std::size_t e = 0; e + 1 < edges.size(); ++e) {
      const long long y0 = edges[e];
      const long long y1 = edges[e + 1];
      std::erase_if(covering, [&](std::size_t i) { return spans[i].y1 <= y0; });
      for (; nextByTop < byTop.size() && spans[byTop[nextByTop]].y0 <= y0; ++nextByTop) {
        const std::size_t i = byTop[nextByTop];
        covering.insert(std::upper_bound(covering.begin(), covering.end(), i, std::greater<>()), i);
      }
      if (covering.empty()) continue;
      painted.clear();
      for (std::size_t i : covering) PaintUncovered(painted, spans[i].x0, spans[i].x1, spans[i].index, added);
      Band band{y0, y1, runs_.size(), runs_.size()};
      for (const Run& run : painted) {
        // Touching runs of one colour are one run, so that a question over
        // a range finds it in one.
        if (band.endRun > band.firstRun && runs_.back().x1 == run.x0 &&
            runs_.back().index == run.index) {
          runs_.back().x1 = run.x1;
        } else {
          runs_.push_back(run);
          ++band.endRun;
        }
      }
      bands_.push_back(band);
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

const FillColourGrid::Band* FillColourGrid::BandAt(long long y) const {
  const auto after = std::upper_bound(bands_.begin(), bands_.end(), y,
                                      [](long long value, const Band& band) { return value < band.y0; });
  if (after == bands_.begin()) return nullptr;
  const Band& band = *(after - 1);
  return y < band.y1 ? &band : nullptr;
}

const FillColourGrid::Run* FillColourGrid::RunAt(const Band& band, long long x) const {
  const auto first = runs_.begin() + static_cast<std::ptrdiff_t>(band.firstRun);
  const auto end = runs_.begin() + static_cast<std::ptrdiff_t>(band.endRun);
  const auto after =
      std::upper_bound(first, end, x, [](long long value, const Run& run) { return value < run.x0; });
  if (after == first) return nullptr;
  const Run& run = *(after - 1);
  return x < run.x1 ? &run : nullptr;
}

uint32_t FillColourGrid::IndexAt(long long x, long long y) const {
  const Band* band = BandAt(y);
  const Run* run = band ? RunAt(*band, x) : nullptr;
  return run ? run->index : 0;
}

uint32_t FillColourGrid::UniformIndex(long long x0, long long y0, long long x1,
                                      long long y1) const {
  if (x1 <= x0 || y1 <= y0) return 0;
  uint32_t found = 0;
  const Band* band = BandAt(y0);
  if (band == nullptr) return 0;
  const Band* const bandsEnd = bands_.data() + bands_.size();
  for (long long y = y0; y < y1; y = band->y1, ++band) {
    // The bands must follow one another without a gap of unpainted rows.
    if (band == bandsEnd || band->y0 > y) return 0;
    const Run* run = RunAt(*band, x0);
    if (run == nullptr || run->x1 < x1 || (found != 0 && run->index != found)) return 0;
    found = run->index;
  }
  return found;
}
