// The charts export B finds on a page from its drawings: bars standing on
// one base line with different lengths and series drawn as polylines are
// charts; the fills of table cells and marks of one size are not.
#include "export/spreadsheet/table_rebuild/chart_words.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "support/model/graphics_builder.h"
#include "support/model/page_model_builder.h"

using testsupport::FilledRectGroup;
using testsupport::PageModelBuilder;

namespace {

// An unfilled path of straight stroked pieces through the points.
std::unique_ptr<GraphicGroup> PolylineGroup(const std::vector<FloatPoint>& points) {
  auto group = std::make_unique<GraphicGroup>();
  group->filled = false;
  float left = points.front().x, top = points.front().y, right = left, bottom = top;
  for (size_t k = 1; k < points.size(); ++k) {
    auto element = std::make_unique<GraphicElement>();
    element->start = points[k - 1];
    element->end = points[k];
    element->firstControl = element->secondControl = element->start;
    group->elements.push_back(std::move(element));
    left = std::min(left, points[k].x);
    right = std::max(right, points[k].x);
    top = std::min(top, points[k].y);
    bottom = std::max(bottom, points[k].y);
  }
  group->box = {left, top, right - left, bottom - top};
  return group;
}

TEST(ChartWordsTest, BarsAndSeriesAreChartsAndTheFillsOfCellsAreNot) {
  struct Case {
    const char* name;
    std::vector<FloatRect> fills;  // filled rectangles, dark blue
    std::vector<FloatPoint> polyline;
    bool wordsInFills;  // a word in the middle of each fill
    size_t charts;
  };
  const Case cases[] = {
      {"bars of three heights", {{300, 160, 12, 40}, {320, 140, 12, 60}, {340, 170, 12, 30}}, {}, false, 1},
      {"shaded cells holding words", {{300, 160, 12, 40}, {320, 140, 12, 60}, {340, 170, 12, 30}}, {}, true, 0},
      {"marks of one size", {{300, 160, 12, 40}, {320, 160, 12, 40}, {340, 160, 12, 40}}, {}, false, 0},
      {"two bars", {{300, 160, 12, 40}, {320, 140, 12, 60}}, {}, false, 0},
      {"a series", {}, {{300, 180}, {330, 160}, {360, 170}, {390, 140}}, false, 1},
      {"a tick", {}, {{300, 180}, {304, 186}, {312, 172}}, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PageModelBuilder builder;
    builder.Block().Word("Total", {72, 100, 25, 10});
    if (c.wordsInFills) {
      for (const FloatRect& fill : c.fills) {
        builder.Word("5", {fill.x + 3, fill.y + fill.height / 2 - 5, 6, 10});
      }
    }
    testsupport::BuiltPage built = builder.Finish();
    for (const FloatRect& fill : c.fills) {
      built.page->graphicGroups.push_back(FilledRectGroup(fill, {40, 80, 200}));
    }
    if (!c.polyline.empty()) built.page->graphicGroups.push_back(PolylineGroup(c.polyline));
    EXPECT_EQ(PageChartAreas(*built.page).size(), c.charts);
  }
}

}  // namespace
