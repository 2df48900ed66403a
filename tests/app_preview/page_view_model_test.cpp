// The preview's page stack over generated documents: layout, hit tests,
// point conversions for every rotation, and what a render shows.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/preview/page_view_model.h"
#include "support/fake_measure.h"
#include "support/test_paths.h"

namespace {

constexpr std::uint32_t kRed = 0xFFFF0000;
constexpr std::uint32_t kBlue = 0xFF0000FF;

class PageViewModelTest : public ::testing::Test {
 protected:
  // The view of a fixture, its owner item given the document's pages.
  PageViewModel& Open(const std::string& fixture) {
    view = std::make_unique<PageViewModel>(testsupport::FixturePath(fixture), "", "", &item,
                                           testsupport::FakeMeasureText);
    item.SetPageCount(view->PageCount());
    return *view;
  }

  PdfFileItem item;
  std::unique_ptr<PageViewModel> view;
};

struct LayoutCase {
  std::string fixture;
  float zoom;
  int secondPageRotation;
  float width;
  float height;
};

TEST_F(PageViewModelTest, StacksThePagesTenPixelsApart) {
  const std::vector<LayoutCase> cases = {
      {"price_list.pdf", 72, 0, 612, 1594},    // two letter pages: 792 + 10 + 792
      {"price_list.pdf", 96, 0, 816, 2122},
      {"two_sizes.pdf", 72, 0, 612, 1222},     // letter over A5 landscape
      {"two_sizes.pdf", 72, 90, 612, 1397},    // A5 turned: 420 wide, 595 high
      {"two_sizes.pdf", 72, 180, 612, 1222},
      {"two_sizes.pdf", 72, 270, 612, 1397},
      {"not_a_pdf.pdf", 72, 0, -255, -10},
  };
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.fixture + " at " + std::to_string(c.zoom));
    PageViewModel& model = Open(c.fixture);
    EXPECT_EQ(model.LayoutSize().width, 0);  // nothing until the first zoom
    item.SetPageRotation(2, c.secondPageRotation);
    model.SetZoom(c.zoom);
    EXPECT_FLOAT_EQ(model.LayoutSize().width, c.width);
    EXPECT_FLOAT_EQ(model.LayoutSize().height, c.height);
  }
  EXPECT_EQ(view->PageCount(), 0);
  EXPECT_EQ(view->OpenResult(), -5);
  EXPECT_EQ(view->PageAtY(500), 0);
  EXPECT_EQ(view->FitWidthZoom(600), 72);  // nothing to fit: the zoom stays
}

TEST_F(PageViewModelTest, SizesAreTurnedWithThePage) {
  PageViewModel& model = Open("two_sizes.pdf");
  EXPECT_FLOAT_EQ(model.GetPageSize(2).width, 595);
  EXPECT_FLOAT_EQ(model.GetPageSize(2).height, 420);
  item.SetPageRotation(2, 270);
  EXPECT_FLOAT_EQ(model.GetPageSize(2).width, 420);
  EXPECT_FLOAT_EQ(model.GetPageSize(2).height, 595);
  EXPECT_EQ(model.GetPageSize(3).width, 0);
  EXPECT_FLOAT_EQ(model.FitWidthZoom(306), 36);  // the widest page is 612 points
}

TEST_F(PageViewModelTest, SmallZoomChangesKeepThePictures) {
  PageViewModel& model = Open("extract_corners.pdf");
  model.SetZoom(72);
  EXPECT_EQ(model.GetPageBitmap(1).width, 612);
  model.SetZoom(72.05f);
  EXPECT_EQ(model.GetPageBitmap(1).width, 612);  // kept, at its old size
  model.SetZoom(144);
  EXPECT_EQ(model.GetPageBitmap(1).width, 1224);
  EXPECT_EQ(model.GetPageBitmap(1).height, 1584);
  model.SetZoom(0);  // refused
  model.SetZoom(NAN);
  EXPECT_EQ(model.Zoom(), 144);
}

TEST_F(PageViewModelTest, TheGapBelowAPageBelongsToItForTheMiddleButToNoPageForAPoint) {
  PageViewModel& model = Open("price_list.pdf");
  model.SetZoom(72);
  struct Case {
    float middle;
    int page;
  };
  // The view is 100 pixels high; its middle lies 50 below the scroll position.
  for (const Case& c : std::vector<Case>{{400, 1}, {795, 1}, {803, 2}, {1500, 2}, {3000, 2}, {-20, 2}}) {
    model.SetScroll(0, c.middle - 50);
    EXPECT_EQ(model.PageAtY(100), c.page) << c.middle;
  }
  model.SetScroll(0, 0);
  for (const Case& c : std::vector<Case>{{700, 1}, {792, 1}, {795, 0}, {900, 2}, {2000, 0}}) {
    EXPECT_EQ(model.PageAtPoint({300, c.middle}), c.page) << c.middle;
  }
  model.SetScroll(-100, 0);  // the stack narrower than the view, centred
  EXPECT_EQ(model.PageAtPoint({50, 100}), 0);
  EXPECT_EQ(model.PageAtPoint({150, 100}), 1);
  EXPECT_EQ(model.PageAtPoint({720, 100}), 0);
}

