#include "analysis/grid/dangling_lines.h"

#include <cmath>

#include "analysis/grid/table_grid.h"
#include "model/geometry.h"

namespace {

using GridLines = std::vector<std::unique_ptr<GraphicElement>>;

struct Ends {
  bool start = false;
  bool end = false;
};

// Which ends of h meet a vertical line: one at h's start or end (within 5)
// whose extent reaches h's y (within 5).
Ends HorizontalEnds(const GraphicElement& h, const GridLines& vertical) {
  Ends ends;
  const FloatRect& r = h.rect;
  for (const auto& line : vertical) {
    const FloatRect& v = line->rect;
    if (!(v.y - 5 < r.y && r.y < v.Bottom() + 5)) continue;
    if (std::fabs(v.x - r.x) <= 5) {
      ends.start = true;
    } else if (std::fabs(v.x - r.Right()) <= 5) {
      ends.end = true;
    }
    if (ends.start && ends.end) break;
  }
  return ends;
}

Ends VerticalEnds(const GraphicElement& v, const GridLines& horizontal) {
  Ends ends;
  const FloatRect& r = v.rect;
  for (const auto& line : horizontal) {
    const FloatRect& h = line->rect;
    if (!(h.x - 5 < r.x && r.x < h.Right() + 5)) continue;
    if (std::fabs(h.y - r.y) <= 5) {
      ends.start = true;
    } else if (std::fabs(h.y - r.Bottom()) <= 5) {
      ends.end = true;
    }
    if (ends.start && ends.end) break;
  }
  return ends;
}

// The separator below a horizontal line's free end at x: from the nearest
// covering line at least 5 above the line down to the line itself (or the
// next covering line below). Null when either is missing.
std::unique_ptr<GraphicElement> SeparatorBelow(const GraphicElement& h, float x,
                                               const GridLines& horizontal) {
  const GraphicElement* upper = nullptr;
  const GraphicElement* lower = nullptr;
  const float y = h.rect.y;
  for (const auto& line : horizontal) {
    const FloatRect& c = line->rect;
    const bool covers = c.x - 5 < x && x < c.Right() + 5;
    if ((upper != nullptr && line.get() == &h) || c.y >= y + 5) {
      if (covers) {
        lower = line.get();
        break;
      }
    } else if (covers) {
      if (upper == nullptr || c.y <= y - 5) {
        upper = line.get();
      } else {
        lower = line.get();
        break;
      }
    }
  }
  if (upper == nullptr || lower == nullptr) return nullptr;
  return MakeGridLine(x, upper->rect.y, 1, lower->rect.y - upper->rect.y);
}

// The separator across a vertical line's free end at y: from the nearest
// covering line at least 5 to the left to the nearest one level with the
// line or right of it. Null when either is missing.
std::unique_ptr<GraphicElement> SeparatorAcross(const GraphicElement& v, float y,
                                                const GridLines& vertical) {
  const GraphicElement* left = nullptr;
  const GraphicElement* right = nullptr;
  const float x = v.rect.x;
  for (const auto& line : vertical) {
    if (line.get() == &v) continue;
    const FloatRect& c = line->rect;
    const bool covers = c.y - 5 < y && y < c.Bottom() + 5;
    if (c.x >= x + 5) {
      if (covers) {
        right = line.get();
        break;
      }
    } else if (covers) {
      if (left == nullptr || c.x <= x - 5) {
        left = line.get();
      } else {
        right = line.get();
        break;
      }
    }
  }
  if (left == nullptr || right == nullptr) return nullptr;
  const float from = left->rect.x;
  return MakeGridLine(from, y, right->rect.x - from, 1);
}

// One pass over the lines of one axis: `ends` tells which ends of a line
// meet a line across, `length` how long it is, `separator` closes its free
// end (given whether the start touched), `sortAcross` re-sorts the list the
// separator joins. The pass stops at `stop` (the far border).
template <typename EndsOf, typename LengthOf, typename SeparatorAt, typename SortAcross>
void TrimPass(const TableRegion& region, GridLines& lines, GridLines& across,
              const GraphicElement* stop, EndsOf ends, LengthOf length, SeparatorAt separator,
              SortAcross sortAcross) {
  std::size_t i = 0;
  while (i < lines.size()) {
    GraphicElement& line = *lines[i];
    if (&line == stop) break;
    const Ends touched = ends(line);
    if (touched.start && touched.end) {
      ++i;
      continue;
    }
    const bool oneEnd = touched.start || touched.end;
    if (!IsRegionBorder(region, &line) && (!oneEnd || length(line) < 12)) {
      lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    if (oneEnd) {
      if (auto added = separator(line, touched.start)) {
        across.push_back(std::move(added));
        sortAcross();
      }
    }
    ++i;
  }
}

void TrimHorizontalLines(TableRegion& region) {
  GridLines& horizontal = region.horizontalGridLines;
  GridLines& vertical = region.verticalGridLines;
  TrimPass(
      region, horizontal, vertical, region.bottomBorder,
      [&](const GraphicElement& h) { return HorizontalEnds(h, vertical); },
      [](const GraphicElement& h) { return h.rect.width; },
      [&](const GraphicElement& h, bool startTouched) {
        return SeparatorBelow(h, startTouched ? h.rect.Right() : h.rect.x, horizontal);
      },
      [&] { SortVerticalGridLines(region); });
}

void TrimVerticalLines(TableRegion& region) {
  GridLines& horizontal = region.horizontalGridLines;
  GridLines& vertical = region.verticalGridLines;
  TrimPass(
      region, vertical, horizontal, region.rightBorder,
      [&](const GraphicElement& v) { return VerticalEnds(v, horizontal); },
      [](const GraphicElement& v) { return v.rect.height; },
      [&](const GraphicElement& v, bool startTouched) {
        return SeparatorAcross(v, startTouched ? v.rect.Bottom() : v.rect.y, vertical);
      },
      [&] { SortHorizontalGridLines(region); });
}

}  // namespace

void TrimDanglingLines(TableRegion& region) {
  SortHorizontalGridLines(region);
  SortVerticalGridLines(region);
  TrimHorizontalLines(region);
  TrimVerticalLines(region);
  SortHorizontalGridLines(region);
  SortVerticalGridLines(region);
}
