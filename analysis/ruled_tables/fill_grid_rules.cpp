#include "analysis/ruled_tables/fill_grid_rules.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "analysis/features/decorations.h"

namespace {

constexpr float kOverlap = 0.5f;  // fills sharing less than this do not overlap
constexpr float kGutter = 4;      // the widest white gap between two shaded cells
constexpr float kAligned = 1.5f;  // cuts of two bands this close are one column edge
constexpr std::size_t kMinCuts = 3;  // two cells side by side
// Far more rectangles than any shaded table has: a drawing or a chart, not
// worth the quadratic search.
constexpr std::size_t kMaxFills = 5000;

// A coloured rectangle that may be a shaded cell, with its exact extent (the
// group's box is whole points).
struct CellFill {
  FloatRect rect;
  GraphicGroup* group;
};

// Reads the rectangles one way: for vertical cuts the cut positions are x
// and the bands run along y; for horizontal cuts the other way round.
struct Orientation {
  bool verticalCuts;
  float CutLow(const FloatRect& r) const { return verticalCuts ? r.x : r.y; }
  float CutHigh(const FloatRect& r) const { return verticalCuts ? r.Right() : r.Bottom(); }
  float SpanLow(const FloatRect& r) const { return verticalCuts ? r.y : r.x; }
  float SpanHigh(const FloatRect& r) const { return verticalCuts ? r.Bottom() : r.Right(); }
};

FloatRect ElementsExtent(const GraphicGroup& group) {
  float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
  for (const auto& e : group.elements) {
    x0 = std::min({x0, e->start.x, e->end.x});
    y0 = std::min({y0, e->start.y, e->end.y});
    x1 = std::max({x1, e->start.x, e->end.x});
    y1 = std::max({y1, e->start.y, e->end.y});
  }
  return FloatRect{x0, y0, x1 - x0, y1 - y0};
}

// Filled, coloured, four-sided rectangles smaller than half the page (a
// coloured page background is no cell).
std::vector<CellFill> CellFills(const std::vector<std::unique_ptr<GraphicGroup>>& groups,
                                float pageWidth, float pageHeight) {
  std::vector<CellFill> fills;
  for (const auto& group : groups) {
    if (!group->filled || group->consumed || group->fillAlpha <= 0 ||
        IsNearWhite(group->fillColour) || !IsFourSidedRectangle(*group))
      continue;
    const FloatRect rect = ElementsExtent(*group);
    if (rect.width * rect.height > 0.5f * pageWidth * pageHeight) continue;
    fills.push_back({rect, group.get()});
  }
  return fills;
}

// A cut: fill edges within a gutter of each other that no fill of the band
// crosses.
struct Cut {
  float low;
  float high;
  bool kept = false;
};

struct Band {
  float low;
  float high;
  std::vector<const CellFill*> fills;
  std::vector<Cut> cuts;
};

std::vector<Band> GroupIntoBands(const std::vector<CellFill>& fills, const Orientation& o) {
  std::vector<const CellFill*> sorted;
  for (const CellFill& fill : fills) sorted.push_back(&fill);
  std::stable_sort(sorted.begin(), sorted.end(), [&](const CellFill* a, const CellFill* b) {
    return o.SpanLow(a->rect) < o.SpanLow(b->rect);
  });
  std::vector<Band> bands;
  for (const CellFill* fill : sorted) {
    const float low = o.SpanLow(fill->rect);
    const float high = o.SpanHigh(fill->rect);
    if (bands.empty() || low > bands.back().high - kOverlap) bands.push_back({low, high, {}, {}});
    Band& band = bands.back();
    band.high = std::max(band.high, high);
    band.fills.push_back(fill);
  }
  return bands;
}

bool CrossedInBand(const Band& band, float position, const Orientation& o) {
  return std::any_of(band.fills.begin(), band.fills.end(), [&](const CellFill* fill) {
    return o.CutLow(fill->rect) < position - kOverlap &&
           o.CutHigh(fill->rect) > position + kOverlap;
  });
}

void FindCuts(Band& band, const Orientation& o) {
  std::vector<float> edges;
  for (const CellFill* fill : band.fills) {
    for (float edge : {o.CutLow(fill->rect), o.CutHigh(fill->rect)}) {
      if (!CrossedInBand(band, edge, o)) edges.push_back(edge);
    }
  }
  std::sort(edges.begin(), edges.end());
  for (float edge : edges) {
    if (!band.cuts.empty() && edge - band.cuts.back().low <= kGutter) {
      band.cuts.back().high = edge;
    } else {
      band.cuts.push_back({edge, edge});
    }
  }
}

bool CutsAlign(const Cut& a, const Cut& b) {
  return a.low - kAligned <= b.high && b.low - kAligned <= a.high;
}

// Keeps the cuts that another grid band repeats; a band keeps them only
// when enough remain. Returns how many bands keep cuts.
int KeepAlignedCuts(std::vector<Band>& bands) {
  int gridBands = 0;
  for (std::size_t i = 0; i < bands.size(); ++i) {
    if (bands[i].cuts.size() < kMinCuts) continue;
    std::size_t aligned = 0;
    for (Cut& cut : bands[i].cuts) {
      for (std::size_t j = 0; j < bands.size() && !cut.kept; ++j) {
        if (j == i || bands[j].cuts.size() < kMinCuts) continue;
        cut.kept = std::any_of(bands[j].cuts.begin(), bands[j].cuts.end(),
                               [&](const Cut& other) { return CutsAlign(cut, other); });
      }
      if (cut.kept) ++aligned;
    }
    if (aligned >= kMinCuts) {
      ++gridBands;
    } else {
      for (Cut& cut : bands[i].cuts) cut.kept = false;
    }
  }
  return gridBands;
}

// One band's share of a grid line: where it starts and ends along the cut,
// and the piece that ends lowest.
struct CutPiece {
  float position;
  float start;
  float end;
  GraphicElement* first;
  GraphicElement* last;
};

// The stroked lines already collected along one direction, sorted by their
// position across it, to tell where a drawn rule already marks a cell edge.
class DrawnRules {
 public:
  DrawnRules(const RulingLineList& lines, const Orientation& o) : o_(o) {
    for (const GraphicElement* line : lines) rects_.push_back(line->rect);
    std::sort(rects_.begin(), rects_.end(), [&](const FloatRect& a, const FloatRect& b) {
      return o_.CutLow(a) < o_.CutLow(b);
    });
  }

