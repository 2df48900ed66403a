#include "analysis/ruled_tables/cell_borders_fill.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "analysis/grid/table_grid.h"
#include "analysis/ruled_tables/ruling_lines.h"
#include "model/geometry.h"

namespace {

bool StrictlyHolds(const GraphicElement& line, float position, bool alongY) {
  const FloatRect& e = line.capturedExtent;
  return alongY ? (e.y < position && position < e.Bottom()) : (e.x < position && position < e.Right());
}

const GraphicElement& PickLinePiece(const GraphicElement& line, float position, bool alongY) {
  if (line.joinedPieces.empty()) return line;
  const GraphicElement* choice = StrictlyHolds(line, position, alongY) ? &line : nullptr;
  // A line that holds the position and beats every piece holding it gives
  // way to the first of those pieces.
  const GraphicElement* firstHolding = nullptr;
  for (const GraphicElement* piece : line.joinedPieces) {
    if (!StrictlyHolds(*piece, position, alongY)) continue;
    if (firstHolding == nullptr) firstHolding = piece;
    if (choice == nullptr || piece->strokeWidth > choice->strokeWidth ||
        piece->drawingNumber > choice->drawingNumber)
      choice = piece;
  }
  if (choice == nullptr) return line;
  if (choice == &line && firstHolding != nullptr) return *firstHolding;
  return *choice;
}

struct Side {
  RgbaBytes* colour;
  int32_t* dash;
  float* width;
};

void ApplyBorder(const GraphicElement& element, const Side& side) {
  *side.dash = element.dashClass;
  *side.width = element.strokeWidth;
  if (element.stroked)
    *side.colour = element.paint;
}

// The page lines of one axis near the cell's two sides: `lines` sorted by
// position, from index `start` on (the lines before it end before `low` -
// 3); a line must reach across `middle` along its own axis.
void FindSideLines(const RulingLineList& lines, std::size_t start, float low, float high, float middle,
                   bool vertical, const GraphicElement*& first, const GraphicElement*& second) {
  first = nullptr;
  second = nullptr;
  for (std::size_t i = start; i < lines.size(); ++i) {
    const GraphicElement* line = lines[i];
    const FloatRect& r = line->rect;
    const float position = vertical ? r.x : r.y;
    const float extent = vertical ? r.width : r.height;
    if (position + extent < low - 3) continue;
    if (position > high + 3) break;
    const bool across = vertical ? (r.y < middle && middle < r.Bottom())
                                 : (r.x < middle && middle < r.Right());
    if (!across) continue;
    if (std::fabs(position - low) <= 3) {
      if (first == nullptr) first = line;
    } else if (std::fabs(position - high) <= 3) {
      if (second == nullptr) second = line;
    }
    if (first != nullptr && second != nullptr) break;
  }
}

// The value cut toward zero, held within plus and minus 1e15 (0 for one
// that is not a number). Plain comparisons clamp it: the cells of a table
// ask for four such parts each.
long long WholePart(float value) {
  if (!(value == value)) return 0;
  const float held = value > 1e15f ? 1e15f : (value < -1e15f ? -1e15f : value);
  return static_cast<long long>(held);
}

// The running farthest far edge of the lines, as RegionLineReach keeps it.
std::vector<float> RunningReach(const RulingLineList& lines, bool vertical) {
  std::vector<float> reach;
  reach.reserve(lines.size());
  float farthest = -std::numeric_limits<float>::infinity();
  for (const GraphicElement* line : lines) {
    const FloatRect& r = line->rect;
    const float farEdge = vertical ? r.x + r.width : r.y + r.height;
    farthest = farEdge == farEdge ? std::max(farthest, farEdge) : std::numeric_limits<float>::infinity();
    reach.push_back(farthest);
  }
  return reach;
}

// The end of the whole squares from `first` on whose start lies below
// `end`: `first` itself when there is none (`end` not past it, or not a
// number).
long long SquaresBelow(long long first, float end) {
  if (!(end > static_cast<float>(first))) return first;
  // `end` is a number here: a plain comparison holds it, without the
  // library call that the not-a-number rules of fmin cost.
  return static_cast<long long>(std::ceil(end < 1e15f ? end : 1e15f));
}

// The one colour index filling the cell's inside, or 0.
uint32_t InsideColour(const FloatRect& cell, const CellBorders& b, const FillColourGrid& grid) {
  const float top = cell.y;
  const float bottom = cell.Bottom();
  const float left = cell.x;
  const float right = cell.Right();
  if (top + b.topWidth + b.bottomWidth > bottom - 6 || left + b.leftWidth + b.rightWidth > right - 6)
    return 0;
  const float rowEnd = bottom - static_cast<float>(WholePart(b.bottomWidth)) - 4;
  const float columnEnd = right - static_cast<float>(WholePart(b.rightWidth)) - 4;
  const long long firstRow = WholePart(top + static_cast<float>(WholePart(b.topWidth)) + 4);
  const long long firstColumn = WholePart(left + static_cast<float>(WholePart(b.leftWidth)) + 4);
  return grid.UniformIndex(firstColumn, firstRow, SquaresBelow(firstColumn, columnEnd),
                           SquaresBelow(firstRow, rowEnd));
}

void MarkShapesUnder(const FloatRect& cell, const std::vector<GraphicGroup*>& shapes) {
  for (GraphicGroup* shape : shapes) {
    const FloatRect& box = shape->box;
    if (box.Bottom() < cell.y) continue;
    if (box.y > cell.Bottom()) break;
    const FloatRect common = IntersectRects(box, cell);
    if (common.width > 0 && common.height > 0) shape->consumed = true;
  }
}

// Whether two colours of channels 0 to 255 are the same paint.
bool SameColour(const RgbaColour& a, double red, double green, double blue) {
  constexpr double kTolerance = 1.0;
  return std::fabs(a.red - red) <= kTolerance && std::fabs(a.green - green) <= kTolerance &&
         std::fabs(a.blue - blue) <= kTolerance;
}

// Drops the highlight of the words in `line` (and the lines below it, but
// not inside a nested table, whose cells have fills of their own) that was
// taken from a shape of the cell's own fill colour: a cell painted in
// pieces lends some of its words a piece as a "highlight", which is only
// the cell's background.
void ClearHighlightsOfFill(nsPDFData::CTextLine& line, const LogicTableCell& cell) {
  for (nsPDFData::CTextWord* word : line.words) {
    if (word->highlighted &&
        SameColour(word->highlightColour, cell.fillRed, cell.fillGreen, cell.fillBlue)) {
      word->highlighted = false;
    }
  }
  for (auto& child : line.children) {
    if (child->kind == nsPDFData::kKindTable) continue;
    if (auto* childLine = dynamic_cast<nsPDFData::CTextLine*>(child.get()))
      ClearHighlightsOfFill(*childLine, cell);
  }
}

}  // namespace

