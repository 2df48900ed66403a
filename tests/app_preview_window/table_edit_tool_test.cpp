// The table-edit tool in a preview pane on the offscreen platform, over the
// generated ruled 3 x 3 page: the mouse draws, selects, moves and resizes
// areas, adds, removes and drags grid lines, selects, merges and splits
// cells, and a locked file refuses all of it; the overlays are drawn on
// the screen's own pixels.
#include <gtest/gtest.h>

#include <QPainter>
#include <QTest>

#include <memory>
#include <string>

#include "app/preview_window/preview_pane.h"
#include "jobs/file_item.h"
#include "jobs/item_tables.h"
#include "support/app/fake_shell.h"
#include "support/app/preview_mouse.h"
#include "support/fake_measure.h"
#include "support/test_paths.h"

namespace {

// The ruled page's grid in page points (y down): columns and rows.
constexpr float kColumns[] = {72, 222, 372, 522};
constexpr float kRows[] = {92, 122, 152, 182};

class TableEditToolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pane.resize(700, 900);
    auto model = std::make_unique<PageViewModel>(testsupport::FixturePath("ruled_table.pdf"), "", "", &item,
                                                 testsupport::FakeMeasureText);
    item.SetSourcePath(testsupport::FixturePath("ruled_table.pdf"));
    item.SetPageCount(model->PageCount());
    item.SetPageView(std::move(model));
    pane.LoadPreview(&item);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !pane.RenderPending(); }, 20000));
  }

  QPoint View(float x, float y) { return mouse.View(x, y); }
  void Click(float x, float y) { mouse.Click(x, y); }
  void Drag(float x0, float y0, float x1, float y1) { mouse.Drag(x0, y0, x1, y1); }

  const RegionList& Areas() { return item.PageRegions(1); }
  TableRegion& Detected() {
    EXPECT_TRUE(DetectPageTables(item, 1, testsupport::FakeMeasureText));
    EXPECT_EQ(Areas().size(), 1u);
    return *Areas().front();
  }
  TableEditTool& Tool() { return pane.Tool(); }

  testsupport::FakeShell shell;
  PreviewPane pane{shell};
  testsupport::PreviewMouse mouse{pane};
  PdfFileItem item;
};

TEST_F(TableEditToolTest, TheDetectedGridTakesADraggedColumnLineAndAMergeAndASplit) {
  TableRegion& table = Detected();
  ASSERT_NE(table.table, nullptr);
  EXPECT_FALSE(table.shapedByUser);
  EXPECT_EQ(table.table->columnBoundaries.size(), 4u);

  // The line between the first two columns, dragged 50 points left.
  Drag(kColumns[1], 137, kColumns[1] - 50, 137);
  ASSERT_NE(table.table, nullptr);
  EXPECT_NEAR(table.table->columnBoundaries[1], kColumns[1] - 50, 1.5);
  EXPECT_TRUE(table.shapedByUser);

  // A block dragged from the first cell into the second: two cells, merged.
  Drag(100, 107, 300, 107);
  EXPECT_TRUE(Tool().SelectionCanMerge());
  EXPECT_FALSE(Tool().SelectionHasMergedCell());
  ASSERT_TRUE(Tool().MergeSelectedCells());
  EXPECT_EQ(table.table->cells.size(), 8u);
  EXPECT_TRUE(Tool().SelectionHasMergedCell());
  EXPECT_FALSE(Tool().SelectionCanMerge());

  // Split again: the selection covers exactly the two cells.
  ASSERT_TRUE(Tool().SplitSelectedCells());
  EXPECT_EQ(table.table->cells.size(), 9u);
  EXPECT_EQ(Tool().Selection().coveredCells.size(), 2u);
  EXPECT_TRUE(Tool().SelectionCanMerge());
}

