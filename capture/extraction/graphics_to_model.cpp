#include "capture/extraction/graphics_to_model.h"

#include <algorithm>
#include <cstdint>
#include <memory>

#include "capture/devices/capture_state.h"
#include "capture/devices/path_records.h"
#include "capture/extraction/spans_to_words.h"
#include "capture/images/image_cutouts.h"
#include "model/geometry.h"
#include "model/table_region.h"

using nsPDFData::CTextPage;

namespace {

// The element of one segment whose box (`extent`, the segment's box as
// captured) is known already. Every field the element has is set from its
// initial value or here: the element is made without first clearing its
// block.
std::unique_ptr<GraphicElement> ElementOf(const capture::CapturedSegment& segment,
                                          const FloatRect& extent, int drawingNumber) {
  auto element = std::make_unique_for_overwrite<GraphicElement>();
  const bool stroked = segment.stroked != 0;
  element->curve = segment.curve != 0;
  element->stroked = stroked;
  element->paint = RgbaBytes{segment.strokeRed, segment.strokeGreen, segment.strokeBlue,
                             static_cast<std::uint8_t>(stroked ? 255 : 0)};
  element->dashClass = segment.dashClass;
  element->strokeWidth = segment.width;
  element->start = FloatPoint{segment.start.x, segment.start.y};
  element->end = FloatPoint{segment.end.x, segment.end.y};
  element->firstControl = FloatPoint{segment.firstControl.x, segment.firstControl.y};
  element->secondControl = FloatPoint{segment.secondControl.x, segment.secondControl.y};
  element->capturedExtent = extent;
  element->rect = extent;
  element->drawingNumber = drawingNumber;
  return element;
}

// One edge of a thick stroke's outline.
std::unique_ptr<GraphicElement> OutlineEdge(const GraphicElement& stroke, FloatPoint from,
                                            FloatPoint to, FloatRect box) {
  auto edge = std::make_unique_for_overwrite<GraphicElement>();
  edge->start = from;
  edge->end = to;
  edge->firstControl = from;
  edge->secondControl = from;
  edge->paint = RgbaBytes{stroke.paint.red, stroke.paint.green, stroke.paint.blue, 0};
  edge->dashClass = stroke.dashClass;
  edge->drawingNumber = stroke.drawingNumber;
  edge->strokeWidth = 1;
  edge->curve = false;
  edge->stroked = false;
  edge->capturedExtent = box;
  edge->rect = box;
  return edge;
}

// The page rectangle of an integer box. Its corners may lie anywhere in the
// int range (a coordinate a PDF can express is clamped to it), so the width
// and height are taken in double: as ints they overflow.
FloatRect RectOfIntBox(const capture::IntBox& box) {
  return FloatRect{static_cast<float>(box.x0), static_cast<float>(box.y0),
                   static_cast<float>(static_cast<double>(box.x1) - box.x0),
                   static_cast<float>(static_cast<double>(box.y1) - box.y0)};
}

FloatPoint ClampIntoPage(FloatPoint point, float right, float bottom) {
  return FloatPoint{std::clamp(point.x, 0.0f, right), std::clamp(point.y, 0.0f, bottom)};
}

// The group of one captured path; null when nothing of it is kept.
std::unique_ptr<GraphicGroup> GroupOf(const capture::CapturedPath& path, const CTextPage& page) {
  if (path.segments.empty()) return nullptr;
  // Every field of the group has its initial value or is set below.
  auto group = std::make_unique_for_overwrite<GraphicGroup>();
  group->irregular = path.irregular != 0;
  if (group->irregular) group->visibleBox = RectOfIntBox(path.visibleBox);
  group->elements.reserve(path.segments.size());
  float widest = 0;
  for (const capture::CapturedSegment& segment : path.segments) {
    // The widest stroke counts segments left out too.
    widest = std::max(widest, segment.width);
    const FloatRect box =
        RectFromCorners(segment.box.x0, segment.box.y0, segment.box.x1, segment.box.y1);
    if (!(box.width > 0) && !(box.height > 0)) continue;
    if (IsInsideUserImageArea(box, page)) continue;
    group->elements.push_back(ElementOf(segment, box, path.drawingNumber));
  }
  if (group->elements.empty()) return nullptr;

  bool filled = path.filled != 0;
  RgbColour fill = ToRgbColour(RgbaBytes{path.fillRed, path.fillGreen, path.fillBlue, 0});
  const GraphicElement& first = *group->elements.front();
  if (group->elements.size() == 1 && !first.curve && first.strokeWidth > 6) {
    filled = true;
    fill = ToRgbColour(first.paint);
    widest = 1;
    MakeThickStrokeOutline(group->elements);
  }

  const float b = widest / 2;
  const FloatRect extent = RectOfIntBox(path.box);
  group->box = FloatRect{extent.x - b, extent.y - b, extent.width + b, extent.height + b};
  group->filled = filled;
  // Either fill is a record's colour in bytes: it lies within 0 to 255.
  group->fillColour = fill;
  group->fillAlpha = filled ? 255 : 0;
  group->drawingNumber = path.drawingNumber;
  group->replayIndex = path.replayIndex;
  group->keep = path.keep != 0;
  return group;
}

}  // namespace

