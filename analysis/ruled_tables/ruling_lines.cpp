#include "analysis/ruled_tables/ruling_lines.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "analysis/features/decorations.h"
#include "analysis/grid/table_grid.h"
#include "analysis/layout/keyed_sort.h"
#include "analysis/ruled_tables/fill_grid_rules.h"
#include "model/geometry.h"

namespace {

// Whole degrees of a slant, as the axis tests compare them.
int WholeDegrees(float ratio) { return static_cast<int>(SlantDegrees(ratio)); }

// The filled shapes of a page that are not near white, so that a white rule
// painted over one of them (a table ruled in white over coloured cells)
// counts as a ruling line: on white paper it would be invisible, over a
// coloured fill it is a drawn rule.
class ColouredFills {
 public:
  explicit ColouredFills(const std::vector<std::unique_ptr<GraphicGroup>>& groups) {
    for (const auto& group : groups) {
      if (group->filled && group->fillAlpha > 0 && !IsNearWhite(group->fillColour))
        fills_.push_back(group.get());
    }
  }

  // Whether the middle of the element lies on a fill painted before it.
  bool Under(const GraphicElement& element, int drawingNumber) const {
    const float x = (element.start.x + element.end.x) / 2;
    const float y = (element.start.y + element.end.y) / 2;
    return std::any_of(fills_.begin(), fills_.end(), [&](const GraphicGroup* fill) {
      const FloatRect& b = fill->box;
      return fill->drawingNumber < drawingNumber && b.x <= x && x <= b.Right() && b.y <= y &&
             y <= b.Bottom();
    });
  }

 private:
  std::vector<const GraphicGroup*> fills_;
};

// A closed box too small to be a table's frame (a check box).
bool IsSmallBox(const GraphicGroup& group) {
  return group.box.width < 20 && group.box.height < 20 && IsFourSidedRectangle(group);
}

enum class LineAxis { kNone, kHorizontal, kVertical };

LineAxis AxisOf(const GraphicElement& element) {
  const float dx = element.start.x - element.end.x;
  const float dy = element.start.y - element.end.y;
  const float ax = std::fabs(dx);
  const float ay = std::fabs(dy);
  if (ay <= 3 && ax > ay) {
    if (dx != 0 && dy != 0 && WholeDegrees(ay / ax) > 5) return LineAxis::kNone;
    return LineAxis::kHorizontal;
  }
  if (ax <= 3) {
    if (dx != 0 && dy != 0 && WholeDegrees(ax / ay) > 5) return LineAxis::kNone;
    return LineAxis::kVertical;
  }
  return LineAxis::kNone;
}

float Position(const GraphicElement& line, bool horizontal) {
  return horizontal ? line.rect.y : line.rect.x;
}

float AxisStart(const GraphicElement& line, bool horizontal) {
  return horizontal ? line.rect.x : line.rect.y;
}

float AxisEnd(const GraphicElement& line, bool horizontal) {
  return horizontal ? line.rect.Right() : line.rect.Bottom();
}

float& AxisLength(GraphicElement& line, bool horizontal) {
  return horizontal ? line.rect.width : line.rect.height;
}

bool HasVerticalAtAnEnd(const GraphicElement& h, const RulingLineList& vertical) {
  const FloatRect& r = h.rect;
  auto it = std::lower_bound(vertical.begin(), vertical.end(), r.x - 5,
                             [](const GraphicElement* v, float x) { return v->rect.x < x; });
  for (; it != vertical.end(); ++it) {
    const float vx = (*it)->rect.x;
    if (vx > r.Right() + 5) break;
    if (std::fabs(vx - r.x) < 5 || std::fabs((vx - r.x) - r.width) < 5) return true;
  }
  return false;
}

bool HasHorizontalsAtBothEnds(const GraphicElement& v, const RulingLineList& horizontal) {
  const FloatRect& r = v.rect;
  bool top = false;
  bool bottom = false;
  for (const GraphicElement* h : horizontal) {
    const FloatRect& hr = h->rect;
    if (hr.Bottom() + 5 < r.y) continue;
    if (hr.y > r.Bottom() + 5) break;
    top = top || std::fabs(hr.y - r.y) < 5;
    bottom = bottom || std::fabs((hr.y - r.y) - r.height) < 5;
    if (top && bottom) return true;
  }
  return false;
}

// Whether a page-wide horizontal rule belongs to a table without a frame:
// shorter horizontal rules start where it starts and end where it ends (the
// table's other row rules), and a vertical line reaches it (a column
// divider). A rule under a page header or over a footer meets no column.
bool LinesUpWithTableRules(const GraphicElement& h, const RulingLineList& horizontal,
                           const RulingLineList& vertical, float wide) {
  const FloatRect& r = h.rect;
  bool starts = false;
  bool ends = false;
  for (const GraphicElement* other : horizontal) {
    if (other->rect.width >= wide) continue;
    starts = starts || std::fabs(other->rect.x - r.x) < 5;
    ends = ends || std::fabs(other->rect.Right() - r.Right()) < 5;
  }
  if (!starts || !ends) return false;
  return std::any_of(vertical.begin(), vertical.end(), [&](const GraphicElement* v) {
    const FloatRect& vr = v->rect;
    return vr.x > r.x - 5 && vr.x < r.Right() + 5 && vr.y - 5 <= r.y && r.y <= vr.Bottom() + 5;
  });
}

// Whether two or more other horizontal rules start and end where h does
// (within 3), or one does a header row's height away: the rules of a table
// ruled by horizontal rules alone (a table continued over pages keeps only
// the rules above and under its header on a page it fills).
bool StacksWithOtherRules(const GraphicElement& h, const RulingLineList& horizontal) {
  constexpr float kLargestHeaderHeight = 40;
  constexpr float kSmallestHeaderHeight = 10;
  const FloatRect& r = h.rect;
  std::size_t alike = 0;
  bool headerApart = false;
  for (const GraphicElement* other : horizontal) {
    if (other == &h || std::fabs(other->rect.x - r.x) > 3 ||
        std::fabs(other->rect.Right() - r.Right()) > 3)
      continue;
    const float apart = std::fabs(other->rect.y - r.y);
    if (apart <= 3) continue;
    ++alike;
    headerApart = headerApart || (apart >= kSmallestHeaderHeight && apart <= kLargestHeaderHeight);
  }
  return alike >= 2 || headerApart;
}

}  // namespace

