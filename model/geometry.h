#pragma once
// Geometry of the page model shared by the page builders and the analysis
// passes: union and intersection of float rectangles, the containment and
// overlap tests, the sort predicates, colour equality, the rectangle of a
// ruling line and the making of a grid line. Pure functions without state.
//
// Page space: points, origin at the page's top-left corner, y downward. A
// rectangle produced by an intersection may have a negative width or height;
// that is how "apart" is expressed, and callers test "width > 0".
#include <algorithm>
#include <memory>

#include "model/graphic_records.h"
#include "model/model_types.h"
#include "model/page_model.h"

// ---- Rectangles ---------------------------------------------------------------

// Union and intersection are defined here, inline: the page builders and
// the layout passes call them for every word and line they compare.

// The smallest rectangle holding both.
inline FloatRect UnionRects(const FloatRect& a, const FloatRect& b) {
  FloatRect result;
  result.x = std::min(a.x, b.x);
  result.y = std::min(a.y, b.y);
  result.width = std::max(a.Right(), b.Right()) - result.x;
  result.height = std::max(a.Bottom(), b.Bottom()) - result.y;
  return result;
}

// The common part; its width or height is negative when the two lie apart.
inline FloatRect IntersectRects(const FloatRect& a, const FloatRect& b) {
  FloatRect result;
  result.x = std::max(a.x, b.x);
  result.y = std::max(a.y, b.y);
  result.width = std::min(a.Right(), b.Right()) - result.x;
  result.height = std::min(a.Bottom(), b.Bottom()) - result.y;
  return result;
}
// IntersectRects with `margin` added to the width and the height (x and y
// stay those of the intersection): a positive height means the vertical
// extents overlap or lie less than `margin` apart, and likewise the width.
FloatRect IntersectRectsGrown(const FloatRect& a, const FloatRect& b, float margin);

// The rectangle between two corners: {x0, y0, x1 - x0, y1 - y0}.
inline FloatRect RectFromCorners(float x0, float y0, float x1, float y1) {
  return FloatRect{x0, y0, x1 - x0, y1 - y0};
}

// Whether `inner` lies inside `outer` up to one point: their intersection is
// wider than inner's width - 1 and higher than its height - 1, both above 0.
bool RectInsideRect(const FloatRect& inner, const FloatRect& outer);

// Whether the intersection of A and B is positive both ways and either
// exceeds 6 points both ways or exceeds two thirds of A's width and two
// thirds of A's height.
bool RectsOverlapSignificantly(const FloatRect& a, const FloatRect& b);

// ---- Sort predicates (whether a goes before b) --------------------------------
// Lists are sorted with std::stable_sort, so equal keys keep their order.

bool CompareByLeft(const nsPDFData::CTextBase& a, const nsPDFData::CTextBase& b);
bool CompareByTop(const nsPDFData::CTextBase& a, const nsPDFData::CTextBase& b);
bool CompareFloats(float a, float b);
// Two blocks by the order of their first word (the first word of the first
// line of the first paragraph); a block without such a word counts with its
// own first order.
bool CompareByReadingOrder(const nsPDFData::CTextLine& a, const nsPDFData::CTextLine& b);
// Two lines by their rectangle's y, or x.
bool CompareLinesByY(const GraphicElement& a, const GraphicElement& b);
bool CompareLinesByX(const GraphicElement& a, const GraphicElement& b);
bool CompareGroupsByTop(const GraphicGroup& a, const GraphicGroup& b);

// The order of a block's first word, as CompareByReadingOrder reads it.
int BlockReadingOrder(const nsPDFData::CTextLine& block);

// ---- Colours -------------------------------------------------------------------

// Each of the four channels differs by less than 1e-10.
bool SameColor(const RgbaColour& a, const RgbaColour& b);

// A colour channel held to 0 to 255; a value that is not a number gives 0.
double ClampColourChannel(double value);

// ---- Lines ---------------------------------------------------------------------

// Sets the line's rectangle from its start, end and stroke width w: x and y
// the smaller coordinates, width |x0 - x1| + w, height |y0 - y1| + w (the
// whole width added, from the smaller coordinate).
void ComputeLineRect(GraphicElement& line);

// A grid line: a new initialised element whose rectangle and captured
// extent are both (x, y, width, height), alpha 0, stroke width 0, not
// stroked, horizontal exactly when width > 2. It bounds table cells but
// never draws a border.
std::unique_ptr<GraphicElement> MakeGridLine(float x, float y, float width, float height);

// Whether the line's rectangle L lies within 4 of the region rectangle R's
// top or bottom edge (by L.y), or of its left or right edge (by L.x).
bool NearRegionTopOrBottom(const FloatRect& region, const FloatRect& line);
bool NearRegionLeftOrRight(const FloatRect& region, const FloatRect& line);

// ---- Angles --------------------------------------------------------------------

// The slant of a segment in degrees: atan(ratio) in single precision, times
// 180 / 3.14159265359. A ratio that is not a number gives 0.
float SlantDegrees(float ratio);
