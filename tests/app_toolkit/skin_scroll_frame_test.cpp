// The skinned bars of a scroll area: they show where the area's own bars
// would, one cell thick, with the skin's corner cell between them, and they
// scroll the area live.
#include <gtest/gtest.h>

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include "app/artwork/artwork.h"
#include "app/artwork/resource_ids.h"
#include "app/toolkit/skin_scroll_bar.h"
#include "app/toolkit/skin_scroll_frame.h"
#include "support/app/widget_probes.h"

namespace {

using namespace toolkit;

// A scroll area holding a label of `size`, its bars skinned.
struct SkinnedArea {
  // The area is 200 by 150, so a label wider or taller than that overflows it. The bars are
  // skinned after the label is set and before the area is shown. The constructor then waits for
  // the window to be exposed, so that the tests read bar visibility and geometry after layout.
  explicit SkinnedArea(QSize size) {
    area.resize(200, 150);
    content = new QLabel;
    content->setFixedSize(size);
    area.setWidget(content);
    EXPECT_TRUE(SkinWindowScrollBars(area, artwork::kScrollBarSkin));
    area.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&area));
  }
  QScrollArea area;
  QLabel* content = nullptr;
};

// With the area at 200 by 150, a 100 by 100 label fits both ways. 100 by 600 overflows only the
// height, 600 by 100 only the width, and 600 by 600 both.
TEST(SkinScrollFrame, BarsShowOnlyWhenTheContentDoesNotFit) {
  const struct {
    QSize content;
    bool vertical;
    bool horizontal;
  } cases[] = {{{100, 100}, false, false}, {{100, 600}, true, false}, {{600, 100}, false, true}, {{600, 600}, true, true}};
  for (const auto& c : cases) {
    SkinnedArea skinned(c.content);
    CSkinScrollBar* vertical = SkinnedBar(skinned.area, Qt::Vertical);
    CSkinScrollBar* horizontal = SkinnedBar(skinned.area, Qt::Horizontal);
    ASSERT_TRUE(vertical && horizontal);
    EXPECT_EQ(vertical->isVisible(), c.vertical) << c.content.width() << "x" << c.content.height();
    EXPECT_EQ(horizontal->isVisible(), c.horizontal) << c.content.width() << "x" << c.content.height();
    const QRect inside = skinned.area.contentsRect();
    // The view reaches the edge where no bar shows, and a bar is one cell
    // thick where one does.
    EXPECT_EQ(skinned.area.viewport()->width(), inside.width() - (c.vertical ? 15 : 0));
    EXPECT_EQ(skinned.area.viewport()->height(), inside.height() - (c.horizontal ? 15 : 0));
    // Only a lone vertical bar spans the full inside height, since no corner cell sits below it.
    if (c.vertical && !c.horizontal) {
      EXPECT_EQ(vertical->height(), inside.height());
    }
    QWidget* corner = SkinCorner(skinned.area);
    ASSERT_NE(corner, nullptr);
    // The corner cell shows only when both bars do.
    EXPECT_EQ(corner->isVisible(), c.vertical && c.horizontal);
  }
}

// ScrollBarAlwaysOn keeps the bar shown while the content fits, but it stays disabled with an
// empty thumb rect. The bar updates only after events are processed, so each state is polled with
// qWaitFor.
TEST(SkinScrollFrame, ABarKeptWhileTheContentFitsIsDisabledWithoutAThumb) {
  SkinnedArea skinned({100, 100});
  skinned.area.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  CSkinScrollBar* vertical = SkinnedBar(skinned.area, Qt::Vertical);
  ASSERT_TRUE(QTest::qWaitFor([&] { return vertical->isVisible(); }));
  EXPECT_FALSE(vertical->isEnabled());
  EXPECT_TRUE(vertical->GetPartRect(kThumb).isEmpty());
  skinned.content->setFixedSize(100, 600);
  ASSERT_TRUE(QTest::qWaitFor([&] { return vertical->isEnabled(); }));
  EXPECT_FALSE(vertical->GetPartRect(kThumb).isEmpty());
}

TEST(SkinScrollFrame, TheCornerShowsTheSkinsCornerCellAndTheBarsScrollTheArea) {
  SkinnedArea skinned({600, 600});
  const QImage skin = artwork::LoadBitmap(artwork::kScrollBarSkin);
  const QImage corner = testsupport::Picture(*SkinCorner(skinned.area));
  EXPECT_EQ(corner.size(), QSize(15, 15));
  // The corner's middle pixel matches the skin's pixel at x 8 * 15 + 7 = 127, y 7: the middle of
  // the ninth 15-pixel cell of the skin's top row.
  EXPECT_EQ(corner.pixelColor(7, 7), skin.pixelColor(8 * 15 + 7, 7));
  const QRect inside = skinned.area.contentsRect();
  // QRect's right() and bottom() are inclusive, so an inside ending at x 199 puts the corner at x
  // 185 to 199.
  EXPECT_EQ(SkinCorner(skinned.area)->geometry(), QRect(inside.right() - 14, inside.bottom() - 14, 15, 15));
  CSkinScrollBar* vertical = SkinnedBar(skinned.area, Qt::Vertical);
  const QPoint thumb = vertical->GetPartRect(kThumb).center();
  // The thumb is dragged 40 pixels down. The area's own bar moves and the label follows while the
  // button is still held, before the release.
  QTest::mousePress(vertical, Qt::LeftButton, {}, thumb);
  QTest::mouseMove(vertical, thumb + QPoint(0, 40));
  EXPECT_GT(skinned.area.verticalScrollBar()->value(), 0);
  EXPECT_EQ(skinned.content->y(), -skinned.area.verticalScrollBar()->value());  // scrolled live
  QTest::mouseRelease(vertical, Qt::LeftButton, {}, thumb + QPoint(0, 40));
  // After unskinning, the skinned bar and corner are gone, and the area's own bar keeps the
  // position reached by the drag.
  const int position = vertical->value();
  UnskinWindowScrollBars(skinned.area);
  EXPECT_EQ(SkinnedBar(skinned.area, Qt::Vertical), nullptr);
  EXPECT_EQ(SkinCorner(skinned.area), nullptr);
  EXPECT_EQ(skinned.area.verticalScrollBar()->value(), position);
}

}  // namespace
