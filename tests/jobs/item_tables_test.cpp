// Table detection for display on a file item: a page's tables found by
// their rules, and one area analysed again.
#include <gtest/gtest.h>

#include <memory>

#include "jobs/item_tables.h"
#include "support/fake_measure.h"
#include "support/test_paths.h"

namespace {

// Builds a region on page 1 of the given type, with rect read as x, y, width, height, for the
// tests to seed a page's areas.
std::unique_ptr<TableRegion> Area(int type, FloatRect rect) {
  auto region = std::make_unique<TableRegion>();
  region->pageNumber = 1;
  region->type = type;
  region->rect = rect;
  return region;
}

class ItemTablesTest : public ::testing::Test {
 protected:
  // Seeds page 1 with a table area, an image area, then a second table area. The image in the
  // middle shows which regions detection drops and which it keeps.
  void Import(const std::string& fixture) {
    item.SetSourcePath(testsupport::FixturePath(fixture));
    item.SetPageCount(1);
    item.AddRegion(Area(kTableArea, {10, 10, 50, 50}));
    item.AddRegion(Area(kImageArea, {300, 300, 100, 100}));
    item.AddRegion(Area(kTableArea, {10, 100, 50, 50}));
  }

  PdfFileItem item;
};

TEST_F(ItemTablesTest, DetectedTablesReplaceThePagesTableAreas) {
  Import("ruled_table.pdf");
  item.SetPageUsesAutoDetection(1, true);
  // With auto-detection on, both seeded table areas are replaced and the image area is kept first.
  // One detected table follows it, its rectangle about 72, 92, 450 by 90.
  ASSERT_TRUE(DetectPageTables(item, 1, testsupport::FakeMeasureText));
  const RegionList& regions = item.PageRegions(1);
  ASSERT_EQ(regions.size(), 2u);
  EXPECT_EQ(regions[0]->type, kImageArea);
  const TableRegion& table = *regions[1];
  EXPECT_EQ(table.type, kTableArea);
  EXPECT_EQ(table.pageNumber, 1);
  EXPECT_NEAR(table.rect.x, 72, 1);
  EXPECT_NEAR(table.rect.y, 92, 1);
  EXPECT_NEAR(table.rect.width, 450, 2);
  EXPECT_NEAR(table.rect.height, 90, 2);
  ASSERT_NE(table.table, nullptr);
  // Four row and four column boundaries make a grid of three by three cells.
  EXPECT_EQ(table.table->rowBoundaries.size(), 4u);
  EXPECT_EQ(table.table->columnBoundaries.size(), 4u);
  // Nothing points into the page the detection read.
  EXPECT_TRUE(table.pageHorizontalLines.empty());
  EXPECT_TRUE(table.pageVerticalLines.empty());
  // Detection turns the page's auto-detection off. Page 2 lies past the count of 1 set in Import,
  // so detection there fails.
  EXPECT_FALSE(item.PageUsesAutoDetection(1));
  EXPECT_FALSE(DetectPageTables(item, 2, testsupport::FakeMeasureText));
}

// A table printed on its side is found where the page has it, whichever
// way its text runs, with its grid of three by three cells.
TEST_F(ItemTablesTest, TablesPrintedOnTheirSideAreDetectedWhereThePageHasThem) {
  // No areas are seeded here, so the one region found on each page is the detected table.
  item.SetSourcePath(testsupport::FixturePath("turned_tables.pdf"));
  item.SetPageCount(2);
  // Both pages hold a tall table, 90 wide by 450 high at y 142. Only the left edge differs: 100 on
  // page 1, 400 on page 2.
  const float left[] = {100, 400};
  for (int page : {1, 2}) {
    SCOPED_TRACE(page);
    ASSERT_TRUE(DetectPageTables(item, page, testsupport::FakeMeasureText));
    const RegionList& regions = item.PageRegions(page);
    ASSERT_EQ(regions.size(), 1u);
    const TableRegion& table = *regions[0];
    EXPECT_NEAR(table.rect.x, left[page - 1], 1);
    EXPECT_NEAR(table.rect.y, 142, 1);
    EXPECT_NEAR(table.rect.width, 90, 2);
    EXPECT_NEAR(table.rect.height, 450, 2);
    ASSERT_NE(table.table, nullptr);
    EXPECT_EQ(table.table->rowBoundaries.size(), 4u);
    EXPECT_EQ(table.table->columnBoundaries.size(), 4u);
    EXPECT_EQ(table.table->cells.size(), 9u);
  }
}

TEST_F(ItemTablesTest, APageThatCannotBeReadKeepsItsAreas) {
  // A file that cannot be read makes detection fail. The three seeded areas stay and
  // auto-detection stays on. Analysing an area fails too and attaches no table.
  Import("not_a_pdf.pdf");
  item.SetPageUsesAutoDetection(1, true);
  EXPECT_FALSE(DetectPageTables(item, 1, testsupport::FakeMeasureText));
  EXPECT_EQ(item.PageRegions(1).size(), 3u);
  EXPECT_TRUE(item.PageUsesAutoDetection(1));
  EXPECT_FALSE(AnalyzeRegion(item, *item.PageRegions(1)[0], false, false));
  EXPECT_EQ(item.PageRegions(1)[0]->table, nullptr);
}

TEST_F(ItemTablesTest, AnAreaAnalysedByEachMethodGetsATable) {
  Import("ruled_table.pdf");
  // Each pass sets the first table area to the rectangle detection finds and analyses it by one of
  // three flag pairs. Every pair must give the same four by four boundaries, with no page lines
  // kept on the area.
  for (auto [structure, individual] : {std::pair{false, false}, {true, false}, {true, true}}) {
    TableRegion& area = *item.PageRegions(1)[0];
    area.rect = {72, 92, 450, 90};
    ASSERT_TRUE(AnalyzeRegion(item, area, structure, individual));
    ASSERT_NE(area.table, nullptr) << structure << individual;
    EXPECT_EQ(area.table->rowBoundaries.size(), 4u) << structure << individual;
    EXPECT_EQ(area.table->columnBoundaries.size(), 4u) << structure << individual;
    EXPECT_TRUE(area.pageHorizontalLines.empty());
  }
}

}  // namespace
