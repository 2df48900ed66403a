// The preview pane over generated documents on the offscreen platform: the
// stack's layout and bars at a zoom, the point conversions against what the
// render drew for every rotation, the zoom limits keeping the top of the
// view, the wheel, the bars' steps, and pages drawn away from the window's
// thread.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QTest>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/preview_window/preview_pane.h"
#include "app/preview_window/scroll_scaling.h"
#include "app/toolkit/scroll_geometry.h"
#include "jobs/file_item.h"
#include "support/app/fake_shell.h"
#include "support/app/widget_probes.h"
#include "support/fake_measure.h"
#include "support/test_paths.h"

namespace {

const QColor kWhite(255, 255, 255);
const QColor kBackground(86, 86, 86);

class PreviewPaneTest : public ::testing::Test {
 protected:
  PreviewPaneTest() { pane.resize(700, 500); }

  // Shows a fixture in the pane and waits for its visible pages.
  void Show(const std::string& fixture) {
    auto model = std::make_unique<PageViewModel>(testsupport::FixturePath(fixture), "", "", &item,
                                                 testsupport::FakeMeasureText);
    item.SetPageCount(model->PageCount());
    item.SetPageView(std::move(model));
    pane.LoadPreview(&item);
    WaitForPages();
  }
  void WaitForPages() {
    ASSERT_TRUE(QTest::qWaitFor([this] { return !pane.RenderPending(); }, 20000));
  }
  PageViewModel& Model() { return *pane.Model(); }
  QImage Picture() { return pane.Preview().PageBitmap(); }
  // The first white column of a row of the view, or -1.
  int FirstWhite(int row) {
    const QImage picture = Picture();
    for (int x = 0; x < picture.width(); ++x) {
      if (picture.pixelColor(x, row) == kWhite) return x;
    }
    return -1;
  }
  // The page point at the view's top, middle column.
  FloatPoint TopPoint() {
    const QPoint top(pane.ViewArea().width() / 2, 0);
    return pane.ViewToPage(top, pane.PageAtPoint(top));
  }

  testsupport::FakeShell shell;
  PreviewPane pane{shell};
  PdfFileItem item;
};

struct LayoutCase {
  float zoom;
  float width, height;  // the stack
  bool horizontalBar;
  int pageLeft;         // the first page's left edge in the view
};

TEST_F(PreviewPaneTest, TwoPagesStackAtAZoom) {
  Show("price_list.pdf");  // two letter pages
  // Fitted to the width less the vertical bar: 685 pixels for 612 points.
  EXPECT_FLOAT_EQ(Model().Zoom(), 685.0f / 612 * 72);
  EXPECT_FALSE(pane.VerticalBar().isHidden());
  EXPECT_TRUE(pane.HorizontalBar().isHidden());
  EXPECT_EQ(pane.ViewArea(), QRect(0, 0, 685, 500));

  const std::vector<LayoutCase> cases = {
      {72, 612, 1594, false, 36},  // 792 + 10 + 792; 73 pixels to spare, centred
      {96, 816, 2122, true, 0},    // 1056 + 10 + 1056; wider than the view
  };
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.zoom);
    pane.ZoomTo(c.zoom);
    WaitForPages();
    EXPECT_FLOAT_EQ(Model().LayoutSize().width, c.width);
    EXPECT_FLOAT_EQ(Model().LayoutSize().height, c.height);
    EXPECT_EQ(pane.StackHeight(), static_cast<int>(c.height));
    EXPECT_EQ(pane.HorizontalBar().isHidden(), !c.horizontalBar);
    const int viewHeight = c.horizontalBar ? 485 : 500;
    EXPECT_EQ(pane.ViewArea().height(), viewHeight);
    // The bar runs over the stack with the view as its page.
    const toolkit::ScrollInfo bar = pane.VerticalBar().GetScrollInfo();
    EXPECT_EQ(bar.maximum, static_cast<int>(c.height));
    EXPECT_EQ(bar.page, static_cast<unsigned>(viewHeight));
    EXPECT_EQ(FirstWhite(5), c.pageLeft);
    EXPECT_EQ(Picture().pixelColor(c.pageLeft - 1 < 0 ? 0 : c.pageLeft - 1, 5),
              c.pageLeft > 0 ? kBackground : kWhite);
    // Page 2 begins one page and one gap down.
    pane.GoToPage(2);
    WaitForPages();
    const float top = c.zoom * 792 / 72 + 10;
    EXPECT_FLOAT_EQ(Model().ScrollY(), top);
    EXPECT_EQ(pane.PageAtPoint({pane.ViewArea().width() / 2, 0}), 2);
    EXPECT_EQ(FirstWhite(0), c.pageLeft);
    pane.GoToPage(1);
  }
}