const GraphicElement& PickLinePieceAtY(const GraphicElement& line, float y) {
  return PickLinePiece(line, y, true);
}

const GraphicElement& PickLinePieceAtX(const GraphicElement& line, float x) {
  return PickLinePiece(line, x, false);
}

RegionLineReach::RegionLineReach(const TableRegion& region)
    : horizontal_(RunningReach(region.pageHorizontalLines, false)),
      vertical_(RunningReach(region.pageVerticalLines, true)) {}

const GraphicElement& RegionLineReach::VerticalPieceAt(const GraphicElement& line, float y) const {
  // A height that is not a number matches none and is read afresh; plus
  // and minus zero hold the same pieces (StrictlyHolds only compares).
  if (&line != lastVerticalLine_ || !(y == lastVerticalY_)) {
    lastVerticalLine_ = &line;
    lastVerticalY_ = y;
    lastVerticalPiece_ = &PickLinePieceAtY(line, y);
  }
  return *lastVerticalPiece_;
}

std::size_t RegionLineReach::FirstFrom(const std::vector<float>& reach, float low, LastAnswer& last) {
  const float nearSide = low - 3;
  std::size_t first = 0;
  if (low > last.low) {
    // A higher side has a near side no lower (the subtraction keeps the
    // order): the lines passed for the last one are passed for it too.
    first = last.first;
    while (first < reach.size() && reach[first] < nearSide) ++first;
  } else {
    first = static_cast<std::size_t>(
        std::partition_point(reach.begin(), reach.end(), [&](float farthest) { return farthest < nearSide; }) -
        reach.begin());
  }
  last = LastAnswer{low, first};
  return first;
}

void ApplyCellBordersAndFill(const nsPDFData::CLogicTable& table, LogicTableCell& cell,
                             const TableRegion& region, const std::vector<GraphicGroup*>& shapes,
                             const FillColourGrid& grid) {
  ApplyCellBordersAndFill(CellRect(table, cell), cell, region, RegionLineReach(region), shapes, grid);
}

void ApplyCellBordersAndFill(const FloatRect& rect, LogicTableCell& cell, const TableRegion& region,
                             const RegionLineReach& reach, const std::vector<GraphicGroup*>& shapes,
                             const FillColourGrid& grid) {
  const float midX = rect.x + rect.width * 0.5f;
  const float midY = rect.y + rect.height * 0.5f;
  CellBorders& b = cell.borders;
  const GraphicElement* left = nullptr;
  const GraphicElement* right = nullptr;
  FindSideLines(region.pageVerticalLines, reach.FirstVerticalFrom(rect.x), rect.x, rect.Right(), midY,
                true, left, right);
  if (left != nullptr) ApplyBorder(reach.VerticalPieceAt(*left, midY), {&b.leftColour, &b.leftDash, &b.leftWidth});
  if (right != nullptr)
    ApplyBorder(reach.VerticalPieceAt(*right, midY), {&b.rightColour, &b.rightDash, &b.rightWidth});
  const GraphicElement* top = nullptr;
  const GraphicElement* bottom = nullptr;
  FindSideLines(region.pageHorizontalLines, reach.FirstHorizontalFrom(rect.y), rect.y, rect.Bottom(),
                midX, false, top, bottom);
  if (top != nullptr) ApplyBorder(PickLinePieceAtX(*top, midX), {&b.topColour, &b.topDash, &b.topWidth});
  if (bottom != nullptr)
    ApplyBorder(PickLinePieceAtX(*bottom, midX), {&b.bottomColour, &b.bottomDash, &b.bottomWidth});

  if (!grid.Exists()) return;
  const uint32_t index = InsideColour(rect, b, grid);
  if (index == 0) return;
  const RgbaColour& colour = grid.Colour(index);
  if (colour.red < 250 || colour.green < 250 || colour.blue < 250) {
    SetCellFillColour(cell, ToRgbaBytes(colour));
    if (cell.content) ClearHighlightsOfFill(*cell.content, cell);
  }
  MarkShapesUnder(rect, shapes);
}
