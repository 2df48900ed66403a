#include "export/spreadsheet/table_rebuild/chart_words.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "export/spreadsheet/table_rebuild/table_builder.h"
#include "model/geometry.h"
#include "model/graphic_records.h"

namespace {

// A bar is thicker than a rule (a rule is at most 3 points thick).
constexpr float kChartBarLeastThickness = 3.0f;
// Bars of one chart stand on one base line and have one thickness, within
// this many points; two lengths differ by more.
constexpr float kChartBarSameEdge = 1.0f;
constexpr size_t kChartLeastBars = 3;
// A path drawing a series of data has at least this many slanted or curved
// pieces; a piece is slanted when it runs at least this far along both axes.
constexpr size_t kChartLeastDataPieces = 3;
constexpr float kChartSlantLeast = 0.5f;
// The data of a chart spans at least this many points one way: a smaller
// drawing is an icon or a mark.
constexpr float kChartLeastExtent = 36.0f;
// A fill at least this light on every channel is a background, not data.
constexpr double kChartNearWhite = 230;
// A gridline or axis joins a chart when it comes within this many points of
// the chart's box and is at most this many times as long as the box (plus
// that reach at both ends); the lines that joined grow the box for the
// next pass, at most this many passes.
constexpr float kChartLineReach = 2.0f;
constexpr float kChartLineLengthShare = 2.0f;
constexpr size_t kChartGrowthPasses = 8;
// A mark of the legend is a small filled shape (at most this many points
// each way) at most this far from the chart's box.
constexpr float kChartLegendMarkSize = 12.0f;
constexpr float kChartLegendReach = 24.0f;
// A chart's word touches its area grown by this many of its sizes, and lies
// within the area grown by the larger number.
constexpr float kChartWordTouch = 1.5f;
constexpr float kChartWordReach = 6.0f;

FloatRect ChartGrown(const FloatRect& box, float byX, float byY) {
  return {box.x - byX, box.y - byY, box.width + 2 * byX, box.height + 2 * byY};
}

bool ChartBoxesMeet(const FloatRect& a, const FloatRect& b) {
  return a.x <= b.Right() && b.x <= a.Right() && a.y <= b.Bottom() && b.y <= a.Bottom();
}

bool ChartBoxInside(const FloatRect& inner, const FloatRect& outer) {
  return inner.x >= outer.x && inner.Right() <= outer.Right() && inner.y >= outer.y &&
         inner.Bottom() <= outer.Bottom();
}

// The middle of every word of the page, sorted by height on the page, for
// telling a bar from a cell's fill.
std::vector<FloatPoint> ChartWordMiddles(const nsPDFData::CTextPage& page) {
  std::vector<FloatPoint> middles;
  for (const PageTextLine& pageLine : PageTextLines(page)) {
    for (const nsPDFData::CTextWord* word : pageLine.line->words) {
      middles.push_back({word->box.x + word->box.width / 2, word->box.y + word->box.height / 2});
    }
  }
  std::sort(middles.begin(), middles.end(),
            [](const FloatPoint& a, const FloatPoint& b) { return a.y < b.y; });
  return middles;
}

// Whether a word's middle lies inside the box; `middles` sorted by height,
// so that only the words level with the box are looked at.
bool ChartCoversText(const FloatRect& box, const std::vector<FloatPoint>& middles) {
  auto at = std::upper_bound(middles.begin(), middles.end(), box.y,
                             [](float y, const FloatPoint& p) { return y < p.y; });
  for (; at != middles.end() && at->y < box.Bottom(); ++at) {
    if (at->x > box.x && at->x < box.Right()) return true;
  }
  return false;
}

// A filled shape that is no background: drawn, kept, not near white.
bool ChartFilledInk(const GraphicGroup& group) {
  if (!group.filled || !group.keep) return false;
  const RgbColour& c = group.fillColour;
  return !(c.red >= kChartNearWhite && c.green >= kChartNearWhite && c.blue >= kChartNearWhite);
}

bool ChartSlantedOrCurved(const GraphicElement& element) {
  return element.curve || (std::fabs(element.end.x - element.start.x) >= kChartSlantLeast &&
                           std::fabs(element.end.y - element.start.y) >= kChartSlantLeast);
}

// Bars standing on one base line with one thickness and two lengths or
// more, as runs of `bars` sorted by (base, thickness): vertical bars when
// `upright`, bars growing to the right otherwise. Appends each run's box.
void AddBarRuns(std::vector<FloatRect> bars, bool upright, std::vector<FloatRect>& areas) {
  auto base = [&](const FloatRect& b) { return upright ? b.Bottom() : b.x; };
  auto thickness = [&](const FloatRect& b) { return upright ? b.width : b.height; };
  auto length = [&](const FloatRect& b) { return upright ? b.height : b.width; };
  std::sort(bars.begin(), bars.end(), [&](const FloatRect& a, const FloatRect& b) {
    return base(a) != base(b) ? base(a) < base(b) : thickness(a) < thickness(b);
  });
  std::vector<bool> taken(bars.size(), false);
  for (size_t i = 0; i < bars.size(); ++i) {
    if (taken[i]) continue;
    FloatRect box = bars[i];
    size_t count = 1;
    float shortest = length(bars[i]);
    float longest = shortest;
    for (size_t k = i + 1; k < bars.size() && base(bars[k]) - base(bars[i]) <= kChartBarSameEdge; ++k) {
      if (taken[k] || std::fabs(thickness(bars[k]) - thickness(bars[i])) > kChartBarSameEdge) continue;
      taken[k] = true;
      ++count;
      box = UnionRects(box, bars[k]);
      shortest = std::min(shortest, length(bars[k]));
      longest = std::max(longest, length(bars[k]));
    }
    if (count >= kChartLeastBars && longest - shortest > kChartBarSameEdge) areas.push_back(box);
  }
}

// Grows the area by the straight thin lines drawn across or along it (and
// then by those meeting them: the axes and the gridlines beyond the data)
// and by the small filled marks beside it.
FloatRect GrowChartArea(FloatRect area, const nsPDFData::CTextPage& page,
                        const std::vector<FloatPoint>& middles) {
  std::vector<const GraphicGroup*> lines;
  std::vector<const GraphicGroup*> marks;
  for (const auto& group : page.graphicGroups) {
    if (!group || group->elements.empty()) continue;
    const FloatRect& box = group->box;
    if (std::min(box.width, box.height) <= kChartBarLeastThickness &&
        std::none_of(group->elements.begin(), group->elements.end(),
                     [](const auto& e) { return ChartSlantedOrCurved(*e); })) {
      lines.push_back(group.get());
    } else if (ChartFilledInk(*group) && box.width <= kChartLegendMarkSize &&
               box.height <= kChartLegendMarkSize && !ChartCoversText(box, middles)) {
      marks.push_back(group.get());
    }
  }
  std::vector<bool> joined(lines.size(), false);
  for (size_t pass = 0; pass < kChartGrowthPasses; ++pass) {
    bool grew = false;
    for (size_t i = 0; i < lines.size(); ++i) {
      if (joined[i]) continue;
      const FloatRect& box = lines[i]->box;
      // A rule much longer than the chart (across the page) is not its own.
      const bool fits = box.width <= kChartLineLengthShare * area.width + 2 * kChartLineReach &&
                        box.height <= kChartLineLengthShare * area.height + 2 * kChartLineReach;
      if (!fits || !ChartBoxesMeet(box, ChartGrown(area, kChartLineReach, kChartLineReach))) continue;
      joined[i] = true;
      area = UnionRects(area, box);
      grew = true;
    }
    if (!grew) break;
  }
  const FloatRect legendReach = ChartGrown(area, kChartLegendReach, kChartLegendReach);
  for (const GraphicGroup* mark : marks) {
    if (ChartBoxInside(mark->box, legendReach)) area = UnionRects(area, mark->box);
  }
  return area;
}

}  // namespace

