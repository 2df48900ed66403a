// Table regions from clusters of ruling lines: which clusters become
// regions, their border and grid lines, boxes drawn inside them, and the
// density limit.
#include "analysis/ruled_tables/ruling_line_clusters.h"

#include <gtest/gtest.h>

#include "support/model/graphics_builder.h"

namespace {

using testsupport::AddRuledGrid;
using testsupport::StrokedRectGroup;
using testsupport::StrokeGroup;

struct Detected {
  nsPDFData::CTextPage page;
  RulingLineList horizontal;
  RulingLineList vertical;
  TableRegionList regions;

  void Cluster() {
    CollectRulingLines(page.graphicGroups, horizontal, vertical, 612, 792);
    ClusterRulingLines(regions, horizontal, vertical, page.graphicGroups);
  }
};

std::vector<float> Positions(const std::vector<std::unique_ptr<GraphicElement>>& lines, bool y) {
  std::vector<float> values;
  for (const auto& line : lines) values.push_back(y ? line->rect.y : line->rect.x);
  return values;
}

TEST(RulingLineClustersTest, ARuledGridBecomesARegionWithBordersAndInnerLines) {
  Detected d;
  AddRuledGrid(d.page, {100, 200, 300, 400}, {100, 130, 160, 190});
  d.Cluster();
  ASSERT_EQ(d.regions.size(), 1u);
  const TableRegion& region = *d.regions[0];
  EXPECT_FLOAT_EQ(region.rect.x, 100);
  EXPECT_FLOAT_EQ(region.rect.Right(), 401);
  EXPECT_FLOAT_EQ(region.rect.Bottom(), 191);
  EXPECT_EQ(Positions(region.horizontalGridLines, true), (std::vector<float>{100, 130, 160, 191}));
  EXPECT_EQ(Positions(region.verticalGridLines, false), (std::vector<float>{100, 200, 300, 401}));
  EXPECT_EQ(region.topBorder, region.horizontalGridLines.front().get());
  EXPECT_EQ(region.bottomBorder, region.horizontalGridLines.back().get());
  EXPECT_EQ(region.leftBorder, region.verticalGridLines.front().get());
  EXPECT_EQ(region.rightBorder, region.verticalGridLines.back().get());
  for (const auto& line : region.horizontalGridLines) EXPECT_FALSE(line->stroked);
}

TEST(RulingLineClustersTest, LinesLessThanFourApartClusterTogether) {
  const struct {
    float gap;
    std::size_t regions;
  } cases[] = {{3.9f, 1}, {4, 2}};
  for (const auto& c : cases) {
    Detected d;
    AddRuledGrid(d.page, {100, 200, 300}, {100, 130, 160});  // extents end at 161
    const float top = 161 + c.gap;
    // Shifted right, so that no rule of one grid continues a rule of the
    // other.
    AddRuledGrid(d.page, {110, 210, 310}, {top, top + 30, top + 60});
    d.Cluster();
    EXPECT_EQ(d.regions.size(), c.regions) << c.gap;
  }
}

TEST(RulingLineClustersTest, AClusterNeedsLinesBothWaysAndTwentyPointsEachWay) {
  const struct {
    const char* name;
    float right;
    bool withVertical;
    bool region;
  } cases[] = {
      {"20 wide", 119, true, true},
      {"19.5 wide", 118.5f, true, false},
      {"no vertical line", 200, false, false},
  };
  for (const auto& c : cases) {
    std::vector<std::unique_ptr<GraphicGroup>> groups;
    groups.push_back(StrokeGroup({100, 100}, {c.right, 100}));
    groups.push_back(StrokeGroup({100, 150}, {c.right, 150}));
    groups.push_back(c.withVertical ? StrokeGroup({c.right, 100}, {c.right, 150})
                                    : StrokeGroup({100, 125}, {c.right, 125}));
    RulingLineCluster cluster;
    for (const auto& group : groups) {
      GraphicElement* line = group->elements.front().get();
      line->horizontal = line->rect.width > line->rect.height;
      (line->horizontal ? cluster.horizontal : cluster.vertical).push_back(line);
    }
    cluster.box = FloatRect{100, 100, c.right + 1 - 100, 51};
    EXPECT_EQ(MakeTableRegionFromCluster(cluster, groups) != nullptr, c.region) << c.name;
  }
}

TEST(RulingLineClustersTest, RegionsDenserThanSevenPointsARowAreRejected) {
  // 100 high: 14 grid lines (7.1 a line) pass, 16 (6.25 a line) do not.
  const struct {
    int lines;
    std::size_t regions;
  } cases[] = {{14, 1}, {16, 0}};
  for (const auto& c : cases) {
    Detected d;
    std::vector<float> ys;
    for (int i = 0; i < c.lines; ++i)
      ys.push_back(100 + 99.0f * static_cast<float>(i) / static_cast<float>(c.lines - 1));
    AddRuledGrid(d.page, {100, 300}, ys);
    d.Cluster();
    EXPECT_EQ(d.regions.size(), c.regions) << c.lines;
  }
}

TEST(RulingLineClustersTest, AnInnerBoxIsTakenOutButABoxOnTheBottomBorderStays) {
  // A framed area with a 3-row grid, and a box inside drawn as four lines.
  Detected d;
  AddRuledGrid(d.page, {100, 400}, {100, 200, 300});
  d.page.graphicGroups.push_back(StrokedRectGroup({150, 120, 100, 40}));
  // A second box standing on the bottom border (its bottom edge is the
  // border itself).
  d.page.graphicGroups.push_back(StrokeGroup({300, 250}, {380, 250}));
  d.page.graphicGroups.push_back(StrokeGroup({300, 250}, {300, 300}));
  d.page.graphicGroups.push_back(StrokeGroup({380, 250}, {380, 300}));
  d.Cluster();
  ASSERT_EQ(d.regions.size(), 1u);
  const TableRegion& region = *d.regions[0];
  EXPECT_EQ(Positions(region.horizontalGridLines, true), (std::vector<float>{100, 200, 250, 301}));
  EXPECT_EQ(Positions(region.verticalGridLines, false), (std::vector<float>{100, 300, 380, 401}));
  EXPECT_EQ(region.bottomBorder, region.horizontalGridLines.back().get());
}

TEST(RulingLineClustersTest, ACurvedShapeInsideRejectsTheArea) {
  Detected d;
  AddRuledGrid(d.page, {100, 200, 300}, {100, 150, 200});
  auto curve = StrokeGroup({150, 160}, {170, 180});
  curve->elements.front()->curve = true;
  d.page.graphicGroups.push_back(std::move(curve));
  d.Cluster();
  EXPECT_TRUE(d.regions.empty());
}

TEST(RulingLineClustersTest, OnlyACurveWhoseBoxLiesInTheGrownAreaCounts) {
  // The area 100..200 across and down, grown by 6 on every side; each case
  // one path of the page, its box set apart from its segment's ends.
  const FloatRect area{100, 100, 100, 100};
  const struct {
    FloatRect box;
    bool curve;
    bool counts;
  } cases[] = {
      {{150, 150, 20, 20}, true, true},
      {{150, 150, 20, 20}, false, false},  // a straight path inside
      {{94, 94, 112, 112}, true, true},    // the grown area's very edges
      {{93, 150, 20, 20}, true, false},    // out by 1 to the left
      {{150, 150, 57, 20}, true, false},   // out by 1 to the right
      {{150, 150, 20, 57}, true, false},   // out by 1 below
      {{300, 300, 20, 20}, true, false},
  };
  for (const auto& c : cases) {
    std::vector<std::unique_ptr<GraphicGroup>> groups;
    groups.push_back(StrokeGroup({150, 160}, {170, 180}));
    groups.back()->box = c.box;
    groups.back()->elements.front()->curve = c.curve;
    EXPECT_EQ(ContainsCurvedShape(groups, area), c.counts) << c.box.x << "," << c.box.y << " curve " << c.curve;
  }
  // A curve inside among paths that do not count, before it or after it.
  std::vector<std::unique_ptr<GraphicGroup>> groups;
  groups.push_back(StrokeGroup({150, 160}, {170, 180}));
  groups.push_back(StrokeGroup({150, 160}, {170, 180}));
  groups.push_back(StrokeGroup({350, 360}, {370, 380}));
  groups[1]->elements.front()->curve = true;
  groups[2]->elements.front()->curve = true;
  EXPECT_TRUE(ContainsCurvedShape(groups, area));
  groups[1]->elements.front()->curve = false;
  EXPECT_FALSE(ContainsCurvedShape(groups, area));
}

}  // namespace