TEST_F(TableEditToolTest, LineModesAddAndRemoveLinesWhereTheViewShowsThem) {
  TableRegion& table = Detected();
  struct Step {
    int mode;
    float x, y;
    size_t rows, columns;  // boundaries after the press
  };
  const Step steps[] = {
      {TableEditTool::kAddHorizontalLine, 300, kRows[0] + 1, 4, 4},  // too near the top border
      {TableEditTool::kAddHorizontalLine, 300, 137, 5, 4},           // a new row line mid-row
      {TableEditTool::kAddHorizontalLine, 300, 137, 4, 4},           // a press on it removes it
      {TableEditTool::kAddVerticalLine, 300, 137, 4, 5},             // a new column line
      {TableEditTool::kRemoveLine, kColumns[1], 137, 4, 4},          // the column line is removed
      {TableEditTool::kRemoveLine, 150, kRows[1], 3, 4},             // then a row line
      {TableEditTool::kRemoveLine, 150, 110, 3, 4},                  // nothing under the pointer
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(std::to_string(step.mode) + " at " + std::to_string(step.x) + "," + std::to_string(step.y));
    Tool().SetMode(step.mode);
    mouse.Hover(step.x, step.y);
    Click(step.x, step.y);
    ASSERT_NE(table.table, nullptr);
    EXPECT_EQ(table.table->rowBoundaries.size(), step.rows);
    EXPECT_EQ(table.table->columnBoundaries.size(), step.columns);
  }
}

TEST_F(TableEditToolTest, OnATurnedPageAHorizontalLineOfTheViewIsAColumn) {
  TableRegion& table = Detected();
  pane.RotateCurrentPage(true);
  ASSERT_EQ(pane.GetPageRotation(1), 90);
  ASSERT_TRUE(QTest::qWaitFor([this] { return !pane.RenderPending(); }, 20000));
  Tool().SetMode(TableEditTool::kAddHorizontalLine);
  mouse.Hover(300, 137);
  Click(300, 137);
  EXPECT_EQ(table.table->columnBoundaries.size(), 5u);
  EXPECT_EQ(table.table->rowBoundaries.size(), 4u);
  // The left edge, upright a sideways resize, shows as an up-down one.
  Tool().SetMode(TableEditTool::kEditTableArea);
  mouse.Hover(kColumns[0], 137);
  EXPECT_EQ(Tool().Cursor().shape(), Qt::SizeVerCursor);
}

TEST_F(TableEditToolTest, BandsMakeAreasAndHandlesResizeAndMoveThem) {
  Tool().SetMode(TableEditTool::kMarkImageArea);
  Drag(100, 300, 108, 360);  // 8 points wide: too narrow for an area
  EXPECT_TRUE(Areas().empty());
  Drag(100, 300, 200, 360);
  ASSERT_EQ(Areas().size(), 1u);
  TableRegion& image = *Areas().front();
  EXPECT_EQ(image.type, kImageArea);
  EXPECT_EQ(Tool().SelectedRegion(), &image);
  EXPECT_NEAR(image.rect.width, 100, 1.5);
  const FloatRect drawn = image.rect;

  // The area catches the pointer up to 4 points out, and a pointer 2
  // points left of its left edge holds the left edge's handle (a view pixel
  // is almost a point here).
  EXPECT_EQ(Tool().FindRegionAtPoint(1, View(drawn.x - 3, 330)), &image);
  EXPECT_EQ(Tool().FindRegionAtPoint(1, View(drawn.x - 6, 330)), nullptr);
  EXPECT_EQ(Tool().HitTestRegion(image, View(drawn.x - 2, 330)), TableEditTool::kLeftEdge);
  EXPECT_EQ(Tool().HitTestRegion(image, View(drawn.x + 50, 330)), TableEditTool::kInside);

  // The right edge dropped on the left one would leave no width: refused.
  Drag(drawn.Right(), 330, drawn.x, 330);
  EXPECT_FLOAT_EQ(image.rect.width, drawn.width);
  // The left edge dragged past the right one flips the area.
  Drag(drawn.x, 330, drawn.Right() + 40, 330);
  EXPECT_NEAR(image.rect.x, drawn.Right(), 0.01);
  EXPECT_NEAR(image.rect.width, 40, 1.5);
  // The inside moves an image area by whole points (each step of the
  // drag drops its fraction).
  const FloatRect before = image.rect;
  Drag(before.x + 20, 330, before.x + 50, 350);
  EXPECT_FLOAT_EQ(image.rect.x - before.x, std::trunc(image.rect.x - before.x));
  EXPECT_FLOAT_EQ(image.rect.y - before.y, std::trunc(image.rect.y - before.y));
  EXPECT_NEAR(image.rect.x - before.x, 30, 3);
  EXPECT_NEAR(image.rect.y - before.y, 20, 3);
  // A click without a move changes nothing.
  const FloatRect moved = image.rect;
  Click(moved.x + 10, moved.y + 10);
  EXPECT_FLOAT_EQ(image.rect.x, moved.x);
  EXPECT_EQ(Areas().size(), 1u);
}

