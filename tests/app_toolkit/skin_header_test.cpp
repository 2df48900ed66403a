// The skinned list header: its height, its column edges in the columns'
// current order, and the white beyond the last column.
#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>

#include <memory>

#include "app/artwork/artwork.h"
#include "app/artwork/resource_ids.h"
#include "app/toolkit/skin_header.h"
#include "support/app/widget_probes.h"

namespace {

using namespace toolkit;

const QColor kSeparator(155, 179, 207);

TEST(SkinHeader, IsOneAndAThirdTimesAsTallAsAPlainHeader) {
  EXPECT_EQ(CSkinHeaderCtrl::SkinnedHeight(20), 27);
  EXPECT_EQ(CSkinHeaderCtrl::SkinnedHeight(24), 32);
  EXPECT_EQ(CSkinHeaderCtrl::SkinnedHeight(23), 31);
  QTableView view;
  QStandardItemModel model(3, 3);
  view.setModel(&model);
  auto* header = new CSkinHeaderCtrl;
  view.setHorizontalHeader(header);
  view.resize(300, 200);
  view.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
  EXPECT_EQ(header->height(), CSkinHeaderCtrl::SkinnedHeight(header->PlainHeight()));
  EXPECT_GT(header->height(), header->PlainHeight());
  // The title font is Arial with a cell height of 16 pixels.
  const QFontMetricsF title(header->TitleFont());
  EXPECT_NEAR(title.ascent() + title.descent(), 16, 1);
  EXPECT_LT(header->TitleFont().pixelSize(), 16);
}

class SkinHeaderPaint : public ::testing::Test {
 protected:
  void SetUp() override {
    model_.setHorizontalHeaderLabels({"No.", "Input File", "Pages"});
    view_.setModel(&model_);
    header_ = new CSkinHeaderCtrl;
    view_.setHorizontalHeader(header_);
    for (int column = 0; column < 3; ++column) view_.setColumnWidth(column, 60);
    view_.resize(300, 150);
    view_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view_));
  }

  QColor At(int x) { return testsupport::Picture(*header_).pixelColor(x, 10); }

  QStandardItemModel model_{2, 3};
  QTableView view_;
  CSkinHeaderCtrl* header_ = nullptr;
};

TEST_F(SkinHeaderPaint, SeparatesColumnsAndLeavesTheRestWhite) {
  const QColor middle = artwork::LoadBitmap(artwork::kHeaderMiddle).pixelColor(0, 10);
  EXPECT_EQ(At(0), middle);            // the first column's left edge
  EXPECT_EQ(At(60), kSeparator);       // the second column starts with a separator
  EXPECT_EQ(At(120), kSeparator);
  EXPECT_EQ(At(179), kSeparator);      // the right edge of the last column
  EXPECT_EQ(At(119), middle);          // other right edges are plain
  EXPECT_EQ(At(250), QColor(Qt::white));
  // The titles are drawn in their colour.
  const QImage picture = testsupport::Picture(*header_);
  int titlePixels = 0;
  for (int y = 0; y < picture.height(); ++y) titlePixels += testsupport::CountInRow(picture, y, CSkinHeaderCtrl::TitleColour());
  EXPECT_GT(titlePixels, 0);
}

TEST_F(SkinHeaderPaint, AColumnDraggedToTheFrontTakesThePlainLeftEdge) {
  header_->moveSection(2, 0);
  const QColor middle = artwork::LoadBitmap(artwork::kHeaderMiddle).pixelColor(0, 10);
  EXPECT_EQ(At(0), middle);
  EXPECT_EQ(At(60), kSeparator);
  EXPECT_EQ(At(179), kSeparator);
}

}  // namespace
