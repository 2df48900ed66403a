#pragma once
// Shapes: the vector graphics of a page as RTF drawing shapes (polylines
// through samples of each path segment), and the text boxes that hold the
// pictures and floating blocks. Shapes are anchored to the page and lie
// behind the text. Positions are page points written in twips by the
// writer's units; ids come from the writer's shape-id source.
//
// A closed or filled group is one shape of 19 samples per segment. An open,
// unfilled group is one shape per straight segment (its two end points) and
// one per run of consecutive curves, each with its own vertices: the first
// curve's start, then every curve's samples and end point.
#include <string>
#include <vector>

#include "export/rtf_presentation/rtf_context.h"
#include "model/graphic_records.h"

namespace rtf {

struct RtfVertex {
  float x = 0;
  float y = 0;
};

// The position, wrapping, id and z-order words of a shape anchored to the
// page and lying behind the text, over the box from (left, top) to (right,
// bottom).
std::string WriteRtfShapeHeader(RtfWriterContext& context, float left, float top, float right,
                                float bottom, int z);

// A line feed, then "{\sp{\sn " name "}{\sv " value "}}".
std::string WriteRtfShapeProperty(std::string_view name, long long value);
std::string WriteRtfShapeTextProperty(std::string_view name, std::string_view value);

// At least three segments, the last ending exactly where another starts.
bool IsClosedPath(const GraphicElementList& elements);

// The 19 samples of a segment at t = 0.05, 0.10, ... 0.95, relative to
// `origin`.
void SampleElementPoints(const GraphicElement& element, FloatPoint origin,
                         std::vector<RtfVertex>& vertices);

// The segment-info property for `count` vertices.
std::string WriteRtfSegmentInfo(int count, bool closed);

// The vertices property ("pVerticies", as the format spells it).
std::string WriteRtfVertices(const std::vector<RtfVertex>& vertices, RtfUnits units);

// The shapes of the page's graphic groups, in order. Each shape takes the
// z-order `z` and counts it on, so that every shape lies over those the
// page paints before it: readers leave shapes of equal z-order in an order
// of their own (a red badge under its dark ring).
std::string WriteRtfGraphics(RtfWriterContext& context,
                             const std::vector<std::unique_ptr<GraphicGroup>>& groups, int& z);

// One text box holding `content` (RTF text), over the box from (left, top)
// to (right, bottom) grown by 3 points right and 6 down; a vertical box
// (angle 1..360) gets the text flow of its angle.
std::string WriteRtfShapeBox(RtfWriterContext& context, int angle, float left, float top,
                             float right, float bottom, std::string_view content, bool vertical,
                             int z);

}  // namespace rtf