void MakeThickStrokeOutline(GraphicElementList& elements) {
  if (elements.empty()) return;
  const GraphicElement stroke = *elements.front();
  const float w = stroke.strokeWidth;
  float left = std::min(stroke.start.x, stroke.end.x);
  float right = std::max(stroke.start.x, stroke.end.x);
  float top = std::min(stroke.start.y, stroke.end.y);
  float bottom = std::max(stroke.start.y, stroke.end.y);
  if (right - left > bottom - top) {
    top -= w / 2;
    bottom += w / 2;
  } else {
    left -= w / 2;
    right += w / 2;
  }
  const float width = right - left;
  const float height = bottom - top;
  elements.clear();
  elements.push_back(OutlineEdge(stroke, {left, top}, {right, top}, {left, top, width, 1}));
  elements.push_back(OutlineEdge(stroke, {right, top}, {right, bottom}, {right, top, 1, height}));
  elements.push_back(
      OutlineEdge(stroke, {right, bottom}, {left, bottom}, {left, bottom, width, 1}));
  elements.push_back(OutlineEdge(stroke, {left, bottom}, {left, top}, {left, top, 1, height}));
}

bool IsDrawableShape(const CTextPage& page, GraphicGroup& group) {
  const FloatRect& box = group.box;
  if (box.width < 1 && box.height < 1) return false;
  if (box.x < -100 && box.y < -100 && box.width > 10000 && box.height > 10000) return false;
  const float right = page.box.Right();
  const float bottom = page.box.Bottom();
  if (box.x >= 0 && box.y >= 0 && box.Right() <= right && box.Bottom() <= bottom) return true;
  const std::size_t count = group.elements.size();
  if (count != 1 && count != 4 && count != 5) return true;
  for (const auto& element : group.elements) {
    if (element->curve) return true;
  }
  float x0 = right;
  float y0 = bottom;
  float x1 = 0;
  float y1 = 0;
  for (const auto& element : group.elements) {
    element->start = ClampIntoPage(element->start, right, bottom);
    element->end = ClampIntoPage(element->end, right, bottom);
    element->firstControl = element->start;
    element->secondControl = element->start;
    for (const FloatPoint& point : {element->start, element->end}) {
      x0 = std::min(x0, point.x);
      y0 = std::min(y0, point.y);
      x1 = std::max(x1, point.x);
      y1 = std::max(y1, point.y);
    }
  }
  group.box = FloatRect{x0, y0, x1 - x0, y1 - y0};
  return true;
}

void PathsToGraphics(std::vector<capture::CapturedPath>& paths, CTextPage& page) {
  // Room for every path's group at once, as for a group's elements: the
  // steps of a growing list are large requests, each of which makes the
  // heap sort its small free blocks again.
  page.graphicGroups.reserve(page.graphicGroups.size() + paths.size());
  for (const capture::CapturedPath& path : paths) {
    std::unique_ptr<GraphicGroup> group = GroupOf(path, page);
    if (group && IsDrawableShape(page, *group)) page.graphicGroups.push_back(std::move(group));
  }
  capture::GiveBackPathStorage(paths);
}

void RegionsToImageBoxes(std::vector<capture::CapturedRegion>& regions, CTextPage& page) {
  for (const capture::CapturedRegion& region : regions) {
    const FloatRect box = RectOfIntBox(region.box);
    const bool inUserArea =
        std::any_of(page.userImageAreas.begin(), page.userImageAreas.end(),
                    [&](const TableRegion* area) { return RectsOverlapSignificantly(box, area->rect); });
    if (inUserArea) continue;
    auto image = std::make_unique<ImageBox>();
    image->box = box;
    image->pixelWidth = region.width;
    image->pixelHeight = region.height;
    image->drawingNumber = region.drawingNumber;
    image->replayIndex = region.replayIndex;
    image->masked = region.masked;
    page.imageBoxes.push_back(std::move(image));
  }
  regions.clear();
}

void CutImageBoxesFromCapture(const PixelRows& bitmap, float resolution, CTextPage& page) {
  for (const auto& image : page.imageBoxes) CutImageRegion(*image, {}, bitmap, resolution);
}

void CutImageBoxesFromRender(const ImageBox& bitmap, float resolution, CTextPage& page) {
  capture::CaptureState& state = capture::GlobalCaptureState();
  for (const TableRegion* area : page.userImageAreas) {
    auto image = std::make_unique<ImageBox>();
    image->box = area->rect;
    image->pixelWidth = area->rect.width;
    image->pixelHeight = area->rect.height;
    image->drawingNumber = state.DrawingCounter++;
    image->replayIndex = 0;
    image->masked = 0;
    CutImageRegion(*image, {}, bitmap, resolution);
    page.imageBoxes.push_back(std::move(image));
  }
}
