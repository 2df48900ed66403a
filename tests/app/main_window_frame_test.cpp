// The main window's frame: its shape drops exactly the cyan corner pixels,
// the painted frame follows the window's width, the Close button keeps its
// place at the right edge.
#include <gtest/gtest.h>

#include <QPainter>

#include "app/artwork/artwork.h"
#include "app/artwork/resource_ids.h"
#include "app/main_window.h"
#include "app/toolkit/control_id.h"
#include "support/app/fake_prompter.h"
#include "support/app/fake_shell.h"

namespace {

// The 4 × 3 bitmap traced: cyan at (0,0), (3,0), (1,1) and the whole last row must fall outside
// the region; grey pixels and the near-cyan one at (2,1), one step off in red, must stay inside,
// so only an exact match is cut.
TEST(MainWindowFrame, RegionFromBitmapKeepsEveryPixelThatIsNotCyan) {
  const QColor cyan(0, 255, 255), grey(128, 128, 128), nearCyan(1, 255, 255);
  // Rows: C g g C / g C C g / C C C C
  const QColor rows[3][4] = {{cyan, grey, grey, cyan}, {grey, cyan, nearCyan, grey}, {cyan, cyan, cyan, cyan}};
  QImage bitmap(4, 3, QImage::Format_RGB32);
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 4; ++x) bitmap.setPixelColor(x, y, rows[y][x]);
  }
  const QRegion region = CPagewrightDlg::CreateRegionFromBitmap(bitmap);
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 4; ++x) EXPECT_EQ(region.contains(QPoint(x, y)), rows[y][x] != cyan) << x << "," << y;
  }
  // A null image has no pixels, so its region must come back empty.
  EXPECT_TRUE(CPagewrightDlg::CreateRegionFromBitmap(QImage()).isEmpty());
}

TEST(MainWindowFrame, ShapeDropsExactlyTheCyanCornerPixels) {
  const QImage corners = artwork::LoadBitmap(artwork::kWindowCorners).convertToFormat(QImage::Format_RGB32);
  const int width = 300, height = 40;
  const QRegion shape = CPagewrightDlg::WindowShape(width, height, corners);
  const QRgb cyan = qRgb(0, 255, 255);
  int dropped = 0;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      bool cut = false;
      // Only the top five rows can be cut; the left corner reads the bitmap at the same x, the
      // right at x − (width − 10), so with width 300 x = 295…299 reads columns 5…9.
      if (y < 5 && x < 5) cut = corners.pixel(x, y) == cyan;
      if (y < 5 && x >= width - 5) cut = corners.pixel(x - (width - 10), y) == cyan;
      EXPECT_EQ(shape.contains(QPoint(x, y)), !cut) << x << "," << y;
      dropped += cut ? 1 : 0;
    }
  }
  // Without at least one cut pixel the loop above would also pass for a plain rectangle.
  EXPECT_GT(dropped, 0);
}

TEST(MainWindowFrame, FramePlacesTheNavigationCentreAndTheGripByTheWidth) {
  for (int width : {1026, 1200}) {
    QImage frame(width, 613, QImage::Format_RGB32);
    frame.fill(Qt::black);
    {
      QPainter painter(&frame);
      CPagewrightDlg::PaintSkinFrame(painter, frame.size(), true);
    }
    const QImage centre = artwork::LoadBitmap(artwork::kNavigationCentre).convertToFormat(QImage::Format_RGB32);
    // The centre piece starts at 468 plus half of the width beyond 752, in integer steps: 605 for
    // 1026 and 692 for 1200.
    const int left = 468 + (width - 752) / 2;
    EXPECT_EQ(frame.copy(left, 32, centre.width(), centre.height()), centre) << width;
    const QImage grip = artwork::LoadBitmap(artwork::kSizeGrip).convertToFormat(QImage::Format_RGB32);
    // The grip fills the bottom-right 20 × 22 pixels.
    EXPECT_EQ(frame.copy(width - 20, 613 - 22, 20, 22), grip) << width;
    // Nothing of the frame is left unpainted along the title bar.
    for (int x = 0; x < width; x += 7) EXPECT_NE(frame.pixelColor(x, 16), QColor(Qt::black)) << x;
  }
}

TEST(MainWindowFrame, CloseButtonKeepsItsDistanceToTheRightEdge) {
  testsupport::FakeShell shell;
  testsupport::FakePrompter prompter;
  CPagewrightDlg window(shell, prompter);
  auto* close = toolkit::FindControl(window, CPagewrightDlg::kCloseButtonId);
  ASSERT_NE(close, nullptr);
  EXPECT_EQ(close->geometry(), QRect(1001, 6, 20, 20));
  window.show();
  window.resize(1200, 700);
  // After the resize its left edge stays 25 pixels from the right edge: 1200 − 25 = 1175.
  EXPECT_EQ(close->geometry(), QRect(1175, 6, 20, 20));
}

}  // namespace
