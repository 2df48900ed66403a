/*
 * Checks how table regions are copied, moved to a page, assigned and torn down. A fixture builds a
 * region that owns its grid lines and table but only points at a page line it does not own, so the
 * tests can show that copies and teardown treat the two kinds of member differently. Where a test
 * frees the source before reading the copy, that shows the copy holds nothing of the source.
 */
#include "model/table_region.h"

#include <gtest/gtest.h>

namespace {

// Fills every field of a drawing, the captured ones included, so a copy shows which fields it
// carries and which it resets. A line is horizontal when wider than 2, so Line(10, 20, 1, 40) is
// vertical and Line(10, 40, 100, 1) horizontal.
std::unique_ptr<GraphicElement> Line(float x, float y, float width, float height) {
  auto line = std::make_unique<GraphicElement>();
  line->start = {x, y};
  line->capturedExtent = {x, y, width, height};
  line->rect = {x, y, width, height};
  line->horizontal = width > 2;
  line->paint = {0, 0, 255, 255};
  line->strokeWidth = 1;
  line->dashClass = kDashDotted;
  line->drawingNumber = 12;
  line->used = true;
  line->coveredSpans.push_back({x, x + width});
  return line;
}

// A 2 x 1 table area over (10, 20, 100, 40) with its borders and a middle
// row line, lying over one of the page's own ruling lines.
struct RegionFixture {
  // Owned by the fixture; the region only points at it, so teardown must leave it alive.
  GraphicElement pageLine;
  TableRegion region;

