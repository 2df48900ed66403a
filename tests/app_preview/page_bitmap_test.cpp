// Quarter turns and clipped copies of the preview's pictures.
#include <gtest/gtest.h>

#include <vector>

#include "app/preview/page_bitmap.h"

namespace {

// 3 wide, 2 high:  1 2 3
//                  4 5 6
PageBitmap Small() {
  PageBitmap bitmap = PageBitmap::Filled(3, 2, 0);
  bitmap.pixels = {1, 2, 3, 4, 5, 6};
  return bitmap;
}

TEST(PageBitmapTest, TurnsByQuarters) {
  struct Case {
    int degrees;
    int width;
    std::vector<std::uint32_t> pixels;
  };
  const std::vector<Case> cases = {
      {0, 3, {1, 2, 3, 4, 5, 6}},
      {90, 2, {3, 6, 2, 5, 1, 4}},   // a quarter turn left: the top-left corner goes down
      {180, 3, {6, 5, 4, 3, 2, 1}},
      {270, 2, {4, 1, 5, 2, 6, 3}},
      {-90, 2, {4, 1, 5, 2, 6, 3}},
      {450, 2, {3, 6, 2, 5, 1, 4}},
      {89, 2, {3, 6, 2, 5, 1, 4}},
  };
  for (const Case& c : cases) {
    const PageBitmap turned = RotateBitmap(Small(), c.degrees);
    EXPECT_EQ(turned.width, c.width) << c.degrees;
    EXPECT_EQ(turned.height, 6 / c.width) << c.degrees;
    EXPECT_EQ(turned.pixels, c.pixels) << c.degrees;
  }
}

TEST(PageBitmapTest, ScalesTheRowsAskedFor) {
  struct Case {
    int width, height, firstRow, rows;
    std::vector<std::uint32_t> pixels;
  };
  const std::vector<Case> cases = {
      {6, 2, 0, -1, {1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6}},  // twice as wide
      {3, 4, 1, 2, {1, 2, 3, 4, 5, 6}},                     // twice as high, the middle rows
      {2, 1, 0, -1, {4, 6}},  // shrunk: each pixel takes the one under its centre (row 1, columns 0 and 2)
      {3, 4, 4, 1, {}},       // past the last row
      {0, 4, 0, -1, {}},
  };
  for (const Case& c : cases) {
    const PageBitmap scaled = ScaleBitmap(Small(), c.width, c.height, c.firstRow, c.rows);
    EXPECT_EQ(scaled.pixels, c.pixels) << c.width << "x" << c.height << " from " << c.firstRow;
  }
}

TEST(PageBitmapTest, CopiesOnlyWhatLiesInsideBothPictures) {
  PageBitmap target = PageBitmap::Filled(4, 3, 0);
  BlitBitmap(Small(), target, -1, 2, 3, 2, 0, 0);  // left and bottom cut off
  EXPECT_EQ(target.pixels, (std::vector<std::uint32_t>{0, 0, 0, 0,  //
                                                       0, 0, 0, 0,  //
                                                       2, 3, 0, 0}));
  BlitBitmap(Small(), target, 2, 0, 5, 5, 1, -1);  // a block larger than the source
  EXPECT_EQ(target.pixels, (std::vector<std::uint32_t>{0, 0, 0, 0,  //
                                                       0, 0, 2, 3,  //
                                                       2, 3, 5, 6}));
  BlitBitmap(Small(), target, 10, 10, 3, 2, 0, 0);  // wholly outside: nothing
  EXPECT_EQ(target.pixels[11], 6u);
}

TEST(PageBitmapTest, ReadsBottomUpBgraRowsTopDown) {
  ImageBox box;
  box.pixelWidth = 1;
  box.pixelHeight = 2;
  // Bottom row blue, top row red.
  box.bytes = {255, 0, 0, 255, 0, 0, 255, 255};
  const PageBitmap bitmap = BitmapFromBottomUpBgra(box);
  EXPECT_EQ(bitmap.pixels, (std::vector<std::uint32_t>{0xFFFF0000, 0xFF0000FF}));
  box.bytes.resize(7);
  EXPECT_TRUE(BitmapFromBottomUpBgra(box).Empty());
}

}  // namespace