TEST_F(PreviewPaneTest, PointsRoundTripWhereTheRenderDrewThePage) {
  Show("two_sizes.pdf");  // letter over A5 landscape (595 x 420)
  const std::vector<FloatPoint> points = {{0, 0}, {10, 20}, {300, 200}, {590, 415}};
  for (int rotation : {0, 90, 180, 270}) {
    SCOPED_TRACE(rotation);
    item.SetPageRotation(2, rotation);
    pane.LoadPreview(&item);
    pane.GoToPage(2);
    WaitForPages();
    const float pixel = 72 / Model().Zoom();  // one pixel in points
    for (const FloatPoint& point : points) {
      const QPoint view = pane.PageToView(point, 2);
      const FloatPoint back = pane.ViewToPage(view, 2);
      EXPECT_NEAR(back.x, point.x, 1.5 * pixel);
      EXPECT_NEAR(back.y, point.y, 1.5 * pixel);
    }
    // The page's drawn left edge is where the conversions put the page's
    // corners, and a point on it lies on the page's border.
    const QRect place = QRect(pane.PageToView({0, 0}, 2), pane.PageToView({595, 420}, 2)).normalized();
    const int row = std::max(place.top(), 0) + 20;
    EXPECT_NEAR(FirstWhite(row), place.left(), 1);
    const FloatPoint edge = pane.ViewToPage({FirstWhite(row), row}, 2);
    const bool onBorder = std::fabs(edge.x) < 2 * pixel || std::fabs(edge.x - 595) < 2 * pixel ||
                          std::fabs(edge.y) < 2 * pixel || std::fabs(edge.y - 420) < 2 * pixel;
    EXPECT_TRUE(onBorder) << edge.x << ", " << edge.y;
  }
}

TEST_F(PreviewPaneTest, ZoomStepsStayWithinTheLimitsAndKeepTheTopPoint) {
  Show("price_list.pdf");
  struct Step {
    float from, delta, to;
  };
  for (const Step& s : std::vector<Step>{{40, -12, 36}, {36, -12, 36}, {636, 12, 640}, {640, 12, 640}, {96, 12, 108}}) {
    pane.ZoomTo(s.from);
    pane.ZoomBy(s.delta);
    EXPECT_FLOAT_EQ(Model().Zoom(), s.to) << s.from << " + " << s.delta;
  }
  pane.ZoomTo(700);  // a zoom as given is not limited
  EXPECT_FLOAT_EQ(Model().Zoom(), 700);

  pane.ZoomTo(96);
  pane.GoToPage(2);
  pane.OnPreviewWheel(-360);  // 90 pixels into page 2
  const FloatPoint before = TopPoint();
  for (float delta : {12.0f, 12.0f, -12.0f}) {
    pane.ZoomBy(delta);
    const FloatPoint after = TopPoint();
    EXPECT_EQ(pane.PageAtPoint({pane.ViewArea().width() / 2, 0}), 2);
    EXPECT_NEAR(after.y, before.y, 72 / Model().Zoom() + 0.01);
  }
  // Zoomed out until the stack fits, the stack is centred and has no bars.
  pane.ZoomTo(20);
  const FloatSize layout = Model().LayoutSize();
  EXPECT_TRUE(pane.VerticalBar().isHidden());
  EXPECT_TRUE(pane.HorizontalBar().isHidden());
  EXPECT_FLOAT_EQ(Model().ScrollY(), -(500 - layout.height) / 2);
  EXPECT_FLOAT_EQ(Model().ScrollX(), -(700 - layout.width) / 2);
}

TEST_F(PreviewPaneTest, AWheelNotchScrollsThirtyPixelsAtAnyZoom) {
  Show("price_list.pdf");
  struct Turn {
    float zoom;
    int delta;
    float pixels;  // down the stack
  };
  for (const Turn& t : std::vector<Turn>{{96, 120, -30}, {48, 120, -30}, {96, -120, 30}, {96, 240, -60}}) {
    pane.ZoomTo(t.zoom);
    pane.GoToPage(2);
    const float before = Model().ScrollY();
    pane.OnPreviewWheel(t.delta);
    EXPECT_FLOAT_EQ(Model().ScrollY() - before, t.pixels) << t.zoom << " " << t.delta;
    EXPECT_EQ(pane.VerticalBar().value(), static_cast<int>(Model().ScrollY()));
  }
  // At the top the view stays; the arrow keys step as a notch does.
  pane.GoToPage(1);
  pane.OnPreviewWheel(120);
  EXPECT_FLOAT_EQ(Model().ScrollY(), 0);
  pane.OnPreviewScrollStep(true);
  EXPECT_FLOAT_EQ(Model().ScrollY(), 30);
  // Nothing moves while the whole stack fits.
  pane.ZoomTo(20);
  const float centred = Model().ScrollY();
  pane.OnPreviewWheel(-120);
  pane.OnPreviewScrollStep(true);
  EXPECT_FLOAT_EQ(Model().ScrollY(), centred);
}