  RegionFixture() {
    region.rect = {10, 20, 100, 40};
    region.pageNumber = 3;
    region.type = kTableArea;
    region.horizontalGridLines.push_back(Line(10, 20, 100, 1));
    region.horizontalGridLines.push_back(Line(10, 40, 100, 1));
    region.horizontalGridLines.push_back(Line(10, 60, 100, 1));
    region.verticalGridLines.push_back(Line(10, 20, 1, 40));
    region.verticalGridLines.push_back(Line(110, 20, 1, 40));
    region.topBorder = region.horizontalGridLines[0].get();
    region.bottomBorder = region.horizontalGridLines[2].get();
    region.leftBorder = region.verticalGridLines[0].get();
    region.rightBorder = region.verticalGridLines[1].get();
    region.pageHorizontalLines.push_back(&pageLine);
    auto table = std::make_unique<nsPDFData::CLogicTable>();
    table->rowBoundaries = {20, 40, 60};
    table->columnBoundaries = {10, 110};
    for (int row = 1; row <= 2; ++row) {
      auto cell = std::make_unique<LogicTableCell>();
      cell->rowStart = cell->rowEnd = row;
      cell->colStart = cell->colEnd = 1;
      table->cells.push_back(std::move(cell));
    }
    region.table = std::move(table);
  }
};

// Each border must point at the region's own grid line at the given index, so a copy that kept the
// source's pointers fails here.
void ExpectBordersAreMembers(const TableRegion& region) {
  ASSERT_EQ(region.horizontalGridLines.size(), 3u);
  ASSERT_EQ(region.verticalGridLines.size(), 2u);
  EXPECT_EQ(region.topBorder, region.horizontalGridLines[0].get());
  EXPECT_EQ(region.bottomBorder, region.horizontalGridLines[2].get());
  EXPECT_EQ(region.leftBorder, region.verticalGridLines[0].get());
  EXPECT_EQ(region.rightBorder, region.verticalGridLines[1].get());
}

TEST(TableRegion, CopyHasNewGridLinesWithoutCapturedDetails) {
  RegionFixture fixture;
  const auto copy = CopyTableRegion(fixture.region);

  EXPECT_EQ(copy->rect.width, 100);
  EXPECT_EQ(copy->type, kTableArea);
  // CopyTableRegion gives a copy with no page (-1), no table and no page lines; the page and table
  // come only from CopyTableRegionToPage.
  EXPECT_EQ(copy->pageNumber, -1);
  EXPECT_EQ(copy->table, nullptr);
  EXPECT_TRUE(copy->pageHorizontalLines.empty());
  ExpectBordersAreMembers(*copy);
  EXPECT_NE(copy->topBorder, fixture.region.topBorder);

  const GraphicElement& line = *copy->horizontalGridLines[1];
  EXPECT_EQ(line.rect.y, 40);
  EXPECT_EQ(line.rect.width, 100);
  EXPECT_EQ(line.paint.blue, 255);
  EXPECT_EQ(line.paint.alpha, 255);
  EXPECT_EQ(line.strokeWidth, 1);
  EXPECT_TRUE(line.horizontal);
  EXPECT_TRUE(line.coveredSpans.empty());
  // Geometry, paint, stroke and direction are carried; the captured start and extent, dash class,
  // used flag and covered spans are reset.
  EXPECT_EQ(line.start.x, 0);
  EXPECT_EQ(line.capturedExtent.width, 0);
  EXPECT_EQ(line.dashClass, 0);
  EXPECT_FALSE(line.used);
}

TEST(TableRegion, CopyOfARegionWithoutBordersHasNone) {
  TableRegion source;
  source.type = kImageArea;
  source.verticalGridLines.push_back(Line(5, 5, 1, 10));
  const auto copy = CopyTableRegionToPage(source, 2);
  EXPECT_EQ(copy->type, kImageArea);
  EXPECT_EQ(copy->pageNumber, 2);
  EXPECT_EQ(copy->verticalGridLines.size(), 1u);
  EXPECT_EQ(copy->leftBorder, nullptr);
  EXPECT_EQ(copy->rightBorder, nullptr);
  EXPECT_EQ(copy->table, nullptr);
}

TEST(TableRegion, CopyToPageHasAnIndependentTable) {
  auto fixture = std::make_unique<RegionFixture>();
  const auto copy = CopyTableRegionToPage(fixture->region, 5);
  fixture.reset();
  EXPECT_EQ(copy->pageNumber, 5);
  ASSERT_NE(copy->table, nullptr);
  ASSERT_EQ(copy->table->cells.size(), 2u);
  EXPECT_EQ(copy->table->cells[1]->rowStart, 2);
  EXPECT_EQ(copy->table->columnBoundaries, (std::vector<float>{10, 110}));
}

TEST(TableRegion, DestroyKeepsThePageLinesAndTheRecord) {
  RegionFixture fixture;
  fixture.pageLine.rect = {0, 30, 200, 1};
  // Teardown frees the owned grid lines and table and empties the page-line lists without freeing
  // what they point at; the rect is kept.
  DestroyTableRegion(fixture.region);
  EXPECT_TRUE(fixture.region.horizontalGridLines.empty());
  EXPECT_TRUE(fixture.region.verticalGridLines.empty());
  EXPECT_TRUE(fixture.region.pageHorizontalLines.empty());
  EXPECT_EQ(fixture.region.table, nullptr);
  EXPECT_EQ(fixture.region.topBorder, nullptr);
  EXPECT_EQ(fixture.region.rightBorder, nullptr);
  // The page's own line is untouched (AddressSanitizer would see a free).
  EXPECT_EQ(fixture.pageLine.rect.width, 200);
  EXPECT_EQ(fixture.region.rect.width, 100);

  auto* owned = new TableRegion;
  owned->horizontalGridLines.push_back(Line(0, 0, 10, 1));
  owned->pageVerticalLines.push_back(&fixture.pageLine);
  // Frees the region and its grid line but not the page line it points at; a null pointer does
  // nothing.
  DeleteTableRegion(owned);
  DeleteTableRegion(nullptr);
}

TEST(TableRegion, AssignMakesAnIndependentCopy) {
  TableRegion band;
  band.rect = {1, 2, 30, 40};
  band.pageNumber = 4;
  band.type = kImageArea;
  TableRegion area;
  area.horizontalGridLines.push_back(Line(0, 0, 10, 1));  // freed by Assign
  // Assign replaces the target's old grid line; unlike CopyTableRegion it keeps the page number.
  area.Assign(band);
  EXPECT_EQ(area.rect.height, 40);
  EXPECT_EQ(area.pageNumber, 4);
  EXPECT_EQ(area.type, kImageArea);
  EXPECT_TRUE(area.horizontalGridLines.empty());

  auto fixture = std::make_unique<RegionFixture>();
  TableRegion full;
  full.Assign(fixture->region);
  full.Assign(full);
  // Page lines are shared as pointers, while grid lines and table are copied and outlive the
  // fixture freed below.
  EXPECT_EQ(full.pageHorizontalLines, std::vector<GraphicElement*>{&fixture->pageLine});
  fixture.reset();
  ExpectBordersAreMembers(full);
  EXPECT_EQ(full.horizontalGridLines[1]->drawingNumber, 12);
  ASSERT_NE(full.table, nullptr);
  EXPECT_EQ(full.table->cells.size(), 2u);
}

}  // namespace
