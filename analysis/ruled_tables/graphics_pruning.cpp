#include "analysis/ruled_tables/graphics_pruning.h"

#include <algorithm>
#include <cmath>

#include "model/geometry.h"

namespace {

// The axis of a ruling line: x for a horizontal line, y for a vertical one.
struct Axis {
  bool horizontal;

  float ExtentStart(const GraphicElement& e) const {
    return horizontal ? e.capturedExtent.x : e.capturedExtent.y;
  }
  float ExtentEnd(const GraphicElement& e) const {
    return horizontal ? e.capturedExtent.Right() : e.capturedExtent.Bottom();
  }
  float& Coordinate(FloatPoint& p) const { return horizontal ? p.x : p.y; }

  // Moves the extent's start to `at`, keeping its end.
  void StartExtentAt(GraphicElement& e, float at) const {
    FloatRect& r = e.capturedExtent;
    if (horizontal) {
      r.width = r.Right() - at;
      r.x = at;
    } else {
      r.height = r.Bottom() - at;
      r.y = at;
    }
  }
  // Moves the extent's end to `at`, keeping its start.
  void EndExtentAt(GraphicElement& e, float at) const {
    FloatRect& r = e.capturedExtent;
    if (horizontal) {
      r.width = at - r.x;
    } else {
      r.height = at - r.y;
    }
  }
};

// The segment's point with the smaller (or larger) coordinate on the axis:
// a segment may run either way (the bottom and left edges of a rectangle
// run backwards).
FloatPoint& LowPoint(GraphicElement& e, const Axis& axis) {
  return axis.Coordinate(e.start) <= axis.Coordinate(e.end) ? e.start : e.end;
}
FloatPoint& HighPoint(GraphicElement& e, const Axis& axis) {
  return axis.Coordinate(e.start) <= axis.Coordinate(e.end) ? e.end : e.start;
}

// After moving a point of a straight segment, its controls follow its start
// and its ruling rectangle its extent.
void Settle(GraphicElement& e) {
  e.firstControl = e.start;
  e.secondControl = e.start;
  e.rect = e.capturedExtent;
}

// The element keeps only what lies at or after `at`.
void KeepAfter(GraphicElement& e, const Axis& axis, float at) {
  axis.Coordinate(LowPoint(e, axis)) = at;
  axis.StartExtentAt(e, at);
  Settle(e);
}

// The element keeps only what lies at or before `at`.
void KeepBefore(GraphicElement& e, const Axis& axis, float at) {
  axis.Coordinate(HighPoint(e, axis)) = at;
  axis.EndExtentAt(e, at);
  Settle(e);
}

std::unique_ptr<GraphicGroup> GroupOfPiece(std::unique_ptr<GraphicElement> piece,
                                           const GraphicGroup& source) {
  auto group = std::make_unique<GraphicGroup>();
  group->box = piece->capturedExtent;
  group->filled = false;
  group->fillAlpha = 0;
  group->drawingNumber = piece->drawingNumber;
  group->replayIndex = source.replayIndex;
  group->keep = source.keep;
  group->elements.push_back(std::move(piece));
  return group;
}

}  // namespace

void RecomputeGroupBox(GraphicGroup& group) {
  if (group.elements.empty()) return;
  FloatRect box = group.elements.front()->capturedExtent;
  for (std::size_t i = 1; i < group.elements.size(); ++i)
    box = UnionRects(box, group.elements[i]->capturedExtent);
  group.box = box;
}

std::size_t SplitPartlyUsedLine(std::size_t index, GraphicGroup& group,
                                GraphicGroupList& newGroups) {
  GraphicElement& e = *group.elements[index];
  const Axis axis{e.horizontal};
  const CoveredSpan span = e.coveredSpans.front();
  const float start = axis.ExtentStart(e);
  const float end = axis.ExtentEnd(e);
  const bool before = std::fabs(span.start - start) > 0.1f;
  const bool after = std::fabs(span.end - end) > 0.1f;
  if (!before && !after) {
    group.elements.erase(group.elements.begin() + static_cast<std::ptrdiff_t>(index));
    return index;
  }
  if (before && !after) {
    KeepBefore(e, axis, span.start);
    e.coveredSpans.clear();
    return index + 1;
  }
  if (before) {
    auto piece = CopyGraphicElement(e);
    KeepBefore(*piece, axis, span.start);
    newGroups.push_back(GroupOfPiece(std::move(piece), group));
  }
  KeepAfter(e, axis, span.end);
  e.coveredSpans.erase(e.coveredSpans.begin());
  return e.coveredSpans.empty() ? index + 1 : index;
}

void PruneTableAndDecorationGraphics(GraphicGroupList& groups) {
  GraphicGroupList newGroups;
  std::erase_if(groups, [&](const std::unique_ptr<GraphicGroup>& held) {
    GraphicGroup& group = *held;
    if (group.consumed) return true;
    bool changed = false;
    std::size_t i = 0;
    while (i < group.elements.size()) {
      GraphicElement& e = *group.elements[i];
      if (e.used) {
        group.elements.erase(group.elements.begin() + static_cast<std::ptrdiff_t>(i));
        changed = true;
      } else if (!e.coveredSpans.empty()) {
        i = SplitPartlyUsedLine(i, group, newGroups);
        changed = true;
      } else {
        ++i;
      }
    }
    if (group.elements.empty()) return true;
    if (changed) RecomputeGroupBox(group);
    return false;
  });
  for (auto& group : newGroups) groups.push_back(std::move(group));
}