TEST_F(PreviewPaneTest, BarStepsMoveTheView) {
  Show("price_list.pdf");
  pane.ZoomTo(96);  // 816 x 2122 in a view of 685 x 485
  struct BarStep {
    bool vertical;
    int code;
    int position;
    int expected;  // the view's scroll along the bar afterwards
  };
  const std::vector<BarStep> steps = {
      {true, toolkit::kCodeLineDown, 0, 30},
      {true, toolkit::kCodeThumbPosition, 900, 30},  // only dragging moves the view
      {true, toolkit::kCodePageDown, 0, 515},
      {true, toolkit::kCodeThumbTrack, 5000, 2122 - 485},
      {true, toolkit::kCodeLineUp, 0, 2122 - 485 - 30},
      {false, toolkit::kCodePageDown, 0, 816 - 685},  // stops at the end
      {false, toolkit::kCodeLineUp, 0, 816 - 685 - 30},
      {false, toolkit::kCodePageUp, 0, 0},
  };
  for (const BarStep& s : steps) {
    if (s.vertical) {
      pane.OnVScroll(s.code, s.position);
      EXPECT_FLOAT_EQ(Model().ScrollY(), s.expected) << s.code;
    } else {
      pane.OnHScroll(s.code, s.position);
      EXPECT_FLOAT_EQ(Model().ScrollX(), s.expected) << s.code;
    }
  }
}

TEST(ScrollScaling, TallStacksScrollInUnitsOfSeveralPixels) {
  struct Case {
    int stack, unit, maximum, position, pixel;
  };
  const std::vector<Case> cases = {
      {32767, 1, 32767, 100, 100},
      {40000, 2, 20000, 100, 200},
      {100000, 4, 25000, 100, 400},
      {100001, 4, 25001, 100, 395},  // the last unit is only part of one
      {100001, 4, 25001, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stack);
    EXPECT_EQ(preview::ScrollUnit(c.stack), c.unit);
    EXPECT_EQ(preview::ScaledMaximum(c.stack), c.maximum);
    EXPECT_EQ(preview::PixelForPosition(c.position, c.stack), c.pixel);
    EXPECT_EQ(preview::ScaledPosition(c.pixel, c.stack), c.pixel / c.unit);
  }
}

TEST_F(PreviewPaneTest, PagesAreDrawnAwayFromTheWindowsThread) {
  auto model = std::make_unique<PageViewModel>(testsupport::FixturePath("price_list.pdf"), "", "", &item,
                                               testsupport::FakeMeasureText);
  item.SetPageCount(model->PageCount());
  item.SetPageView(std::move(model));
  pane.LoadPreview(&item);
  // The view comes back at once with the page white, its picture on the way.
  ASSERT_TRUE(pane.RenderPending());
  const auto darkPixels = [this] {
    const QImage picture = Picture();
    int dark = 0;
    for (int y = 0; y < picture.height(); y += 2) {
      for (int x = 0; x < picture.width(); x += 2) dark += qGray(picture.pixel(x, y)) < 80 ? 1 : 0;
    }
    return dark;
  };
  EXPECT_EQ(darkPixels(), 0);
  WaitForPages();
  EXPECT_GT(darkPixels(), 100);  // the price list's text
  // After a zoom the old pictures stand in, scaled, until the new ones come.
  pane.ZoomBy(12);
  if (pane.RenderPending()) {
    EXPECT_GT(darkPixels(), 100);
  }
  WaitForPages();
  EXPECT_GT(darkPixels(), 100);
}

TEST_F(PreviewPaneTest, APageThatCannotBeDrawnShowsAMessage) {
  Show("huge_page.pdf");  // 100000 points square: fitted, it draws
  ASSERT_FALSE(Model().PageFailed(1));
  pane.ZoomTo(72);  // too large a picture to draw
  WaitForPages();
  ASSERT_TRUE(Model().PageFailed(1));
  const QImage picture = testsupport::Picture(pane.Preview());
  int dark = 0;
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) dark += qGray(picture.pixel(x, y)) < 160 ? 1 : 0;
  }
  EXPECT_GT(dark, 20);  // the message, on an otherwise white page
  EXPECT_EQ(picture.pixelColor(2, 2), kWhite);
}

