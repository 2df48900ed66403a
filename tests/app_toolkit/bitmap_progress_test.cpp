// The progress bar: positions outside the limits are refused, and the bar
// bitmap fills the control's width in the share of the position.
#include <gtest/gtest.h>

#include <QPainter>
#include <QPixmap>

#include "support/app/widget_probes.h"
#include "app/toolkit/bitmap_progress.h"

namespace {

using toolkit::CBmpProgCtrl;

const QColor kEmpty(0, 0, 0);
const QColor kFull(255, 0, 0);

QPixmap Filled(const QColor& colour) {
  QPixmap pixmap(292, 10);
  pixmap.fill(colour);
  return pixmap;
}

// A bar `width` pixels wide with one-colour bitmaps, at `position`.
QImage BarAt(int width, int position, int lower = 0, int upper = 100) {
  CBmpProgCtrl bar;
  bar.resize(width, 10);
  QPixmap empty(width, 10), full(width, 10);
  empty.fill(kEmpty);
  full.fill(kFull);
  bar.SetBitmaps(empty, full);
  bar.SetRange(lower, upper);
  EXPECT_TRUE(bar.SetPos(position));
  return testsupport::Picture(bar);
}

TEST(BitmapProgress, FillsTheShareOfThePosition) {
  struct Case {
    int width, position, lower, upper, filled;
  };
  const Case cases[] = {
      {300, 50, 0, 100, 150}, {300, 0, 0, 100, 0},     {300, 100, 0, 100, 300}, {292, 33, 0, 100, 96},
      {300, 1, 0, 100, 3},    {300, 100, 50, 150, 150}, {300, 7, 7, 7, 0},
  };
  for (const Case& c : cases) {
    const QImage picture = BarAt(c.width, c.position, c.lower, c.upper);
    EXPECT_EQ(testsupport::CountInRow(picture, 5, kFull), c.filled)
        << c.position << " of " << c.lower << ".." << c.upper << " on " << c.width;
    EXPECT_EQ(testsupport::CountInRow(picture, 5, kEmpty), c.width - c.filled);
  }
}

TEST(BitmapProgress, RefusesPositionsOutsideItsLimits) {
  CBmpProgCtrl bar;
  EXPECT_EQ(bar.Lower(), 0);
  EXPECT_EQ(bar.Upper(), 100);
  EXPECT_EQ(bar.Step(), 1);
  ASSERT_TRUE(bar.SetPos(40));
  for (int refused : {101, -1, 1000}) {
    EXPECT_FALSE(bar.SetPos(refused)) << refused;
    EXPECT_EQ(bar.GetPos(), 40);
  }
  EXPECT_TRUE(bar.SetPos(100));
  EXPECT_EQ(bar.GetPos(), 100);
}

TEST(BitmapProgress, BitmapsAreCopiedWithoutStretching) {
  CBmpProgCtrl bar;
  bar.resize(292, 10);
  QPixmap full(292, 10);
  full.fill(kFull);
  {
    // The full bar's left half red, its right half green: at 50 % only red
    // shows, so the bar was cut, not squeezed.
    QPainter painter(&full);
    painter.fillRect(146, 0, 146, 10, QColor(0, 255, 0));
  }
  bar.SetBitmaps(Filled(kEmpty), full);
  ASSERT_TRUE(bar.SetPos(50));
  const QImage picture = testsupport::Picture(bar);
  EXPECT_EQ(testsupport::CountInRow(picture, 5, kFull), 146);
  EXPECT_EQ(testsupport::CountInRow(picture, 5, QColor(0, 255, 0)), 0);
}

TEST(BitmapProgress, LoadsTheArtworkBars) {
  CBmpProgCtrl bar;
  EXPECT_TRUE(bar.LoadBitmaps(145, 146));
  EXPECT_FALSE(bar.LoadBitmaps(145, 0));
}

}  // namespace
