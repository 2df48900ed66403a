// File items: initial settings, per-page areas and detection switches, and
// one page's layout applied to all pages.
#include <gtest/gtest.h>

#include <memory>

#include "jobs/file_item.h"

namespace {

// The region's top border points into its own grid-line list, so a copy can be checked for
// pointing at its own line; `x` tells the regions apart.
std::unique_ptr<TableRegion> Area(int page, int type, float x) {
  auto region = std::make_unique<TableRegion>();
  region->pageNumber = page;
  region->type = type;
  region->rect = {x, 20, 100, 50};
  region->horizontalGridLines.push_back(std::make_unique<GraphicElement>());
  region->topBorder = region->horizontalGridLines.back().get();
  return region;
}

TEST(FileItemTest, ANewItemHasTheDefaults) {
  PdfFileItem item;
  EXPECT_TRUE(item.SourcePath().empty());
  EXPECT_TRUE(item.OutputPath().empty());
  EXPECT_EQ(item.pageRange, u"All Pages");
  EXPECT_EQ(item.sizeText, u"Unknown");
  EXPECT_EQ(item.status, kStatusWaiting);
  EXPECT_EQ(item.statusText, u"Waiting...");
  EXPECT_EQ(item.outputType, kOutputXlsx);
  EXPECT_EQ(item.xlsxOptions.detectionMethod, kDetectByDataStructure);
  EXPECT_EQ(item.imageResolution, 96);
  EXPECT_EQ(OcrLanguageCode(item.ocrLanguage), "eng");
  EXPECT_TRUE(item.autoDetection);
  EXPECT_FALSE(item.IsLocked());

  // The constructor argument sets the detection method of both the xlsx and the CSV options.
  PdfFileItem byBorders(kDetectByBorders);
  EXPECT_EQ(byBorders.xlsxOptions.detectionMethod, kDetectByBorders);
  EXPECT_EQ(byBorders.csvOptions.detectionMethod, kDetectByBorders);
}

TEST(FileItemTest, NamesComeFromThePathsAndAFileWithoutPasswordIsLocked) {
  PdfFileItem item;
  item.SetSourcePath("/in/back\\slash.pdf");
  item.SetOutputPath("/out/a.xlsx");
  // A backslash is part of the name here, not a path separator.
  EXPECT_EQ(item.SourceName(), u"back\\slash.pdf");
  EXPECT_EQ(item.OutputName(), u"a.xlsx");
  item.needsPassword = true;
  EXPECT_TRUE(item.IsLocked());
  // An owner password alone is enough to unlock an item that needs a password.
  item.ownerPassword = u"secret";
  EXPECT_FALSE(item.IsLocked());
  EXPECT_EQ(OcrLanguageCode(0), "nld");
  EXPECT_EQ(OcrLanguageCode(9), "swe");
  // An index past the known languages falls back to "eng", the default code.
  EXPECT_EQ(OcrLanguageCode(10), "eng");
}

TEST(FileItemTest, TableAreasSwitchAPageToTheUsersAreasImageAreasDoNot) {
  PdfFileItem item;
  item.SetPageCount(3);
  // An image area leaves the page on automatic detection; only the table area on page 2 switches
  // that page off, and page 3 is untouched.
  ASSERT_NE(item.AddRegion(Area(1, kImageArea, 10)), nullptr);
  EXPECT_TRUE(item.PageUsesAutoDetection(1));
  ASSERT_NE(item.AddRegion(Area(2, kTableArea, 10)), nullptr);
  EXPECT_FALSE(item.PageUsesAutoDetection(2));
  EXPECT_TRUE(item.PageUsesAutoDetection(3));
  // An area of a page the file does not have is refused.
  EXPECT_EQ(item.AddRegion(Area(4, kTableArea, 10)), nullptr);
  // Negative page numbers are refused like those past the page count.
  EXPECT_EQ(item.AddRegion(Area(-1, kTableArea, 10)), nullptr);

  item.ClearRegions();
  EXPECT_TRUE(item.PageRegions(1).empty());
  EXPECT_TRUE(item.PageRegions(2).empty());
  EXPECT_TRUE(item.PageUsesAutoDetection(1));
  // Clearing removes the areas but keeps each page's detection switch, so page 2 stays off
  // automatic detection.
  EXPECT_FALSE(item.PageUsesAutoDetection(2));
}

TEST(FileItemTest, CopiesOfAPagesAreasStandAlone) {
  PdfFileItem item;
  item.SetPageCount(1);
  item.AddRegion(Area(1, kTableArea, 10));
  RegionList copies = item.CopyPageRegions(1);
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(copies[0]->pageNumber, 1);
  EXPECT_EQ(copies[0]->rect.x, 10);
  ASSERT_EQ(copies[0]->horizontalGridLines.size(), 1u);
  // The copy is deep: its grid line is a new object, not the original's.
  EXPECT_NE(copies[0]->horizontalGridLines[0].get(), item.PageRegions(1)[0]->horizontalGridLines[0].get());
  EXPECT_EQ(copies[0]->topBorder, copies[0]->horizontalGridLines[0].get());
  item.ClearRegions();
  // Read after `ClearRegions`, so it passes only if the copy owns its data.
  EXPECT_EQ(copies[0]->rect.width, 100);  // the copy outlives the original
}

TEST(FileItemTest, OnePagesLayoutGoesToEveryOtherPage) {
  PdfFileItem item;
  item.SetPageCount(3);
  item.AddRegion(Area(1, kTableArea, 5));
  item.AddRegion(Area(1, kImageArea, 6));
  item.AddRegion(Area(2, kTableArea, 10));
  item.AddRegion(Area(2, kTableArea, 20));
  item.AddRegion(Area(2, kImageArea, 30));
  item.AddRegion(Area(3, kImageArea, 40));
  // Page 2 is set back to automatic detection while still holding table areas, to show the switch
  // is not copied to the other pages.
  item.SetPageUsesAutoDetection(2, true);

  // Page 2's table areas replace those of every other page; page 1's own table area at x 5 is
  // dropped, while image areas stay.
  ApplyPageLayoutToAllPages(item, 2);

  for (int page : {1, 3}) {
    const RegionList& regions = item.PageRegions(page);
    ASSERT_EQ(regions.size(), 3u) << page;
    // Each page keeps its own image area first, then receives copies of page 2's two table areas
    // in their order (x 10, then 20).
    EXPECT_EQ(regions[0]->type, kImageArea);  // the page's own image area stays
    EXPECT_EQ(regions[1]->rect.x, 10);
    EXPECT_EQ(regions[2]->rect.x, 20);
    EXPECT_EQ(regions[1]->pageNumber, page);
    EXPECT_EQ(regions[2]->pageNumber, page);
    // Receiving table areas switches a page to the user's areas, whatever page 2's own switch
    // says.
    EXPECT_FALSE(item.PageUsesAutoDetection(page));
  }
  EXPECT_EQ(item.PageRegions(2).size(), 3u);
  EXPECT_TRUE(item.PageUsesAutoDetection(2));

  // A source page past the page count leaves every page as it was.
  ApplyPageLayoutToAllPages(item, 4);  // no such page: nothing happens
  EXPECT_EQ(item.PageRegions(1).size(), 3u);
}

TEST(FileItemTest, LayoutFromTheViewNeedsAPageView) {
  PdfFileItem item;
  // With no pages at all the call does nothing.
  ApplyLayoutToAllPages(item, 500);  // no pages, no view: nothing to do
  item.SetPageCount(2);
  item.AddRegion(Area(1, kTableArea, 5));
  ApplyLayoutToAllPages(item, 500);
  // Even with pages and a table area on page 1, nothing is copied without a page view.
  EXPECT_TRUE(item.PageRegions(2).empty());
}

}  // namespace
