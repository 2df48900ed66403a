// The lines of a table area against the page's ruling lines: grid lines of
// a drawn area, the page lines under an area and the covered parts that the
// pruning cuts away.
#include "analysis/ruled_tables/region_lines.h"

#include <gtest/gtest.h>

#include "support/model/graphics_builder.h"

namespace {

using testsupport::StrokeGroup;

std::vector<std::pair<float, float>> Spans(const GraphicElement& line) {
  std::vector<std::pair<float, float>> spans;
  for (const CoveredSpan& span : line.coveredSpans) spans.emplace_back(span.start, span.end);
  return spans;
}

TEST(RegionLinesTest, CoveredSpansMergeWhenTheyMeetOrComeWithinFour) {
  GraphicElement line;
  AddCoveredSpan(line, 10, 20);
  AddCoveredSpan(line, 40, 50);
  EXPECT_EQ(Spans(line), (std::vector<std::pair<float, float>>{{10, 20}, {40, 50}}));
  AddCoveredSpan(line, 18, 42);
  EXPECT_EQ(Spans(line), (std::vector<std::pair<float, float>>{{10, 50}}));
  AddCoveredSpan(line, 53.5f, 60);  // 3.5 beyond the end: joins
  AddCoveredSpan(line, 0, 5.5f);    // 4.5 before the start: stays apart
  EXPECT_EQ(Spans(line), (std::vector<std::pair<float, float>>{{0, 5.5f}, {10, 60}}));
}

TEST(RegionLinesTest, ALineIsMarkedUsedOrCoveredByWhatOfItLiesUnderTheTable) {
  const FloatRect table{100, 100, 200, 100};  // x from 100 to 300
  const struct {
    const char* name;
    float from, to;  // the line's x extent (stroke width 1 included)
    bool used;
    std::vector<std::pair<float, float>> spans;
  } cases[] = {
      {"inside", 97, 303, true, {}},
      {"running out on the right", 150, 350, false, {{150, 300}}},
      {"running in from the left", 50, 250, false, {{100, 250}}},
      {"crossing", 50, 350, false, {{100, 300}}},
  };
  for (const auto& c : cases) {
    auto group = StrokeGroup({c.from, 150}, {c.to - 1, 150});
    GraphicElement& line = *group->elements.front();
    line.horizontal = true;
    MarkLineCoveredByTable(line, table);
    EXPECT_EQ(line.used, c.used) << c.name;
    EXPECT_EQ(Spans(line), c.spans) << c.name;
  }
}

TEST(RegionLinesTest, JoinedPiecesAreMarkedEachByItsOwnExtent) {
  auto head = StrokeGroup({100, 150}, {199, 150});
  auto piece = StrokeGroup({200, 150}, {399, 150});
  GraphicElement& line = *head->elements.front();
  line.horizontal = true;
  piece->elements.front()->horizontal = true;
  line.joinedPieces.push_back(piece->elements.front().get());
  MarkLineCoveredByTable(line, FloatRect{90, 100, 200, 100});
  EXPECT_TRUE(line.used);
  EXPECT_EQ(Spans(*piece->elements.front()), (std::vector<std::pair<float, float>>{{200, 290}}));
}

TEST(RegionLinesTest, ADrawnAreaTakesThePageLinesInsideAndAcrossIt) {
  std::vector<std::unique_ptr<GraphicGroup>> groups;
  groups.push_back(StrokeGroup({50, 150}, {450, 150}));   // across the whole area
  groups.push_back(StrokeGroup({150, 103}, {250, 103}));  // 3 below the area's top
  groups.push_back(StrokeGroup({150, 170}, {250, 170}));  // inside
  groups.push_back(StrokeGroup({200, 50}, {200, 180}));   // in through the top
  RulingLineList horizontal{groups[0]->elements[0].get(), groups[1]->elements[0].get(),
                            groups[2]->elements[0].get()};
  RulingLineList vertical{groups[3]->elements[0].get()};
  TableRegion region;
  region.rect = FloatRect{100, 100, 300, 100};
  BuildRegionLinesFromPage(region, horizontal, vertical);

  std::vector<FloatRect> rows;
  for (const auto& line : region.horizontalGridLines) rows.push_back(line->rect);
  ASSERT_EQ(rows.size(), 4u);  // top border, the crossing piece, the inner line, bottom border
  EXPECT_EQ(region.topBorder, region.horizontalGridLines.front().get());
  EXPECT_EQ(region.bottomBorder, region.horizontalGridLines.back().get());
  EXPECT_FLOAT_EQ(rows[1].x, 100);
  EXPECT_FLOAT_EQ(rows[1].width, 300);
  EXPECT_FLOAT_EQ(rows[2].y, 170);
  ASSERT_EQ(region.verticalGridLines.size(), 3u);
  const FloatRect& piece = region.verticalGridLines[1]->rect;
  EXPECT_FLOAT_EQ(piece.y, 100);
  EXPECT_FLOAT_EQ(piece.height, 81);
}

}  // namespace
