#include "analysis/ruled_tables/ruling_line_clusters.h"

#include <algorithm>
#include <cmath>

#include "analysis/grid/table_grid.h"
#include "model/geometry.h"

namespace {

using GridLines = std::vector<std::unique_ptr<GraphicElement>>;

// Cuts a list sorted along one axis into runs of lines that overlap the
// run's box or lie less than 4 from it along that axis, each run compared
// only with the latest one. `finish` gets every closed run.
template <typename Finish>
void CutIntoRuns(const RulingLineList& lines, bool alongY, Finish finish) {
  RulingLineList run;
  FloatRect box;
  for (GraphicElement* line : lines) {
    if (!run.empty()) {
      const FloatRect near = IntersectRectsGrown(box, line->rect, 4);
      if ((alongY ? near.height : near.width) > 0) {
        run.push_back(line);
        box = UnionRects(box, line->rect);
        continue;
      }
      finish(run, box);
      run.clear();
    }
    run.push_back(line);
    box = line->rect;
  }
  if (!run.empty()) finish(run, box);
}

void SortByX(RulingLineList& lines) { SortLinesByX(lines); }
void SortByY(RulingLineList& lines) { SortLinesByY(lines); }

void SortGridLines(GridLines& lines, bool byY) {
  std::stable_sort(lines.begin(), lines.end(), [byY](const auto& a, const auto& b) {
    return byY ? CompareLinesByY(*a, *b) : CompareLinesByX(*a, *b);
  });
}

void EraseLine(GridLines& lines, const GraphicElement* line) {
  std::erase_if(lines, [line](const auto& held) { return held.get() == line; });
}

// Whether a grid line of the region runs across the inside of the box from
// one side to the other: the box is the frame of a small table drawn
// inside a cell, not a framed note.
bool RuledInside(const TableRegion& region, const FloatRect& box) {
  const auto across = [](const FloatRect& r, float from, float to) {
    return r.x <= from + 5 && r.Right() >= to - 5;
  };
  for (const auto& line : region.horizontalGridLines) {
    const FloatRect& r = line->rect;
    if (r.y > box.y + 4 && r.y < box.Bottom() - 4 && across(r, box.x, box.Right())) return true;
  }
  for (const auto& line : region.verticalGridLines) {
    const FloatRect& r = line->rect;
    if (r.x > box.x + 4 && r.x < box.Right() - 4 && r.y <= box.y + 5 && r.Bottom() >= box.Bottom() - 5)
      return true;
  }
  return false;
}

// Step 7 of making a region: boxes drawn as four separate lines inside the
// area (a framed note, a form field) are not part of the grid, unless lines
// rule the box's inside into a table of its own. A box whose
// bottom is the area's bottom border keeps its lines: the border bounds
// the whole table.
void RemoveInnerBoxes(TableRegion& region) {
  GridLines& rows = region.horizontalGridLines;
  GridLines& columns = region.verticalGridLines;
  std::size_t k = 0;
  while (k < rows.size()) {
    const GraphicElement* top = rows[k].get();
    if (IsRegionBorder(region, top)) {
      ++k;
      continue;
    }
    const FloatRect& kr = top->rect;
    const GraphicElement* left = nullptr;
    const GraphicElement* right = nullptr;
    for (const auto& column : columns) {
      if (IsRegionBorder(region, column.get())) continue;
      const FloatRect& v = column->rect;
      if (v.x < kr.x - 5) continue;
      if (v.Right() > kr.Right() + 5) break;
      if (std::fabs(v.x - kr.x) < 5 && std::fabs(v.y - kr.y) < 5) {
        if (left == nullptr) left = column.get();
      } else if (std::fabs(v.Right() - kr.Right()) < 5 && std::fabs(v.y - kr.y) < 5) {
        if (right == nullptr) right = column.get();
      }
      if (left != nullptr && right != nullptr) break;
    }
    const GraphicElement* bottom = nullptr;
    if (left != nullptr && right != nullptr &&
        std::fabs(left->rect.Bottom() - right->rect.Bottom()) <= 5) {
      const float leftBottom = left->rect.Bottom();
      const float rightBottom = right->rect.Bottom();
      for (std::size_t s = k; s < rows.size(); ++s) {
        const float y = rows[s]->rect.y;
        if (y > leftBottom + 5 || y > rightBottom + 5) break;
        if (std::fabs(y - leftBottom) < 5) {
          bottom = rows[s].get();
          break;
        }
      }
    }
    if (bottom == nullptr || IsRegionBorder(region, bottom) ||
        RuledInside(region, FloatRect{kr.x, kr.y, kr.width, bottom->rect.y - kr.y})) {
      ++k;
      continue;
    }
    EraseLine(columns, left);
    EraseLine(columns, right);
    if (bottom != top) EraseLine(rows, bottom);
    EraseLine(rows, top);
    // The scan goes on at K's index, which now holds the line after K (after
    // S when S directly followed K).
  }
}

}  // namespace