std::vector<FloatRect> PageChartAreas(const nsPDFData::CTextPage& page) {
  std::vector<FloatRect> bars;
  std::vector<FloatRect> seeds;
  std::vector<FloatPoint> middles;
  bool middlesRead = false;
  for (const auto& group : page.graphicGroups) {
    if (!group || group->elements.empty()) continue;
    const size_t dataPieces = static_cast<size_t>(
        std::count_if(group->elements.begin(), group->elements.end(),
                      [](const auto& e) { return ChartSlantedOrCurved(*e); }));
    const bool straightPieces = std::none_of(group->elements.begin(), group->elements.end(),
                                             [](const auto& e) { return e->curve; });
    const FloatRect& box = group->box;
    if (!middlesRead && (dataPieces >= kChartLeastDataPieces || ChartFilledInk(*group))) {
      middles = ChartWordMiddles(page);
      middlesRead = true;
    }
    if (dataPieces >= kChartLeastDataPieces) {
      // A stroked polyline is a series of data, whatever lies under it; a
      // filled shape (a slice, an area) holds no text, where a badge, a
      // frame with rounded corners or a shape of a diagram does.
      const bool series = straightPieces && !group->filled;
      if (std::max(box.width, box.height) >= kChartLeastExtent &&
          (series || !ChartCoversText(box, middles))) {
        seeds.push_back(box);
      }
      continue;
    }
    if (ChartFilledInk(*group) && dataPieces == 0 &&
        std::min(box.width, box.height) > kChartBarLeastThickness && !ChartCoversText(box, middles)) {
      bars.push_back(box);
    }
  }
  AddBarRuns(bars, true, seeds);
  AddBarRuns(bars, false, seeds);
  std::erase_if(seeds, [](const FloatRect& seed) {
    return std::max(seed.width, seed.height) < kChartLeastExtent;
  });
  if (seeds.empty()) return {};
  // Seeds that meet (the series of one chart, the bars of two series) make
  // one chart.
  std::vector<FloatRect> areas;
  for (const FloatRect& seed : seeds) {
    FloatRect merged = seed;
    for (auto it = areas.begin(); it != areas.end();) {
      if (ChartBoxesMeet(*it, merged)) {
        merged = UnionRects(merged, *it);
        it = areas.erase(it);
      } else {
        ++it;
      }
    }
    areas.push_back(merged);
  }
  for (FloatRect& area : areas) area = GrowChartArea(area, page, middles);
  return areas;
}

bool IsChartWord(const FloatRect& box, float size, const std::vector<FloatRect>& chartAreas) {
  if (!(size > 0)) return false;
  return std::any_of(chartAreas.begin(), chartAreas.end(), [&](const FloatRect& area) {
    return ChartBoxesMeet(box, ChartGrown(area, kChartWordTouch * size, kChartWordTouch * size)) &&
           ChartBoxInside(box, ChartGrown(area, kChartWordReach * size, kChartWordReach * size));
  });
}