TEST_F(PreviewPaneTest, ALockedFileShowsTheLockedPicture) {
  item.needsPassword = true;
  pane.LoadPreview(&item);
  EXPECT_TRUE(pane.Preview().ShowsLockedImage());
  EXPECT_EQ(pane.GetPageCount(), 0);
  EXPECT_EQ(pane.ViewToPage({10, 10}, 1).x, 0);
  EXPECT_TRUE(pane.VerticalBar().isHidden());
  pane.OnPreviewWheel(-120);  // refused without a view model
  const QImage picture = testsupport::Picture(pane.Preview());
  EXPECT_EQ(picture.pixelColor(1, 1), QColor(149, 39, 37));
  pane.HidePreview();
  EXPECT_FALSE(pane.Preview().ShowsLockedImage());
  EXPECT_FALSE(pane.Preview().ShowsPage());
}

TEST_F(PreviewPaneTest, TurningAPageFourTimesBringsItBack) {
  Show("price_list.pdf");
  pane.RotateCurrentPage(false);
  EXPECT_EQ(item.PageRotation(1), 270);
  EXPECT_FLOAT_EQ(Model().LayoutSize().width, Model().Zoom() * 792 / 72);
  for (int turn = 0; turn < 4; ++turn) pane.RotateCurrentPage(true);
  EXPECT_EQ(item.PageRotation(1), 270);
  pane.RotateCurrentPage(true);
  EXPECT_EQ(item.PageRotation(1), 0);
  EXPECT_EQ(item.PageRotation(2), 0);
}

TEST_F(PreviewPaneTest, TurnedPagesComeTurnedAndOnlyPagesNearTheViewAreKept) {
  Show("price_list_long.pdf");  // 150 letter pages
  pane.RotateCurrentPage(true);
  WaitForPages();
  // The picture was turned where it was drawn: it is stored on its side.
  const PageBitmap& turned = Model().GetPageBitmap(1);
  EXPECT_GT(turned.width, turned.height);
  EXPECT_EQ(turned.height, static_cast<int>(Model().Zoom() * 612 / 72 + 0.5f));
  EXPECT_GT(FirstWhite(pane.ViewArea().height() / 2), -1);
  // Far down the document, the first pages' pictures are gone.
  pane.GoToPage(150);
  WaitForPages();
  EXPECT_TRUE(Model().HasPageBitmap(150));
  int kept = 0;
  for (int page = 1; page <= 150; ++page) kept += Model().HasPageBitmap(page) ? 1 : 0;
  EXPECT_FALSE(Model().HasPageBitmap(1));
  EXPECT_LE(kept, 2 + 2 * PageViewModel::kKeptPages);
}

using PreviewPaneAtRatioTwoDeathTest = PreviewPaneTest;

// On a screen scaled to twice the size (a fresh process whose application
// starts with the scale factor 2), pages are drawn with twice the pixels
// each way, not drawn at the view's size and stretched.
TEST_F(PreviewPaneAtRatioTwoDeathTest, PagesAreDrawnAtTheScreensPixelRatio) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  ::setenv("QT_SCALE_FACTOR", "2", 1);
  EXPECT_EXIT(
      {
        Show("price_list.pdf");
        pane.ZoomTo(72);  // 612 x 1594 in a view of 685 x 500
        WaitForPages();
        const QImage picture = Picture();
        const PageBitmap& page = Model().GetPageBitmap(1);
        // The page's left edge: 36.5 view pixels in, 73 screen pixels.
        int left = 0;
        while (left < picture.width() && picture.pixelColor(left, 10) != kWhite) ++left;
        std::fprintf(stderr, "ratio %g: view %dx%d at %g, page %dx%d, left %d\n", pane.devicePixelRatioF(),
                     picture.width(), picture.height(), picture.devicePixelRatio(), page.width, page.height,
                     left);
        // The application's own temporary home goes with the process.
        std::error_code ignored;
        std::filesystem::remove_all(std::getenv("HOME"), ignored);
        std::_Exit(0);
      },
      ::testing::ExitedWithCode(0), "ratio 2: view 1370x1000 at 2, page 1224x1584, left 73\n");
  ::unsetenv("QT_SCALE_FACTOR");
}

}  // namespace
