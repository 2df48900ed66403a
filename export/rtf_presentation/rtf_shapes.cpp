/*
 * Turns a page's graphic groups into RTF drawing shapes, and builds the text boxes that carry
 * other content. WriteRtfGraphics picks a path for each group: a closed or filled group becomes
 * one shape through WriteClosedShape, and any other group goes through WriteOpenShapes, which
 * makes one shape per straight segment and one per run of curves. Every shape is put together by
 * GroupShape from three parts: a header (position, z-order, a new shape id from the context), the
 * properties, and the geometry. The caller's z counter rises by one for each shape written, and
 * every header, plus each text box's lTxid, draws a further id from the context.
 */
#include "export/rtf_presentation/rtf_shapes.h"

#include "export/wordprocessing/vml_graphics.h"

namespace rtf {

namespace {

// Sampling runs for k = 1..19 at k * 0.05, so t goes from 0.05 to 0.95 and the segment's own ends
// (t = 0 and 1) are never sampled.
constexpr int kSamplesPerElement = 19;

// red + 256 green + 65536 blue, each product truncated in single precision.
long long ShapeColour(const RgbColour& colour) {
  // For example, red 10, green 1, blue 1 gives 10 + 256 + 65536 = 65802.
  return TruncateToInt(static_cast<float>(colour.red)) +
         static_cast<long long>(TruncateToInt(256 * static_cast<float>(colour.green))) +
         static_cast<long long>(TruncateToInt(65536 * static_cast<float>(colour.blue)));
}

RtfVertex Relative(FloatPoint point, FloatPoint origin) {
  return {point.x - origin.x, point.y - origin.y};
}

// The point at t is found with x and y computed separately, then shifted so that `origin` (the
// group box's top-left) becomes (0, 0).
RtfVertex BezierPoint(const GraphicElement& element, float t, FloatPoint origin) {
  const float x = docx::CubicBezierValue(element.firstControl.x, element.secondControl.x,
                                         element.start.x, element.end.x, t);
  const float y = docx::CubicBezierValue(element.firstControl.y, element.secondControl.y,
                                         element.start.y, element.end.y, t);
  return {x - origin.x, y - origin.y};
}

// The line of a shape: from a segment, or none.
struct ShapeLine {
  bool stroked = false;
  RgbColour colour;
  float width = 0;
  int dashClass = 0;
};

// An element's stroke flag, paint, width and dash class become the style of the whole shape it
// closes.
ShapeLine LineOf(const GraphicElement& element) {
  return {element.stroked, ToRgbColour(element.paint), element.strokeWidth, element.dashClass};
}

// geoRight and geoBottom give the box size in twips, the space the box-relative vertices are drawn
// in. The width is multiplied by 12700, so 1.5 gives 19050. fillColor is written only when a fill
// is given, and lineColor falls to 0 for an unstroked line.
std::string ShapeProperties(RtfWriterContext& context, const FloatRect& box, const ShapeLine& line,
                            const RgbColour* fill) {
  std::string text = WriteRtfShapeProperty("geoRight", context.Twips(box.width));
  text += WriteRtfShapeProperty("geoBottom", context.Twips(box.height));
  text += WriteRtfShapeProperty("lineWidth", TruncateToInt(static_cast<double>(line.width) * 12700));
  text += WriteRtfShapeProperty("lineDashing", line.dashClass);
  text += WriteRtfShapeProperty("shapetype", 0);
  text += WriteRtfShapeProperty("rotation", 0);
  text += WriteRtfShapeProperty("shapePath", 4);
  text += WriteRtfShapeProperty("fFillOK", 1);
  text += WriteRtfShapeProperty("fFilled", fill ? 1 : 0);
  if (fill) text += WriteRtfShapeProperty("fillColor", ShapeColour(*fill));
  text += WriteRtfShapeProperty("fLine", line.stroked ? 1 : 0);
  text += WriteRtfShapeProperty("lineType", 0);
  text += WriteRtfShapeProperty("lineColor", line.stroked ? ShapeColour(line.colour) : 0);
  text += WriteRtfShapeProperty("fArrowheadsOK", 1);
  text += WriteRtfShapeProperty("fBehindDocument", 1);
  return text;
}

// A whole graphics shape around its header and properties. No blank may
// stand between the words of the shape instruction: readers take it as a
// character of the document, which breaks the shape's place behind the text.
std::string Shape(std::string_view inside) {
  // The leading line feed keeps the shape group on a line of its own, and `inside` must begin with
  // the header words directly.
  return "\n{\\shp {\\*\\shpinst\n" + std::string(inside) + "}}";
}

std::string GroupShape(RtfWriterContext& context, const GraphicGroup& group, int z,
                       const ShapeLine& line, const RgbColour* fill, std::string_view geometry) {
  const FloatRect& box = group.box;
  return Shape(WriteRtfShapeHeader(context, box.x, box.y, box.Right(), box.Bottom(), z) +
               ShapeProperties(context, box, line, fill) + std::string(geometry));
}

// An empty group writes a bare shape group and leaves z unchanged.
std::string WriteClosedShape(RtfWriterContext& context, const GraphicGroup& group, bool closed,
                             int& z) {
  if (group.elements.empty()) return "\n{\\shp }";
  const FloatPoint origin{group.box.x, group.box.y};
  // Only the 19 samples of each segment go in, not the segments' start or end points. Null
  // elements are skipped.
  std::vector<RtfVertex> vertices;
  for (const auto& element : group.elements) {
    if (element) SampleElementPoints(*element, origin, vertices);
  }
  const GraphicElement* last = group.elements.back().get();
  // The line style comes from the last element, and a null last element gives a default, unstroked
  // line.
  const ShapeLine line = last ? LineOf(*last) : ShapeLine{};
  const std::string geometry = WriteRtfSegmentInfo(static_cast<int>(vertices.size()), closed) +
                               WriteRtfVertices(vertices, context.units);
  return GroupShape(context, group, z++, line, group.filled ? &group.fillColour : nullptr,
                    geometry);
}

std::string WriteOpenShapes(RtfWriterContext& context, const GraphicGroup& group, int& z) {
  const FloatPoint origin{group.box.x, group.box.y};
  const auto& elements = group.elements;
  std::string text;
  std::vector<RtfVertex> curveRun;
  for (std::size_t i = 0; i < elements.size(); ++i) {
    const GraphicElement* element = elements[i].get();
    if (!element) continue;
    // A straight segment always ends any run of curves and becomes its own two-vertex shape.
    if (!element->curve) {
      const std::vector<RtfVertex> ends = {Relative(element->start, origin),
                                           Relative(element->end, origin)};
      text += GroupShape(context, group, z++, LineOf(*element), nullptr,
                         WriteRtfVertices(ends, context.units) + WriteRtfSegmentInfo(2, false));
      continue;
    }
    // A run starts with its first curve's start point; every curve then adds its samples and its
    // end point.
    if (curveRun.empty()) curveRun.push_back(Relative(element->start, origin));
    SampleElementPoints(*element, origin, curveRun);
    curveRun.push_back(Relative(element->end, origin));
    const GraphicElement* next = i + 1 < elements.size() ? elements[i + 1].get() : nullptr;
    // The run is written once the next element is missing, null or straight, using the style of
    // the run's last curve.
    if (next && next->curve) continue;
    text += GroupShape(context, group, z++, LineOf(*element), nullptr,
                       WriteRtfSegmentInfo(static_cast<int>(curveRun.size()), false) +
                           WriteRtfVertices(curveRun, context.units));
    curveRun.clear();
  }
  return text;
}

}  // namespace

std::string WriteRtfShapeHeader(RtfWriterContext& context, float left, float top, float right,
                                float bottom, int z) {
  // Every call takes a new id from the context, so writing a header twice uses two ids.
  return "\\shpleft" + Number(context.Twips(left)) + "\\shptop" + Number(context.Twips(top)) +
         "\\shpright" + Number(context.Twips(right)) + "\\shpbottom" +
         Number(context.Twips(bottom)) + "\n\\shpfhdr0\\shpwr3\\shpwrk0\\shpfblwtxt1\\shplid" +
         Number(context.NextShapeId()) + "\\shpz" + Number(z) + "\n\\shpbxpage\\shpbypage ";
}

std::string WriteRtfShapeProperty(std::string_view name, long long value) {
  return WriteRtfShapeTextProperty(name, Number(value));
}

std::string WriteRtfShapeTextProperty(std::string_view name, std::string_view value) {
  std::string text = "\n{\\sp{\\sn ";
  text += name;
  text += "}{\\sv ";
  text += value;
  text += "}}";
  return text;
}

bool IsClosedPath(const GraphicElementList& elements) {
  // Float equality is exact. For example, segments A→B, B→C, C→A are closed because the last end A
  // equals the first start. Null elements are skipped, and a null last element gives false.
  if (elements.size() < 3 || !elements.back()) return false;
  const FloatPoint end = elements.back()->end;
  for (std::size_t i = 0; i + 1 < elements.size(); ++i) {
    const GraphicElement* element = elements[i].get();
    if (element && element->start.x == end.x && element->start.y == end.y) return true;
  }
  return false;
}

void SampleElementPoints(const GraphicElement& element, FloatPoint origin,
                         std::vector<RtfVertex>& vertices) {
  for (int k = 1; k <= kSamplesPerElement; ++k) {
    vertices.push_back(BezierPoint(element, static_cast<float>(k) * 0.05f, origin));
  }
}

std::string WriteRtfSegmentInfo(int count, bool closed) {
  // The string is traced from `count` and `closed`: for 3 open vertices it is "2;7;16384;", then
  // "45824;1;" twice, then "45824;32768".
  std::string text = "\n{\\sp{\\sn pSegmentInfo}{\\sv 2;" +
                     Number(2LL * count + (closed ? 2 : 1)) + ";16384;";
  for (int i = 1; i < count; ++i) text += "45824;1;";
  text += closed ? "45824;24577;32768}}" : "45824;32768}}";
  return text;
}

std::string WriteRtfVertices(const std::vector<RtfVertex>& vertices, RtfUnits units) {
  // Each vertex is converted to twips by `units`, so two vertices give "8;2;(x,y);(x,y);".
  std::string value = "8;" + Number(static_cast<long long>(vertices.size())) + ";";
  for (const RtfVertex& vertex : vertices) {
    value += "(" + Number(Twips(vertex.x, units)) + "," + Number(Twips(vertex.y, units)) + ");";
  }
  return WriteRtfShapeTextProperty("pVerticies", value);
}

std::string WriteRtfGraphics(RtfWriterContext& context,
                             const std::vector<std::unique_ptr<GraphicGroup>>& groups, int& z) {
  std::string text;
  for (const auto& held : groups) {
    const GraphicGroup* group = held.get();
    // Null groups are skipped, and `z` keeps counting across every group of the page.
    if (!group) continue;
    const bool closed = IsClosedPath(group->elements);
    if (closed || group->filled) {
      text += WriteClosedShape(context, *group, closed, z);
    } else {
      text += WriteOpenShapes(context, *group, z);
    }
  }
  return text;
}

std::string WriteRtfShapeBox(RtfWriterContext& context, int angle, float left, float top,
                             float right, float bottom, std::string_view content, bool vertical,
                             int z) {
  std::string text = "\n{\\shp{\\*\\shpinst";
  // The box grows here, by 3 right and 6 down, while the line spacing below uses the unenlarged
  // height bottom - top.
  text += WriteRtfShapeHeader(context, left, top, right + 3, bottom + 6, z);
  text += WriteRtfShapeProperty("shapeType", 1);
  // lTxid draws a second id, so each text box uses two ids: this one and the header's.
  text += WriteRtfShapeProperty("lTxid", context.NextShapeId());
  text += WriteRtfShapeProperty("fFilled", 0);
  text += WriteRtfShapeProperty("fLine", 0);
  text += WriteRtfShapeProperty("dxTextLeft", 0);
  text += WriteRtfShapeProperty("dyTextTop", 0);
  text += WriteRtfShapeProperty("dxTextRight", 0);
  text += WriteRtfShapeProperty("dyTextBottom", 0);
  text += WriteRtfShapeProperty("fBehindDocument", 1);
  // A vertical box gets flow 2 for angles 1..180 and 3 for 181..360; an angle of 0 or outside
  // 1..360 gets no flow property.
  if (vertical && angle >= 1 && angle <= 180) text += WriteRtfShapeProperty("txflTextFlow", 2);
  if (vertical && angle >= 181 && angle <= 360) text += WriteRtfShapeProperty("txflTextFlow", 3);
  text += "\n{\\shptxt\\pard\\plain\\ql\\li0\\ri0\\widctlpar\\slmult0\\sl" +
          Number(context.Twips(bottom - top)) +
          "\\pvpara\\aspalpha\\aspnum\\faauto\\adjustright\\rin0\\lin0\\itap0 ";
  text += content;
  text += "}}}\n";
  return text;
}

}  // namespace rtf
