// The pruning of the drawings that tables and decorations took: consumed
// groups, lines wholly under a table and lines a table covers in part,
// whichever way they were drawn.
#include "analysis/ruled_tables/graphics_pruning.h"

#include <gtest/gtest.h>

#include "analysis/ruled_tables/region_lines.h"
#include "support/model/graphics_builder.h"

namespace {

using testsupport::StrokeGroup;

// A vertical page line from `from` to `to` (in y) as the ruling-line pass
// leaves it, covered by a table from y = 100 to 150.
GraphicGroupList CoveredVerticalLine(float from, float to) {
  GraphicGroupList groups;
  groups.push_back(StrokeGroup({100, from}, {100, to}, 1));
  GraphicElement& line = *groups[0]->elements[0];
  line.horizontal = false;
  MarkLineCoveredByTable(line, FloatRect{50, 100, 100, 50});
  return groups;
}

std::vector<std::pair<float, float>> Extents(const GraphicGroupList& groups) {
  std::vector<std::pair<float, float>> extents;
  for (const auto& group : groups) {
    for (const auto& element : group->elements)
      extents.emplace_back(element->capturedExtent.y, element->capturedExtent.Bottom());
  }
  return extents;
}

TEST(GraphicsPruningTest, APartlyCoveredLineKeepsItsFreePartWhicheverWayItWasDrawn) {
  const struct {
    const char* name;
    float from, to;
    std::vector<std::pair<float, float>> kept;
  } cases[] = {
      {"drawn down, free below", 100, 189, {{150, 190}}},
      {"drawn up, free below", 189, 100, {{150, 190}}},
      {"drawn down, free above", 40, 129, {{40, 100}}},
      {"drawn up, free above", 129, 40, {{40, 100}}},
      {"free on both sides", 189, 40, {{150, 190}, {40, 100}}},
      {"wholly under the table", 100, 140, {}},
  };
  for (const auto& c : cases) {
    GraphicGroupList groups = CoveredVerticalLine(c.from, c.to);
    PruneTableAndDecorationGraphics(groups);
    EXPECT_EQ(Extents(groups), c.kept) << c.name;
    for (const auto& group : groups) {
      const GraphicElement& e = *group->elements[0];
      EXPECT_FLOAT_EQ(std::min(e.start.y, e.end.y), e.capturedExtent.y) << c.name;
      EXPECT_FLOAT_EQ(group->box.y, e.capturedExtent.y) << c.name;
      EXPECT_TRUE(e.coveredSpans.empty()) << c.name;
    }
  }
}

TEST(GraphicsPruningTest, ConsumedGroupsAndUsedLinesGo) {
  GraphicGroupList groups;
  groups.push_back(StrokeGroup({100, 100}, {200, 100}));
  groups.back()->consumed = true;
  groups.push_back(StrokeGroup({100, 120}, {200, 120}));
  groups.back()->elements[0]->used = true;
  groups.push_back(StrokeGroup({100, 140}, {200, 140}));
  const GraphicGroup* kept = groups.back().get();
  PruneTableAndDecorationGraphics(groups);
  ASSERT_EQ(groups.size(), 1u);
  EXPECT_EQ(groups[0].get(), kept);
}

}  // namespace