bool ContainsCurvedShape(const std::vector<std::unique_ptr<GraphicGroup>>& groups,
                         const FloatRect& r) {
  for (const auto& group : groups) {
    const bool curved = std::any_of(group->elements.begin(), group->elements.end(),
                                    [](const auto& element) { return element->curve; });
    if (!curved) continue;
    const FloatRect& g = group->box;
    if (r.x <= g.x + 6 && r.y <= g.y + 6 && r.Right() + 6 >= g.Right() &&
        r.Bottom() + 6 >= g.Bottom())
      return true;
  }
  return false;
}

std::unique_ptr<TableRegion> MakeTableRegionFromCluster(
    RulingLineCluster& cluster, const std::vector<std::unique_ptr<GraphicGroup>>& groups) {
  const FloatRect box = cluster.box;
  if (cluster.horizontal.empty() || cluster.vertical.empty() ||
      cluster.horizontal.size() + cluster.vertical.size() < 3 || box.width < 20 || box.height < 20)
    return nullptr;
  auto region = std::make_unique<TableRegion>();
  region->rect = box;
  SortByY(cluster.horizontal);
  SortByX(cluster.vertical);

  const float x = box.x;
  const float y = box.y;
  const float w = box.width;
  const float h = box.height;
  region->verticalGridLines.push_back(MakeGridLine(x, y, 1, h));
  region->leftBorder = region->verticalGridLines.back().get();
  region->verticalGridLines.push_back(MakeGridLine(x + w, y, 1, h));
  region->rightBorder = region->verticalGridLines.back().get();
  for (const GraphicElement* line : cluster.vertical) {
    const FloatRect& r = line->rect;
    if (std::fabs(r.x - x) < 4 || std::fabs(r.Right() - (x + w)) < 4) continue;
    region->verticalGridLines.push_back(MakeGridLine(r.x, r.y, r.width, r.height));
  }
  region->horizontalGridLines.push_back(MakeGridLine(x, y, w, 1));
  region->topBorder = region->horizontalGridLines.back().get();
  region->horizontalGridLines.push_back(MakeGridLine(x, y + h, w, 1));
  region->bottomBorder = region->horizontalGridLines.back().get();
  for (const GraphicElement* line : cluster.horizontal) {
    const FloatRect& r = line->rect;
    if (std::fabs(r.y - y) < 4 || std::fabs(r.Bottom() - (y + h)) < 4) continue;
    region->horizontalGridLines.push_back(MakeGridLine(r.x, r.y, r.width, r.height));
  }
  cluster.horizontal.clear();
  cluster.vertical.clear();

  if (ContainsCurvedShape(groups, box)) return nullptr;
  SortGridLines(region->horizontalGridLines, true);
  SortGridLines(region->verticalGridLines, false);
  RemoveInnerBoxes(*region);

  const auto rows = static_cast<float>(region->horizontalGridLines.size());
  const auto columns = static_cast<float>(region->verticalGridLines.size());
  if (h / rows < 7 || w / columns < 10) return nullptr;
  return region;
}

void ClusterRulingLines(TableRegionList& regions, const RulingLineList& horizontal,
                        const RulingLineList& vertical,
                        const std::vector<std::unique_ptr<GraphicGroup>>& groups) {
  RulingLineList all = horizontal;
  all.insert(all.end(), vertical.begin(), vertical.end());
  SortByY(all);
  CutIntoRuns(all, true, [&](RulingLineList band, const FloatRect&) {
    SortByX(band);
    CutIntoRuns(band, false, [&](RulingLineList column, const FloatRect&) {
      SortByY(column);
      CutIntoRuns(column, true, [&](const RulingLineList& lines, const FloatRect& box) {
        RulingLineCluster cluster;
        cluster.box = box;
        for (GraphicElement* line : lines)
          (line->horizontal ? cluster.horizontal : cluster.vertical).push_back(line);
        if (auto region = MakeTableRegionFromCluster(cluster, groups))
          regions.push_back(std::move(region));
      });
    });
  });
}