std::vector<FloatRect> ThinRuleBoxes(const std::vector<std::unique_ptr<GraphicGroup>>& groups) {
  constexpr float kMostThickness = 3.0f;
  constexpr float kLeastLength = 5.0f;
  std::vector<FloatRect> boxes;
  auto addIfThin = [&](const FloatRect& box) {
    const float width = std::fabs(box.width);
    const float height = std::fabs(box.height);
    if (std::min(width, height) <= kMostThickness && std::max(width, height) >= kLeastLength) {
      boxes.push_back(box);
    }
  };
  for (const auto& group : groups) {
    if (!group || !group->keep) continue;
    if (group->filled && group->fillAlpha > 0 && !IsNearWhite(group->fillColour)) {
      addIfThin(group->box);
    }
    for (const auto& element : group->elements) {
      if (element && element->stroked && !element->curve && !IsNearWhite(ToRgbColour(element->paint))) {
        addIfThin(element->capturedExtent);
      }
    }
  }
  return boxes;
}

bool IsNearWhite(const RgbColour& colour) {
  return colour.red > 250 && colour.green > 250 && colour.blue > 250;
}

void PrepareRulingLine(GraphicElement& line, bool horizontal, int drawingNumber) {
  line.horizontal = horizontal;
  ComputeLineRect(line);
  line.drawingNumber = drawingNumber;
  line.joinedPieces.clear();
  line.mergedAway = false;
}

// The stable sort by y (x), through the lines' positions read once each
// (keyed_sort.h): a list in order is left as it is, and a sort compares
// numbers rather than reaching into two lines at every comparison.
void SortLinesByY(RulingLineList& lines) {
  analysis::SortStablyByKey(lines, [](const GraphicElement* line) { return line->rect.y; });
}

void SortLinesByX(RulingLineList& lines) {
  analysis::SortStablyByKey(lines, [](const GraphicElement* line) { return line->rect.x; });
}

