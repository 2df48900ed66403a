/*
 * Builds and marks the lines of one table region against the page's ruling lines.
 * BuildRegionLinesFromPage turns the region's rectangle and the page lines into grid lines.
 * CollectRegionSourceLines records which page lines lie under the region. MarkLineCoveredByTable,
 * through AddCoveredSpan, records on each page line what stretch along its axis a table took, as
 * the used flag or as sorted, merged spans.
 */
#include "analysis/ruled_tables/region_lines.h"

#include <algorithm>

#include "model/geometry.h"

namespace {

bool LiesInside(const FloatRect& r, const FloatRect& l) {
  return r.x <= l.x + 3 && r.y <= l.y + 3 && l.Right() <= r.Right() + 3 &&
         l.Bottom() <= r.Bottom() + 3;
}

void AddHorizontalPieces(TableRegion& region, const RulingLineList& pageHorizontal) {
  const FloatRect& r = region.rect;
  for (const GraphicElement* line : pageHorizontal) {
    const FloatRect& l = line->rect;
    if (NearRegionTopOrBottom(r, l)) continue;
    if (LiesInside(r, l)) {
      region.horizontalGridLines.push_back(MakeGridLine(l.x, l.y, l.width, l.height));
    } else if (r.y - 4 < l.y && l.Bottom() < r.Bottom() + 4) {
      // Starting left of the region, the piece runs from the left side, clamped to the region's
      // width: a line from x 50 to 400 over a region at x 100, 200 wide, gives x 100, width 200.
      if (l.x < r.x && l.Right() > r.x) {
        region.horizontalGridLines.push_back(
            MakeGridLine(r.x, l.y, std::min(l.Right() - r.x, r.width), 1));
      } else if (l.x < r.Right() && r.Right() < l.Right()) {
        const FloatRect& e = line->capturedExtent;
        region.horizontalGridLines.push_back(MakeGridLine(e.x, e.y, r.Right() - l.x, 1));
      }
    }
  }
}

void AddVerticalPieces(TableRegion& region, const RulingLineList& pageVertical) {
  const FloatRect& r = region.rect;
  for (const GraphicElement* line : pageVertical) {
    const FloatRect& l = line->rect;
    if (NearRegionLeftOrRight(r, l)) continue;
    if (LiesInside(r, l)) {
      region.verticalGridLines.push_back(MakeGridLine(l.x, l.y, l.width, l.height));
    } else if (r.x - 4 < l.x && l.Right() < r.Right() + 4) {
      if (l.y < r.y && r.y < l.Bottom()) {
        region.verticalGridLines.push_back(
            MakeGridLine(l.x, r.y, 1, std::min(l.Bottom() - r.y, r.height)));
      } else if (l.y < r.Bottom() && r.Bottom() < l.Bottom()) {
        const FloatRect& e = line->capturedExtent;
        region.verticalGridLines.push_back(MakeGridLine(e.x, e.y, 1, r.Bottom() - l.y));
      }
    }
  }
}

}  // namespace

void BuildRegionLinesFromPage(TableRegion& region, const RulingLineList& pageHorizontal,
                              const RulingLineList& pageVertical) {
  const FloatRect r = region.rect;
  auto left = MakeGridLine(r.x, r.y, 1, r.height);
  auto right = MakeGridLine(r.Right(), r.y, 1, r.height);
  auto top = MakeGridLine(r.x, r.y, r.width, 1);
  auto bottom = MakeGridLine(r.x, r.Bottom(), r.width, 1);
  // The border pointers are taken before the moves and stay valid, since moving a unique_ptr
  // leaves its object in place.
  region.topBorder = top.get();
  region.horizontalGridLines.push_back(std::move(top));
  region.leftBorder = left.get();
  region.verticalGridLines.push_back(std::move(left));
  // The pieces go in between the first and the last borders, so top and left lead their lists and
  // bottom and right close them.
  AddHorizontalPieces(region, pageHorizontal);
  AddVerticalPieces(region, pageVertical);
  region.bottomBorder = bottom.get();
  region.horizontalGridLines.push_back(std::move(bottom));
  region.rightBorder = right.get();
  region.verticalGridLines.push_back(std::move(right));
}

void CollectRegionSourceLines(TableRegion& region, const RulingLineList& pageHorizontal,
                              const RulingLineList& pageVertical) {
  for (GraphicElement* line : pageHorizontal) {
    if (IntersectRectsGrown(line->rect, region.rect, 4).height > 0)
      region.pageHorizontalLines.push_back(line);
  }
  for (GraphicElement* line : pageVertical) {
    if (IntersectRectsGrown(line->rect, region.rect, 4).width > 0)
      region.pageVerticalLines.push_back(line);
  }
}

void MarkLineCoveredByTable(GraphicElement& line, const FloatRect& region) {
  // Joined pieces are marked first, against the same rectangle; the self check keeps a line
  // listing itself from recursing forever.
  for (GraphicElement* piece : line.joinedPieces) {
    if (piece != &line) MarkLineCoveredByTable(*piece, region);
  }
  const FloatRect& extent = line.capturedExtent;
  const float s = line.horizontal ? extent.x : extent.y;
  const float e = line.horizontal ? extent.Right() : extent.Bottom();
  const float r0 = line.horizontal ? region.x : region.y;
  const float r1 = line.horizontal ? region.Right() : region.Bottom();
  // An end counts as outside only 4 or more past the side. With a region from x 100 to 300, a line
  // from 98 to 310 gets span [98, 300], and one from 90 to 320 gets [100, 300].
  const bool startOutside = s <= r0 - 4;
  const bool endOutside = e >= r1 + 4;
  if (!startOutside && !endOutside) {
    line.used = true;
  } else if (!startOutside) {
    if (s < r1) AddCoveredSpan(line, s, r1);
  } else if (!endOutside) {
    if (r0 < e) AddCoveredSpan(line, r0, e);
  } else {
    AddCoveredSpan(line, r0, r1);
  }
}

void AddCoveredSpan(GraphicElement& line, float start, float end) {
  auto& spans = line.coveredSpans;
  auto it = spans.begin();
  while (it != spans.end() && it->end + 4 < start) ++it;
  if (it == spans.end() || it->start > end + 4) {
    spans.insert(it, CoveredSpan{start, end});
    return;
  }
  it->start = std::min(start, it->start);
  it->end = std::max(end, it->end);
  auto next = it + 1;
  // Absorbs the following spans that now lie within 4 of the widened end. Spans [0,10] and [20,30]
  // plus [12,18] give [0,18], then [0,30].
  while (next != spans.end() && next->start < it->end + 4) {
    it->end = std::max(it->end, next->end);
    next = spans.erase(next);
  }
}