  // Whether a drawn rule lies within 3 of the position and runs past the
  // middle of the span.
  bool Cover(float position, float spanMiddle) const {
    auto it = std::lower_bound(rects_.begin(), rects_.end(), position - kNear - kWidest,
                               [&](const FloatRect& r, float p) { return o_.CutLow(r) < p; });
    for (; it != rects_.end() && o_.CutLow(*it) <= position + kNear; ++it) {
      if (o_.CutHigh(*it) < position - kNear) continue;
      if (o_.SpanLow(*it) <= spanMiddle && spanMiddle <= o_.SpanHigh(*it)) return true;
    }
    return false;
  }

 private:
  static constexpr float kNear = 3;
  static constexpr float kWidest = 6;  // no rule across is thicker than a short line
  Orientation o_;
  std::vector<FloatRect> rects_;
};

// The fill's side segments lying on the cut, made ruling lines, except
// where a drawn rule already lies: the drawn rule keeps its look as the
// cell's border.
void AddCutSides(const CellFill& fill, const Cut& cut, const Orientation& o,
                 const DrawnRules& drawn, RulingLineList& out, CutPiece& piece) {
  for (const auto& element : fill.group->elements) {
    const float dx = std::fabs(element->start.x - element->end.x);
    const float dy = std::fabs(element->start.y - element->end.y);
    const bool alongCut = o.verticalCuts ? dx < dy : dy < dx;
    if (!alongCut) continue;
    const float position = o.verticalCuts ? element->start.x : element->start.y;
    if (position < cut.low - kOverlap || position > cut.high + kOverlap) continue;
    const float spanMiddle = o.verticalCuts ? (element->start.y + element->end.y) / 2
                                            : (element->start.x + element->end.x) / 2;
    if (drawn.Cover(position, spanMiddle)) continue;
    PrepareRulingLine(*element, !o.verticalCuts, fill.group->drawingNumber);
    out.push_back(element.get());
    const float start = o.SpanLow(element->rect);
    const float end = o.SpanHigh(element->rect);
    if (piece.last == nullptr || start < piece.start) {
      piece.start = start;
      piece.first = element.get();
    }
    if (piece.last == nullptr || end > piece.end) {
      piece.end = end;
      piece.last = element.get();
    }
  }
}

// Whether a fill crosses the cut position somewhere between `from` and `to`
// along the cut.
bool FillCrossesBetween(const std::vector<CellFill>& fills, float position, float from, float to,
                        const Orientation& o) {
  return std::any_of(fills.begin(), fills.end(), [&](const CellFill& fill) {
    return o.CutLow(fill.rect) < position - kOverlap &&
           o.CutHigh(fill.rect) > position + kOverlap && o.SpanLow(fill.rect) < to &&
           o.SpanHigh(fill.rect) > from;
  });
}

// Lengthens the outer ends of a grid line through unshaded cells (a white
// header row over the shaded ones, a white last row) to the nearest drawn
// rule across the line, when that rule lies within three times the end
// share's length and no fill lies across the way. Returns which ends it
// lengthened.
struct ClosedEnds {
  bool top = false;
  bool bottom = false;
};

ClosedEnds ExtendToRules(const CutPiece& top, const CutPiece& bottom, const RulingLineList& across,
                   const std::vector<CellFill>& fills, const Orientation& o) {
  constexpr float kApart = 2;  // a rule this close already closes the line
  const float position = top.position;
  const GraphicElement* above = nullptr;
  const GraphicElement* below = nullptr;
  for (const GraphicElement* rule : across) {
    const FloatRect& r = rule->rect;
    if (o.CutLow(r) > position + kOverlap || o.CutHigh(r) < position - kOverlap) continue;
    if (o.SpanHigh(r) < top.start - kApart &&
        top.start - o.SpanLow(r) <= 3 * (top.end - top.start) &&
        (above == nullptr || o.SpanLow(r) > o.SpanLow(above->rect)))
      above = rule;
    if (o.SpanLow(r) > bottom.end + kApart &&
        o.SpanHigh(r) - bottom.end <= 3 * (bottom.end - bottom.start) &&
        (below == nullptr || o.SpanLow(r) < o.SpanLow(below->rect)))
      below = rule;
  }
  ClosedEnds closed;
  if (above != nullptr &&
      !FillCrossesBetween(fills, position, o.SpanLow(above->rect), top.start, o)) {
    closed.top = true;
    FloatRect& rect = top.first->rect;
    const float start = o.SpanLow(above->rect);
    if (o.verticalCuts) {
      rect.height = rect.Bottom() - start;
      rect.y = start;
    } else {
      rect.width = rect.Right() - start;
      rect.x = start;
    }
  }
  if (below != nullptr &&
      !FillCrossesBetween(fills, position, bottom.end, o.SpanHigh(below->rect), o)) {
    closed.bottom = true;
    FloatRect& rect = bottom.last->rect;
    if (o.verticalCuts) {
      rect.height = o.SpanHigh(below->rect) - rect.y;
    } else {
      rect.width = o.SpanHigh(below->rect) - rect.x;
    }
  }
  return closed;
}

// One grid line along the cut: its first and last band's shares, the white
// gaps it was bridged over next to them (0 when none) and which ends a drawn
// rule closes.
struct GridLine {
  CutPiece top;
  CutPiece bottom;
  float topGap = 0;
  float bottomGap = 0;
  ClosedEnds closed;
};

// Lengthens the last piece of each band's share of a grid line to the next
// band's share, across a gap no more than twice the taller share; then the
// line's two ends to the drawn rules that close it (ExtendToRules).
std::vector<GridLine> BridgeBands(std::vector<CutPiece>& pieces, const RulingLineList& across,
                                  const std::vector<CellFill>& fills, const Orientation& o) {
  std::sort(pieces.begin(), pieces.end(), [](const CutPiece& a, const CutPiece& b) {
    return a.position < b.position || (a.position == b.position && a.start < b.start);
  });
  std::vector<GridLine> lines;
  std::size_t first = 0;
  while (first < pieces.size()) {
    std::size_t end = first + 1;
    while (end < pieces.size() && pieces[end].position - pieces[first].position <= kAligned) ++end;
    std::sort(pieces.begin() + static_cast<std::ptrdiff_t>(first),
              pieces.begin() + static_cast<std::ptrdiff_t>(end),
              [](const CutPiece& a, const CutPiece& b) { return a.start < b.start; });
    GridLine line{pieces[first], pieces[end - 1], 0, 0, {}};
    for (std::size_t i = first; i + 1 < end; ++i) {
      const CutPiece& upper = pieces[i];
      const CutPiece& lower = pieces[i + 1];
      const float gap = lower.start - upper.end;
      const float taller = std::max(upper.end - upper.start, lower.end - lower.start);
      if (gap <= 0 || gap > 2 * taller) continue;
      if (i == first) line.topGap = gap;
      if (i + 2 == end) line.bottomGap = gap;
      FloatRect& rect = upper.last->rect;
      if (o.verticalCuts) {
        rect.height = lower.start - rect.y;
      } else {
        rect.width = lower.start - rect.x;
      }
    }
    line.closed = ExtendToRules(pieces[first], pieces[end - 1], across, fills, o);
    lines.push_back(line);
    first = end;
  }
  return lines;
}

// The column lines of one shaded table that end together at one side: their
// positions, where they end and the white row pitch beside that end.
struct TableEnd {
  std::vector<const GridLine*> lines;
  float end = 0;
  float pitch = 0;
};

// Whether the words set in the white strip beside a table's end read as one
// more row of it: some word lies there, each such word stays inside the
// strip and inside one column, and they fill two columns or more. A
// paragraph under the table crosses column edges or fills one column.
bool StripHoldsARow(const std::vector<FloatRect>& words, const TableEnd& table, float stripLow,
                    float stripHigh) {
  constexpr float kSlack = 1;
  std::vector<float> positions;
  for (const GridLine* line : table.lines) positions.push_back(line->top.position);
  std::sort(positions.begin(), positions.end());
  std::vector<bool> filled(positions.size() + 1, false);
  for (const FloatRect& word : words) {
    const float middle = word.y + word.height / 2;
    if (middle <= stripLow || middle >= stripHigh) continue;
    if (word.Right() <= positions.front() - kGutter || word.x >= positions.back() + kGutter)
      continue;
    if (word.y < stripLow - kSlack || word.Bottom() > stripHigh + kSlack) return false;
    const auto crossed = std::find_if(positions.begin(), positions.end(), [&](float p) {
      return word.x < p - kOverlap && word.Right() > p + kOverlap;
    });
    if (crossed != positions.end()) return false;
    const auto after = std::upper_bound(positions.begin(), positions.end(), word.x + kOverlap);
    filled[static_cast<std::size_t>(after - positions.begin())] = true;
  }
  return std::count(filled.begin() + 1, filled.end() - 1, true) >= 2;
}

// Groups the column lines that no drawn rule closes at one end and that were
// bridged over white rows into the tables they end together.
std::vector<TableEnd> OpenEnds(const std::vector<GridLine>& lines, bool bottom) {
  std::vector<const GridLine*> open;
  for (const GridLine& line : lines) {
    if (bottom ? !line.closed.bottom && line.bottomGap > 0 : !line.closed.top && line.topGap > 0)
      open.push_back(&line);
  }
  const auto endOf = [&](const GridLine* line) { return bottom ? line->bottom.end : line->top.start; };
  std::stable_sort(open.begin(), open.end(),
                   [&](const GridLine* a, const GridLine* b) { return endOf(a) < endOf(b); });
  std::vector<TableEnd> tables;
  for (const GridLine* line : open) {
    if (tables.empty() || endOf(line) - tables.back().end > kAligned)
      tables.push_back({{}, endOf(line), 0});
    TableEnd& table = tables.back();
    table.lines.push_back(line);
    table.pitch = std::max(table.pitch, bottom ? line->bottomGap : line->topGap);
  }
  std::erase_if(tables, [](const TableEnd& table) { return table.lines.size() < kMinCuts; });
  return tables;
}

// A table shaded on every other row may begin or end on a white row, with no
// rule to close it: its column lines stop at the shaded row next to it and
// the white row's cells fall outside the table, fused. Where the words of
// the white strip one row pitch beyond that end read as a row of the table
// (StripHoldsARow), the column lines are lengthened through it. The words'
// boxes are asked of their source at the first such end.
void ExtendThroughWhiteEndRows(const std::vector<GridLine>& lines,
                               const WordBoxesSource& wordBoxes) {
  std::optional<std::vector<FloatRect>> words;
  for (const bool bottom : {true, false}) {
    for (const TableEnd& table : OpenEnds(lines, bottom)) {
      const float low = bottom ? table.end : table.end - table.pitch;
      const float high = bottom ? table.end + table.pitch : table.end;
      if (!words) words = wordBoxes ? wordBoxes() : std::vector<FloatRect>{};
      if (!StripHoldsARow(*words, table, low, high)) continue;
      for (const GridLine* line : table.lines) {
        if (bottom) {
          FloatRect& rect = line->bottom.last->rect;
          rect.height = high - rect.y;
        } else {
          FloatRect& rect = line->top.first->rect;
          rect.height = rect.Bottom() - low;
          rect.y = low;
        }
      }
    }
  }
}

void CollectCuts(const std::vector<CellFill>& fills, const Orientation& o, RulingLineList& out,
                 const RulingLineList& across, const WordBoxesSource& words) {
  std::vector<Band> bands = GroupIntoBands(fills, o);
  for (Band& band : bands) FindCuts(band, o);
  if (KeepAlignedCuts(bands) < 2) return;
  const DrawnRules drawn(out, o);
  std::vector<CutPiece> pieces;
  for (const Band& band : bands) {
    for (const Cut& cut : band.cuts) {
      if (!cut.kept) continue;
      CutPiece piece{cut.low, 0, 0, nullptr, nullptr};
      for (const CellFill* fill : band.fills) AddCutSides(*fill, cut, o, drawn, out, piece);
      if (piece.last != nullptr) pieces.push_back(piece);
    }
  }
  const std::vector<GridLine> lines = BridgeBands(pieces, across, fills, o);
  // Rows run across the page, so only column lines pass through white rows.
  if (o.verticalCuts) ExtendThroughWhiteEndRows(lines, words);
}

}  // namespace

void CollectFillGridEdges(const std::vector<std::unique_ptr<GraphicGroup>>& groups,
                          RulingLineList& horizontal, RulingLineList& vertical, float pageWidth,
                          float pageHeight, const WordBoxesSource& words) {
  const std::vector<CellFill> fills = CellFills(groups, pageWidth, pageHeight);
  if (fills.size() < 2 * kMinCuts || fills.size() > kMaxFills) return;
  CollectCuts(fills, Orientation{true}, vertical, horizontal, words);
  CollectCuts(fills, Orientation{false}, horizontal, vertical, words);
}