bool CollectRulingLines(const std::vector<std::unique_ptr<GraphicGroup>>& groups,
                        RulingLineList& horizontal, RulingLineList& vertical, float pageWidth,
                        float pageHeight, const WordBoxesSource& words) {
  if (groups.empty()) return false;
  // The fills are only asked about for a white segment, which most pages
  // have none of: they are gathered when the first one is met rather than
  // in a walk over every path of the page beforehand.
  std::optional<ColouredFills> fills;
  const auto onColouredFill = [&](const GraphicElement& element, int drawingNumber) {
    if (!fills) fills.emplace(groups);
    return fills->Under(element, drawingNumber);
  };
  for (const auto& group : groups) {
    if (group->filled || group->consumed || IsSmallBox(*group)) continue;
    for (const auto& element : group->elements) {
      if (element->curve) continue;
      if (IsNearWhite(ToRgbColour(element->paint)) && !onColouredFill(*element, group->drawingNumber))
        continue;
      const LineAxis axis = AxisOf(*element);
      if (axis == LineAxis::kNone) continue;
      PrepareRulingLine(*element, axis == LineAxis::kHorizontal, group->drawingNumber);
      (element->horizontal ? horizontal : vertical).push_back(element.get());
    }
  }
  CollectFillGridEdges(groups, horizontal, vertical, pageWidth, pageHeight, words);
  SortLinesByY(horizontal);
  SortLinesByX(vertical);
  DropPageWideRules(horizontal, vertical, pageWidth, pageHeight);
  JoinCollinearLines(horizontal, true);
  JoinCollinearLines(vertical, false);
  SortLinesByY(horizontal);
  SortLinesByX(vertical);
  return true;
}

void DropPageWideRules(RulingLineList& horizontal, RulingLineList& vertical, float pageWidth,
                       float pageHeight) {
  const float wide = 0.8f * pageWidth;
  std::vector<const GraphicElement*> dropped;
  for (const GraphicElement* h : horizontal) {
    if (h->rect.width >= wide && !HasVerticalAtAnEnd(*h, vertical) &&
        !LinesUpWithTableRules(*h, horizontal, vertical, wide) &&
        !(vertical.empty() && StacksWithOtherRules(*h, horizontal)))
      dropped.push_back(h);
  }
  std::erase_if(horizontal, [&](const GraphicElement* h) {
    return std::find(dropped.begin(), dropped.end(), h) != dropped.end();
  });
  const float high = 0.8f * pageHeight;
  std::erase_if(vertical, [&](const GraphicElement* v) {
    return v->rect.height >= high && !HasHorizontalsAtBothEnds(*v, horizontal);
  });
}

void JoinCollinearLines(RulingLineList& lines, bool horizontal) {
  // The runs are sorted along the axis in a copy, one room for all of them.
  RulingLineList run;
  std::size_t first = 0;
  while (first < lines.size()) {
    const GraphicElement& f = *lines[first];
    const float limit = Position(f, horizontal) + f.strokeWidth + 3;
    std::size_t end = first + 1;
    while (end < lines.size() && Position(*lines[end], horizontal) <= limit) ++end;
    if (end - first >= 2) {
      run.assign(lines.begin() + static_cast<std::ptrdiff_t>(first),
                 lines.begin() + static_cast<std::ptrdiff_t>(end));
      JoinLineRun(run, horizontal);
    }
    first = end;
  }
  std::erase_if(lines, [&](GraphicElement* line) {
    return line->mergedAway || AxisLength(*line, horizontal) <= 6;
  });
}

void JoinLineRun(RulingLineList& run, bool horizontal) {
  if (horizontal) {
    SortLinesByX(run);
  } else {
    SortLinesByY(run);
  }
  if (run.empty()) return;
  GraphicElement* head = run.front();
  for (std::size_t i = 1; i < run.size(); ++i) {
    GraphicElement* next = run[i];
    const float headStart = AxisStart(*head, horizontal);
    const float headEnd = AxisEnd(*head, horizontal);
    if (AxisStart(*next, horizontal) - headEnd <= 4) {
      AxisLength(*head, horizontal) = std::max(headEnd, AxisEnd(*next, horizontal)) - headStart;
      head->joinedPieces.push_back(next);
      next->mergedAway = true;
    } else {
      head = next;
    }
  }
}