TEST_F(PageViewModelTest, PageTopsInPoints) {
  PageViewModel& model = Open("price_list.pdf");
  model.SetZoom(144);
  EXPECT_FLOAT_EQ(model.PageTopInPoints(1, 72, 0), 0);
  EXPECT_FLOAT_EQ(model.PageTopInPoints(1, 72, 12), 12);
  EXPECT_FLOAT_EQ(model.PageTopInPoints(2, 72, 0), 797);  // a 10-pixel gap is 5 points
  EXPECT_FLOAT_EQ(model.PageTopInPoints(1, 72, -10), -20);
}

TEST_F(PageViewModelTest, ViewAndPagePointsConvertBothWaysInEveryRotation) {
  PageViewModel& model = Open("two_sizes.pdf");
  model.SetZoom(72);
  // The narrow second page is centred: 8.5 points each side.
  const FloatPoint corner = model.ViewToPage({8.5f, 802}, 2);
  EXPECT_FLOAT_EQ(corner.x, 0);
  EXPECT_FLOAT_EQ(corner.y, 0);

  const std::vector<FloatPoint> points = {{10, 20}, {300, 400}, {590, 5}};
  for (int rotation : {0, 90, 180, 270}) {
    item.SetPageRotation(2, rotation);
    model.SetZoom(96);
    model.SetScroll(3, 100);
    for (const FloatPoint& point : points) {
      const ViewPoint shown = model.PageToView(point, 2);
      const FloatPoint back = model.ViewToPage({static_cast<float>(shown.x), static_cast<float>(shown.y)}, 2);
      // Whole pixels lose at most one pixel (0.75 points at zoom 96) per axis.
      EXPECT_NEAR(back.x, point.x, 0.75f) << rotation;
      EXPECT_NEAR(back.y, point.y, 0.75f) << rotation;
    }
  }
  // A quarter turn left puts the page's top-left corner at the bottom left.
  item.SetPageRotation(2, 90);
  model.SetZoom(72);
  model.SetScroll(0, 0);
  const ViewPoint topLeft = model.PageToView({0, 0}, 2);
  EXPECT_EQ(topLeft.x, 0);
  EXPECT_EQ(topLeft.y, 802 + 595);
  item.SetPageRotation(2, 45);
  EXPECT_EQ(model.PageToView({10, 10}, 2).x, 0);
}

TEST_F(PageViewModelTest, RendersTheVisiblePartTurnedAndCentred) {
  PageViewModel& model = Open("extract_corners.pdf");
  model.SetZoom(72);
  auto shown = model.RenderVisiblePages(612, 792);
  EXPECT_EQ(shown.pageAtCentre, 1);
  EXPECT_EQ(shown.bitmap.At(2, 2), kRed);
  EXPECT_EQ(shown.bitmap.At(2, 789), kBlue);
  EXPECT_EQ(shown.bitmap.At(300, 400), kWhite);

  // A quarter turn left: red at the bottom left, blue at the bottom right.
  item.SetPageRotation(1, 90);
  model.Relayout();
  shown = model.RenderVisiblePages(792, 612);
  EXPECT_EQ(shown.bitmap.At(2, 609), kRed);
  EXPECT_EQ(shown.bitmap.At(789, 609), kBlue);
  EXPECT_EQ(shown.bitmap.At(2, 2), kWhite);
}

TEST_F(PageViewModelTest, PagesAreCutAtTheViewsEdgesWithTheGapBetweenThem) {
  PageViewModel& model = Open("two_sizes.pdf");
  model.SetZoom(72);
  model.SetScroll(0, 780);
  const auto shown = model.RenderVisiblePages(612, 40);
  EXPECT_EQ(shown.bitmap.At(100, 5), kWhite);                        // page 1's last rows
  EXPECT_EQ(shown.bitmap.At(100, 15), PageViewModel::kBackground);   // the gap
  EXPECT_EQ(shown.bitmap.At(100, 30), kWhite);                       // page 2's first rows
  EXPECT_EQ(shown.bitmap.At(3, 30), PageViewModel::kBackground);     // beside the narrow page
  EXPECT_EQ(model.FirstVisiblePage(), 1);
  EXPECT_FLOAT_EQ(model.FirstVisibleOffset(), 780);
  EXPECT_EQ(item.CentringOffset(2), 8);  // (612 - 595) / 2, whole pixels
  EXPECT_EQ(item.CentringOffset(1), 0);
}

TEST_F(PageViewModelTest, APageThatCannotBeDrawnShowsWhiteInItsPlace) {
  PageViewModel& model = Open("huge_page.pdf");
  model.SetZoom(1);
  model.SetZoom(72);
  const auto shown = model.RenderVisiblePages(200, 100);
  EXPECT_EQ(shown.bitmap.At(100, 50), kWhite);
}

}  // namespace
