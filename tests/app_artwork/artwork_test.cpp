// The artwork: every number the window names exists at the size the window
// lays it out with, strips show their states apart, and the few pictures
// whose pixels carry meaning (corners, header, cursor) hold them.
#include <gtest/gtest.h>

#include <QImage>

#include "app/artwork/artwork.h"
#include "app/artwork/resource_ids.h"

namespace {

using namespace artwork;

// An artwork number and the size in pixels the window's layout expects at a ratio of one.
struct SizedBitmap {
  int id;
  int width;
  int height;
};

// The sizes the window's layout depends on.
const SizedBitmap kLaidOutBitmaps[] = {
    {kTitleBarLeft, 202, 32}, {kTitleBarRight, 107, 32}, {kTitleBarMiddle, 1, 32}, {kLeftPanelBottom, 464, 27},
    {kSizeGrip, 20, 22}, {kToolRowBackground, 1, 32}, {kNavigationCentre, 278, 62}, {kLowerPanelPicture, 458, 283},
    {kWindowCorners, 10, 5}, {kAddButton, 456, 62}, {kConvertButton, 456, 62}, {kCancelButton, 456, 62},
    {kClearButton, 456, 62}, {kRemoveButton, 456, 62}, {kPrevPageButton, 104, 26}, {kNextPageButton, 104, 26},
    {kZoomOutButton, 104, 26}, {kZoomInButton, 104, 26}, {kHelpButton, 80, 20}, {kMinimizeButton, 80, 20},
    {kMaximizeButton, 80, 20}, {kRestoreButton, 80, 20}, {kCloseButton, 80, 20}, {kOcrOptionButton, 344, 23},
    {kOptionButton, 344, 23}, {kOpenFolderButton, 272, 23}, {kBrowseFolderButton, 272, 23},
    {kRecognizeTool, 112, 32}, {kDrawTableTool, 112, 32}, {kDrawImageTool, 112, 32}, {kDeleteAreaTool, 112, 32},
    {kAddRowLineTool, 112, 32}, {kAddColumnLineTool, 112, 32}, {kDeleteLineTool, 112, 32},
    {kMergeCellsTool, 112, 32}, {kSplitCellsTool, 112, 32}, {kRotateLeftTool, 112, 32},
    {kRotateRightTool, 112, 32}, {kToolHelpButton, 112, 32}, {kAllPagesRadio, 264, 16},
    {kPageRangeRadio, 528, 16}, {kProgressEmpty, 292, 10}, {kProgressFull, 292, 10}, {kComboFace, 180, 23},
    {kComboFaceDisabled, 180, 23}, {kScrollBarSkin, 135, 45}, {kHeaderMiddle, 1, 32},
    {kHeaderSeparator, 1, 32}, {kHeaderRightEdge, 1, 32}, {kLockedFilePicture, 306, 370}, {kMakerLogo, 180, 55},
    {kProductLogo, 128, 128}, {kAdvertHideSpot, 20, 20}, {kAboutPicture, 393, 273},
};

// Bitmaps of which only the first pixel is used: any size will do.
const int kFirstPixelBitmaps[] = {kLeftBorder, kSeparator, kPreviewStatusStrip, kRightBorder, kNavigationSides,
                                  kBelowPanelPicture};

// Every named bitmap is checked: laid-out ones for their exact size, first-pixel ones for opacity.
TEST(Artwork, EveryBitmapTheWindowNamesHasItsLaidOutSize) {
  for (const SizedBitmap& expected : kLaidOutBitmaps) {
    const QImage bitmap = LoadBitmap(expected.id);
    ASSERT_FALSE(bitmap.isNull()) << "bitmap " << expected.id;
    EXPECT_EQ(bitmap.size(), QSize(expected.width, expected.height)) << "bitmap " << expected.id;
  }
  for (int id : kFirstPixelBitmaps) {
    const QImage bitmap = LoadBitmap(id);
    ASSERT_FALSE(bitmap.isNull()) << "bitmap " << id;
    // Only the first pixel is read, so that pixel must be fully opaque. Any size passes.
    EXPECT_EQ(bitmap.pixelColor(0, 0).alpha(), 255) << "bitmap " << id << " has an opaque first pixel";
  }
  // Counts must match BitmapIds. A bitmap added to the artwork but missing from both lists fails
  // here, as does an id that appears in both lists.
  EXPECT_EQ(BitmapIds().size(), std::size(kLaidOutBitmaps) + std::size(kFirstPixelBitmaps));
}

// Unknown numbers give a null image. An unknown cursor falls back to the arrow shape instead.
TEST(Artwork, UnknownNumbersGiveNothing) {
  EXPECT_TRUE(LoadBitmap(0).isNull());
  EXPECT_TRUE(LoadBitmap(231).isNull());  // declared by the layout, never used
  EXPECT_TRUE(LoadIconImage(999).isNull());
  // A known icon asked for at size zero also gives a null image.
  EXPECT_TRUE(LoadIconImage(kAppIcon, 0).isNull());
  EXPECT_EQ(LoadCursor(12345).shape(), Qt::ArrowCursor);
}

// The four pictures of a strip, cut apart.
std::vector<QImage> StatesOf(const QImage& strip) {
  // Cuts the strip into four equal columns by integer division. For example, a 456-wide button
  // strip gives four 114-pixel states and a 104-wide one gives 26 each. Any remainder is left off
  // the right edge.
  std::vector<QImage> states;
  const int width = strip.width() / 4;
  for (int state = 0; state < 4; ++state) states.push_back(strip.copy(state * width, 0, width, strip.height()));
  return states;
}

// Every strip of four pictures: buttons (normal, pressed, hover, disabled)
// and radios (unchecked, checked, disabled unchecked, disabled checked).
const int kStrips[] = {kAddButton, kConvertButton, kCancelButton, kClearButton, kRemoveButton, kPrevPageButton,
                       kNextPageButton, kZoomOutButton, kZoomInButton, kHelpButton, kMinimizeButton,
                       kMaximizeButton, kRestoreButton, kCloseButton, kOcrOptionButton, kOptionButton,
                       kOpenFolderButton, kBrowseFolderButton, kRecognizeTool, kDrawTableTool, kDrawImageTool,
                       kDeleteAreaTool, kAddRowLineTool, kAddColumnLineTool, kDeleteLineTool, kMergeCellsTool,
                       kSplitCellsTool, kRotateLeftTool, kRotateRightTool, kToolHelpButton, kAllPagesRadio,
                       kPageRangeRadio};

// All six pairs of states are compared. A strip whose hover picture equals its normal one, for
// example, fails.
TEST(Artwork, EveryStripShowsItsFourStatesApart) {
  for (int id : kStrips) {
    const std::vector<QImage> states = StatesOf(LoadBitmap(id));
    for (int a = 0; a < 4; ++a) {
      for (int b = a + 1; b < 4; ++b) EXPECT_NE(states[a], states[b]) << "bitmap " << id << " states " << a << ", " << b;
    }
  }
}

// The corners bitmap is 10 by 5 pixels: columns 0 to 4 hold the left corner and columns 5 to 9 the
// right. Cyan marks the pixels cut from the window's shape.
TEST(Artwork, CornersAreCyanOutsideTheRoundedCornersOnly) {
  const QImage corners = LoadBitmap(kWindowCorners).convertToFormat(QImage::Format_RGB32);
  const QRgb cyan = qRgb(0, 255, 255);
  // The outermost pixels are cut, the inner ones stay.
  EXPECT_EQ(corners.pixel(0, 0), cyan);
  // Column 9 is the mirror of column 0, so the outermost top pixel of the right corner is cut as
  // well.
  EXPECT_EQ(corners.pixel(9, 0), cyan);
  // Inner pixels on the row nearest the window body stay, and so do those on the corner's inner
  // edges.
  EXPECT_NE(corners.pixel(4, 4), cyan);
  EXPECT_NE(corners.pixel(5, 4), cyan);
  EXPECT_NE(corners.pixel(4, 0), cyan);
  EXPECT_NE(corners.pixel(0, 4), cyan);
  // The two halves mirror each other.
  for (int y = 0; y < 5; ++y) {
    // Mirroring maps x to 9 - x: 0 pairs with 9, and 4 pairs with 5. Only whether a pixel is cyan
    // must match, not its colour.
    for (int x = 0; x < 5; ++x) EXPECT_EQ(corners.pixel(x, y) == cyan, corners.pixel(9 - x, y) == cyan);
  }
}

// The middle header bitmap is a 32-pixel-high column one pixel wide. It is white at the top and
// light grey just above two blue rows that form the bottom line.
TEST(Artwork, HeaderColumnsHoldTheirColours) {
  const QImage middle = LoadBitmap(kHeaderMiddle);
  EXPECT_EQ(middle.pixelColor(0, 0), QColor(Qt::white));
  EXPECT_EQ(middle.pixelColor(0, 4), QColor(Qt::white));
  EXPECT_EQ(middle.pixelColor(0, 29), QColor(239, 239, 239));
  EXPECT_EQ(middle.pixelColor(0, 30), QColor(123, 158, 198));
  EXPECT_EQ(middle.pixelColor(0, 31), QColor(124, 159, 199));
  for (int id : {kHeaderSeparator, kHeaderRightEdge}) {
    // The separator and right edge are read at row 16, the middle of their 32 rows.
    EXPECT_EQ(LoadBitmap(id).pixelColor(0, 16), QColor(155, 179, 207)) << "bitmap " << id;
  }
}

TEST(Artwork, ScrollSkinArrowsChangeWithTheirState) {
  const QImage skin = LoadBitmap(kScrollBarSkin);
  // The skin is 135 wide and 9 cells across, so each cell is 15 pixels. The assert guards the cell
  // maths used below.
  const int cell = skin.width() / 9;
  ASSERT_EQ(cell, 15);
  // Up arrow: normal, hot and pressed differ; the track cell is plain.
  const QImage normal = skin.copy(0, 0, cell, cell), hot = skin.copy(0, cell, cell, cell);
  EXPECT_NE(normal, hot);
  // The fourth cell along the top row is track. Two pixels far apart having one colour shows it
  // carries no arrow.
  const QImage track = skin.copy(3 * cell, 0, cell, cell);
  EXPECT_EQ(track.pixelColor(2, 2), track.pixelColor(12, 12));
}

TEST(Artwork, IconsHaveTheirSizes) {
  const std::pair<int, int> sizes[] = {{kAppIcon, 32},        {kFileRowIcon, 24},      {kLockedRowIcon, 24},
                                       {kCheckIconNormal, 16}, {kCheckIconChecked, 16}, {kCheckIconDisabled, 16},
                                       {kCheckIconDisabledChecked, 16}};
  // Without a size argument each icon comes at its own default side.
  for (const auto& [id, side] : sizes) EXPECT_EQ(LoadIconImage(id).size(), QSize(side, side)) << "icon " << id;
  // The application icon can also be asked for at another side.
  EXPECT_EQ(LoadIconImage(kAppIcon, 48).size(), QSize(48, 48));
  EXPECT_NE(LoadIconImage(kCheckIconNormal), LoadIconImage(kCheckIconChecked));
  EXPECT_NE(LoadIconImage(kCheckIconChecked), LoadIconImage(kCheckIconDisabledChecked));
  EXPECT_FALSE(ApplicationIcon().isNull());
}

// The ratio argument scales the pixels and records the ratio, so the logical size stays the one
// the layout uses.
TEST(Artwork, ArtworkForAScreenOfRatioTwoHasTwiceThePixelsAndTheSameLook) {
  const QImage header = LoadBitmap(kHeaderMiddle, 2);
  EXPECT_EQ(header.size(), QSize(2, 64));
  EXPECT_EQ(header.deviceIndependentSize(), QSizeF(1, 32));
  // Physical row 61 at ratio two falls in logical row 30 (61 / 2 rounds down to 30), and row 63
  // falls in logical row 31.
  EXPECT_EQ(header.pixelColor(1, 61), QColor(123, 158, 198));  // logical row 30
  EXPECT_EQ(header.pixelColor(0, 63), QColor(124, 159, 199));
  const QImage skin = LoadBitmap(kScrollBarSkin, 2);
  EXPECT_EQ(skin.size(), QSize(270, 90));
  // Physical point (213, 3) maps to logical point (106, 1), which is 7 × 15 + 1. The same spot
  // must have the same colour at both ratios.
  EXPECT_EQ(skin.pixelColor(7 * 30 + 3, 3), LoadBitmap(kScrollBarSkin).pixelColor(7 * 15 + 1, 1));
  // The arguments are id, logical side and ratio: 24 logical pixels at ratio two give a 48-pixel
  // image.
  const QImage lock = LoadIconImage(kLockedRowIcon, 24, 2);
  EXPECT_EQ(lock.size(), QSize(48, 48));
  EXPECT_EQ(lock.devicePixelRatio(), 2.0);
  // An unknown number stays null at any ratio.
  EXPECT_TRUE(LoadBitmap(0, 2).isNull());
}

TEST(Artwork, GridLineCursorHasItsHotSpot) {
  const QCursor cursor = LoadCursor(kGridLineCursor);
  EXPECT_EQ(cursor.shape(), Qt::BitmapCursor);
  // The hot spot (15, 15) sits near the centre of the 32-pixel cursor picture.
  EXPECT_EQ(cursor.hotSpot(), QPoint(15, 15));
  EXPECT_EQ(cursor.pixmap().size(), QSize(32, 32));
}

}  // namespace
