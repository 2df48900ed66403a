/*
 * Implements the geometry helpers declared in geometry.h that are not inline. The containment and
 * overlap tests and the grown intersection all build on IntersectRects and read its signed width
 * and height. The remaining functions are independent: sort predicates, colour tests, the
 * rectangle of a ruling line, the grid line factory and the slant angle.
 */
#include "model/geometry.h"

#include <algorithm>
#include <cmath>

using nsPDFData::CTextBase;
using nsPDFData::CTextLine;

FloatRect IntersectRectsGrown(const FloatRect& a, const FloatRect& b, float margin) {
  // Example: vertical extents 0 to 10 and 12 to 20 give a height of 10 - 12 = -2; a margin of 3
  // makes it 1, so the two count as near.
  FloatRect result = IntersectRects(a, b);
  result.width += margin;
  result.height += margin;
  return result;
}

bool RectInsideRect(const FloatRect& inner, const FloatRect& outer) {
  const FloatRect common = IntersectRects(inner, outer);
  // A 10 by 10 inner wholly inside gives a common 10 by 10, above 9 both ways, so true; one
  // sticking out by 2 gives a common width of 8, so false.
  return common.width > 0 && common.height > 0 && common.width > inner.width - 1 &&
         common.height > inner.height - 1;
}

bool RectsOverlapSignificantly(const FloatRect& a, const FloatRect& b) {
  const FloatRect common = IntersectRects(a, b);
  if (!(common.width > 0 && common.height > 0)) return false;
  if (common.width > 6 && common.height > 6) return true;
  // The ratio uses only A, so the test is not symmetric: a 3 by 3 A inside a 100 by 100 B passes
  // (3 > 2), but swapped it fails (3 is not above 66.7).
  return common.width > a.width * 2 / 3 && common.height > a.height * 2 / 3;
}

bool CompareByLeft(const CTextBase& a, const CTextBase& b) { return a.box.x < b.box.x; }

bool CompareByTop(const CTextBase& a, const CTextBase& b) { return a.box.y < b.box.y; }

bool CompareFloats(float a, float b) { return a < b; }

int BlockReadingOrder(const CTextLine& block) {
  if (!block.children.empty()) {
    const CTextLine* paragraph = nsPDFData::AsTextLine(block.children.front().get());
    if (paragraph != nullptr && !paragraph->children.empty()) {
      const CTextLine* line = nsPDFData::AsTextLine(paragraph->children.front().get());
      // A first child that is not a text line, or any empty list on the way, falls back to the
      // block's own order.
      if (line != nullptr && !line->words.empty()) return line->words.front()->order;
    }
  }
  return block.firstOrder;
}

bool CompareByReadingOrder(const CTextLine& a, const CTextLine& b) {
  return BlockReadingOrder(a) < BlockReadingOrder(b);
}

bool CompareLinesByY(const GraphicElement& a, const GraphicElement& b) {
  return a.rect.y < b.rect.y;
}

bool CompareLinesByX(const GraphicElement& a, const GraphicElement& b) {
  return a.rect.x < b.rect.x;
}

bool CompareGroupsByTop(const GraphicGroup& a, const GraphicGroup& b) { return a.box.y < b.box.y; }

bool SameColor(const RgbaColour& a, const RgbaColour& b) {
  constexpr double kTolerance = 1e-10;
  return std::fabs(a.red - b.red) < kTolerance && std::fabs(a.green - b.green) < kTolerance &&
         std::fabs(a.blue - b.blue) < kTolerance && std::fabs(a.alpha - b.alpha) < kTolerance;
}

double ClampColourChannel(double value) {
  // The negated test also sends NaN to 0, which a plain value < 0 would let through.
  if (!(value >= 0)) return 0;
  return std::min(value, 255.0);
}

void ComputeLineRect(GraphicElement& line) {
  const float w = line.strokeWidth;
  line.rect.x = std::min(line.start.x, line.end.x);
  line.rect.y = std::min(line.start.y, line.end.y);
  // Example: start (10, 5), end (10, 50), w 2 gives x 10, y 5, width 2, height 47.
  line.rect.width = std::fabs(line.start.x - line.end.x) + w;
  line.rect.height = std::fabs(line.start.y - line.end.y) + w;
}

std::unique_ptr<GraphicElement> MakeGridLine(float x, float y, float width, float height) {
  auto line = std::make_unique<GraphicElement>();
  line->rect = FloatRect{x, y, width, height};
  line->capturedExtent = line->rect;
  line->paint.alpha = 0;
  line->strokeWidth = 0;
  line->stroked = false;
  line->horizontal = width > 2;
  return line;
}

bool NearRegionTopOrBottom(const FloatRect& region, const FloatRect& line) {
  return std::fabs(region.y - line.y) < 4 || std::fabs(region.Bottom() - line.y) < 4;
}

bool NearRegionLeftOrRight(const FloatRect& region, const FloatRect& line) {
  return std::fabs(region.x - line.x) < 4 || std::fabs(region.Right() - line.x) < 4;
}

float SlantDegrees(float ratio) {
  // Without this, atan of NaN would return NaN; a ratio of 1 gives 45.
  if (std::isnan(ratio)) return 0;
  return std::atan(ratio) * 180.0f / 3.14159265359f;
}
