#include "analysis/ruled_tables/unshared_rule_split.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "analysis/grid/table_grid.h"
#include "model/geometry.h"

namespace {

constexpr float kCross = 2;     // how far a line may pass the rule and still end at it
constexpr float kColumnAligned = 2;   // lines this close along x stand in one column
constexpr float kSideSlack = 4; // grid lines this close to a side are that side

// The page's vertical lines inside the region's width and height, but
// those on its sides: a frame around both parts holds no columns.
std::vector<const GraphicElement*> VerticalsInside(const FloatRect& area,
                                                   const RulingLineList& pageVertical) {
  std::vector<const GraphicElement*> inside;
  for (const GraphicElement* line : pageVertical) {
    const FloatRect& r = line->rect;
    if (r.x < area.x + kSideSlack || r.Right() > area.Right() - kSideSlack) continue;
    if (r.Bottom() < area.y - kSideSlack || r.y > area.Bottom() + kSideSlack) continue;
    inside.push_back(line);
  }
  return inside;
}

bool RuleParts(const std::vector<const GraphicElement*>& verticals, float y) {
  std::vector<float> above;
  std::vector<float> below;
  for (const GraphicElement* line : verticals) {
    const FloatRect& r = line->rect;
    if (r.Bottom() <= y + kCross) {
      above.push_back(r.x + r.width / 2);
    } else if (r.y >= y - kCross) {
      below.push_back(r.x + r.width / 2);
    } else {
      return false;  // a line crossing the rule holds both parts together
    }
  }
  if (above.empty() || below.empty()) return false;
  for (const float a : above) {
    for (const float b : below)
      if (std::fabs(a - b) <= kColumnAligned) return false;
  }
  return true;
}

// A region over `area` with borders on its sides and a copy of each grid
// line of `source` lying inside it, away from the sides.
std::unique_ptr<TableRegion> PartOf(const TableRegion& source, const FloatRect& area) {
  auto part = std::make_unique<TableRegion>();
  part->rect = area;
  part->pageNumber = source.pageNumber;
  part->type = source.type;
  part->verticalGridLines.push_back(MakeGridLine(area.x, area.y, 1, area.height));
  part->leftBorder = part->verticalGridLines.back().get();
  part->verticalGridLines.push_back(MakeGridLine(area.Right(), area.y, 1, area.height));
  part->rightBorder = part->verticalGridLines.back().get();
  part->horizontalGridLines.push_back(MakeGridLine(area.x, area.y, area.width, 1));
  part->topBorder = part->horizontalGridLines.back().get();
  part->horizontalGridLines.push_back(MakeGridLine(area.x, area.Bottom(), area.width, 1));
  part->bottomBorder = part->horizontalGridLines.back().get();
  for (const auto& line : source.verticalGridLines) {
    if (IsRegionBorder(source, line.get())) continue;
    const FloatRect& r = line->rect;
    if (std::fabs(r.x - area.x) < kSideSlack || std::fabs(r.Right() - area.Right()) < kSideSlack)
      continue;
    const float top = std::max(r.y, area.y);
    const float bottom = std::min(r.Bottom(), area.Bottom());
    if (bottom - top <= kCross) continue;
    part->verticalGridLines.push_back(MakeGridLine(r.x, top, r.width, bottom - top));
  }
  for (const auto& line : source.horizontalGridLines) {
    if (IsRegionBorder(source, line.get())) continue;
    const FloatRect& r = line->rect;
    if (r.y <= area.y + kSideSlack || r.y >= area.Bottom() - kSideSlack) continue;
    part->horizontalGridLines.push_back(MakeGridLine(r.x, r.y, r.width, r.height));
  }
  SortHorizontalGridLines(*part);
  SortVerticalGridLines(*part);
  return part;
}

}  // namespace

RegionSplit SplitRegionAtUnsharedRule(const TableRegion& region, const RulingLineList& pageVertical) {
  const FloatRect& area = region.rect;
  const std::vector<const GraphicElement*> verticals = VerticalsInside(area, pageVertical);
  for (const auto& line : region.horizontalGridLines) {
    if (IsRegionBorder(region, line.get())) continue;
    const FloatRect& r = line->rect;
    if (r.width < 0.9F * area.width) continue;
    const float y = r.y + r.height / 2;
    if (!RuleParts(verticals, y)) continue;
    RegionSplit split;
    split.above = PartOf(region, FloatRect{area.x, area.y, area.width, r.y - area.y});
    split.below = PartOf(region, FloatRect{area.x, r.y, area.width, area.Bottom() - r.y});
    return split;
  }
  return {};
}