TEST_F(TableEditToolTest, ADrawnTableAreaIsAnalysedByItsBordersAndNeverMovedByItsInside) {
  Tool().SetMode(TableEditTool::kEditTableArea);
  Drag(70, 90, 524, 184);  // just inside the rules' frame: its edges are the table's
  ASSERT_EQ(Areas().size(), 1u);
  TableRegion& table = *Areas().front();
  EXPECT_TRUE(table.shapedByUser);
  EXPECT_FALSE(item.PageUsesAutoDetection(1));
  ASSERT_NE(table.table, nullptr);
  EXPECT_EQ(table.table->columnBoundaries.size(), 4u);
  EXPECT_EQ(table.table->rowBoundaries.size(), 4u);
  const FloatRect before = table.rect;
  Drag(150, 137, 170, 160);  // inside a cell: a cell selection, not a move
  EXPECT_FLOAT_EQ(table.rect.x, before.x);
  EXPECT_FLOAT_EQ(table.rect.y, before.y);
}

TEST_F(TableEditToolTest, ALockedFileRefusesEveryEdit) {
  TableRegion& table = Detected();
  item.needsPassword = true;
  EXPECT_EQ(pane.Areas().File(), nullptr);
  EXPECT_TRUE(pane.Areas().PageRegions(1).empty());
  EXPECT_EQ(pane.Areas().RowLineAt(table, 300, kRows[1]), -1);
  EXPECT_EQ(pane.Areas().NewRegion(), nullptr);
  pane.Areas().MoveColumnLine(table, 1, 300);
  pane.Areas().RebuildRegionTable(table);
  EXPECT_FLOAT_EQ(table.table->columnBoundaries[1], kColumns[1]);
  EXPECT_FALSE(pane.Areas().DeleteRegion(&table));
  EXPECT_EQ(item.PageRegions(1).size(), 1u);
}

TEST_F(TableEditToolTest, AreasSmallerThanAPointAreRefused) {
  for (const FloatRect& rect : {FloatRect{10, 10, 0.5f, 50}, FloatRect{10, 10, 50, 0}, FloatRect{10, 10, 1, 1}}) {
    auto region = pane.Areas().NewRegion();
    ASSERT_NE(region, nullptr);
    region->rect = rect;
    region->pageNumber = 1;
    region->type = kImageArea;
    const bool kept = pane.Areas().AddRegionToPage(std::move(region)) != nullptr;
    EXPECT_EQ(kept, rect.width >= 1 && rect.height >= 1) << rect.width << " x " << rect.height;
  }
}

TEST_F(TableEditToolTest, OverlaysAreDrawnOnTheScreensOwnPixels) {
  TableRegion& table = Detected();
  Click(300, 107);  // selects the area: its handles show
  ASSERT_EQ(Tool().SelectedRegion(), &table);
  const QPoint topLeft = View(table.rect.x, table.rect.y);
  for (const qreal ratio : {1.0, 2.0}) {
    SCOPED_TRACE(ratio);
    QImage canvas(pane.ViewArea().size() * ratio, QImage::Format_RGB32);
    canvas.setDevicePixelRatio(ratio);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    Tool().DrawPageOverlays(painter, 1);
    painter.end();
    // Halfway along the top edge the frame covers whole pixels of the
    // screen: blue on its row, white one logical pixel above it.
    const int x = static_cast<int>((topLeft.x() + 200) * ratio);
    const int top = static_cast<int>(topLeft.y() * ratio);
    const QColor frame = canvas.pixelColor(x, top);
    EXPECT_GT(frame.blue(), frame.red() + 100);
    EXPECT_EQ(canvas.pixelColor(x, top - 1), QColor(Qt::white));
    EXPECT_EQ(canvas.pixelColor(x, static_cast<int>(top + ratio - 1)), frame);
    // The top-left handle's light dot sits on the corner.
    const QColor handle = canvas.pixelColor(static_cast<int>(topLeft.x() * ratio), top);
    EXPECT_GT(handle.red(), 200);
  }
}

}  // namespace
