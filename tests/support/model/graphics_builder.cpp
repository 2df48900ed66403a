/*
 * Builds graphic groups in code, shaped like captured ones. Segment makes one straight element
 * with its extent, box and paint set. The group builders wrap one or four such segments and set
 * the fill state and the group box. AddRuledGrid pushes stroke groups onto a page, and
 * GroupPointers hands out raw views of the groups the page owns.
 */
#include "support/model/graphics_builder.h"

#include <algorithm>

namespace testsupport {

namespace {

std::unique_ptr<GraphicElement> Segment(FloatPoint from, FloatPoint to, float width, RgbColour colour,
                                        bool stroked) {
  auto element = std::make_unique<GraphicElement>();
  element->start = from;
  element->end = to;
  // Both control points sit on the start point, so the element carries no bend between start and
  // end.
  element->firstControl = from;
  element->secondControl = from;
  element->strokeWidth = width;
  element->stroked = stroked;
  // Alpha is 255 for a stroked segment and 0 otherwise, so the edges of a filled rectangle carry
  // no visible stroke paint.
  element->paint = ToRgbaBytes({colour.red, colour.green, colour.blue, stroked ? 255.0 : 0.0});
  const float x0 = std::min(from.x, to.x);
  const float y0 = std::min(from.y, to.y);
  // The extent grows by the full width on both axes from the smaller corner: from (10,5) to (30,5)
  // with width 2 gives x 10, y 5, width 22, height 2.
  element->capturedExtent =
      FloatRect{x0, y0, std::max(from.x, to.x) + width - x0, std::max(from.y, to.y) + width - y0};
  element->rect = element->capturedExtent;
  return element;
}

FloatRect UnionOfExtents(const GraphicGroup& group) {
  // Seeded from the first element, so the group must not be empty; visiting that element again in
  // the loop changes nothing.
  FloatRect box = group.elements.front()->capturedExtent;
  for (const auto& element : group.elements) {
    const FloatRect& e = element->capturedExtent;
    const float right = std::max(box.Right(), e.Right());
    const float bottom = std::max(box.Bottom(), e.Bottom());
    box.x = std::min(box.x, e.x);
    box.y = std::min(box.y, e.y);
    box.width = right - box.x;
    box.height = bottom - box.y;
  }
  return box;
}

}  // namespace

std::unique_ptr<GraphicGroup> StrokeGroup(FloatPoint from, FloatPoint to, float width,
                                          RgbColour colour, int drawingNumber) {
  auto group = std::make_unique<GraphicGroup>();
  group->filled = false;
  group->fillAlpha = 0;
  group->drawingNumber = drawingNumber;
  group->elements.push_back(Segment(from, to, width, colour, true));
  group->elements.back()->drawingNumber = drawingNumber;
  group->box = group->elements.back()->capturedExtent;
  return group;
}

std::unique_ptr<GraphicGroup> FilledRectGroup(const FloatRect& box, RgbColour fill,
                                              int drawingNumber) {
  auto group = std::make_unique<GraphicGroup>();
  const float l = box.x, t = box.y, r = box.Right(), b = box.Bottom();
  // Five points give four edges: for box {0,0,10,20} they run (0,20)->(10,20), (10,20)->(10,0),
  // (10,0)->(0,0), (0,0)->(0,20).
  const FloatPoint corners[] = {{l, b}, {r, b}, {r, t}, {l, t}, {l, b}};
  for (int i = 0; i < 4; ++i)
    group->elements.push_back(Segment(corners[i], corners[i + 1], 1, {}, false));
  group->filled = true;
  group->fillColour = fill;
  group->fillAlpha = 255;
  group->drawingNumber = drawingNumber;
  group->box = box;
  return group;
}

std::unique_ptr<GraphicGroup> StrokedRectGroup(const FloatRect& box, float width) {
  auto group = std::make_unique<GraphicGroup>();
  const float l = box.x, t = box.y, r = box.Right(), b = box.Bottom();
  const FloatPoint corners[] = {{l, b}, {r, b}, {r, t}, {l, t}, {l, b}};
  for (int i = 0; i < 4; ++i)
    group->elements.push_back(Segment(corners[i], corners[i + 1], width, {}, true));
  group->filled = false;
  group->fillAlpha = 0;
  // The box is the union of the stroked extents, so it reaches one stroke width past the given
  // box's right and bottom.
  group->box = UnionOfExtents(*group);
  return group;
}

void AddRuledGrid(nsPDFData::CTextPage& page, const std::vector<float>& xs,
                  const std::vector<float>& ys, float width) {
  // Uses the first and last entries of xs and ys as the ends of each rule, so both vectors must be
  // non-empty.
  for (float y : ys)
    page.graphicGroups.push_back(StrokeGroup({xs.front(), y}, {xs.back(), y}, width));
  for (float x : xs)
    page.graphicGroups.push_back(StrokeGroup({x, ys.front()}, {x, ys.back()}, width));
}

std::vector<GraphicGroup*> GroupPointers(nsPDFData::CTextPage& page) {
  std::vector<GraphicGroup*> groups;
  for (auto& group : page.graphicGroups) groups.push_back(group.get());
  return groups;
}

}  // namespace testsupport
