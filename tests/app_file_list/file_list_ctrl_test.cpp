// The file list: rows as the main window writes them, clicks acting on the
// row under the pointer, the output link opened through the shell, the keys
// and the wheel reaching the main window, tooltips with their length rule,
// the kept selection, the context menu, dropped files, and scrolling a long
// list with the skinned bars.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCursor>
#include <QHelpEvent>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>
#include <QWheelEvent>

#include <memory>

#include "app/artwork/resource_ids.h"
#include "app/file_list/file_list_ctrl.h"
#include "app/toolkit/control_id.h"
#include "app/toolkit/skin_header.h"
#include "app/toolkit/skin_scroll_bar.h"
#include "app/toolkit/skin_scroll_frame.h"
#include "jobs/file_list.h"
#include "support/app/fake_shell.h"
#include "support/app/widget_probes.h"

namespace {

using Clicks = std::vector<std::pair<int, int>>;

// Each test gets a fresh window, list, file store and fake shell; clicks_ keeps every (row, code)
// pair the list reports through FileRowClicked, in order, so tests can compare the whole sequence.
class FileListTest : public ::testing::Test {
 protected:
  // A window holding the list at its place and size in the main window.
  void SetUp() override {
    window_ = std::make_unique<QWidget>();
    window_->resize(480, 320);
    // files_ and shell_ are declared before window_, so they are destroyed after it; the list, a
    // child of the window, goes with the window and never outlives them.
    list_ = new CListCtrlEx(files_, shell_, window_.get());
    list_->setGeometry(7, 95, 456, 194);
    const std::pair<const char*, double> columns[] = {
        {"No.", 11.8}, {"Input File", 33}, {"File Size", 13.5}, {"Pages", 10.5756}, {"Output File", 28}};
    int index = 0;
    // static_cast truncates each width: 456 * 33 / 100 = 150.48 gives 150 for the input column, as
    // the first test checks.
    for (const auto& [title, percent] : columns) list_->InsertColumn(index++, title, static_cast<int>(456 * percent / 100));
    // The icons are 24 pixels, which the first test expects to make rows 26 pixels high.
    list_->SetImageList({artwork::kFileRowIcon, artwork::kFileRowIcon, artwork::kLockedRowIcon}, 24);
    // The lambda captures this; the list is destroyed with window_, so the connection never
    // outlives the fixture.
    QObject::connect(list_, &CListCtrlEx::FileRowClicked, [this](int row, int code) { clicks_.emplace_back(row, code); });
    window_->show();
    // An ASSERT in SetUp stops the test when the window is never exposed, since the pointer,
    // cursor and picture checks need a mapped window.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
  }

  // Imports `count` files the way the main window writes their rows.
  void AddFiles(int count, const std::string& stem = "statement") {
    for (int i = 0; i < count; ++i) {
      auto item = std::make_unique<PdfFileItem>();
      // Numbers follow the count, so the nth file gets number n and the name stem + n, e.g.
      // "statement3.pdf" for the third.
      const int number = static_cast<int>(files_.Count()) + 1;
      item->number = number;
      item->SetSourcePath("/home/user/reports/" + stem + std::to_string(number) + ".pdf");
      files_.AppendItem(std::move(item));
      // Column 0 shows the number with the unlocked image; column 4 gets the plain type name
      // "xlsx", which is no link.
      const int row = list_->InsertItem(list_->GetItemCount(), QString::number(number), CListCtrlEx::kUnlockedImage);
      list_->SetItemText(row, 1, QString::fromStdString(stem + std::to_string(number) + ".pdf"));
      list_->SetItemText(row, 2, "12 KB");
      list_->SetItemText(row, 3, "3");
      list_->SetItemText(row, 4, "xlsx");
    }
    // Lets the list lay out the new rows, and its scroll bar, before the test measures anything.
    QApplication::processEvents();
  }

  // The centre of cell (row, column) in viewport pixels.
  QPoint CellCentre(int row, int column) const {
    // Item views take mouse events on their viewport, so cell positions are given in viewport
    // coordinates.
    return list_->visualRect(list_->model()->index(row, column)).center();
  }

  void Click(int row, int column, Qt::KeyboardModifiers modifiers = {}) {
    QTest::mouseClick(list_->viewport(), Qt::LeftButton, modifiers, CellCentre(row, column));
  }

  // Keys go to the list widget itself, not its viewport.
  void Key(int key, Qt::KeyboardModifiers modifiers = {}) { QTest::keyClick(list_, static_cast<Qt::Key>(key), modifiers); }

  // The pointer stands inside the list or far outside it.
  void PointerInside(bool inside) {
    // (-300, -300) from the list's corner lies left of and above the 480 by 320 window, since the
    // list sits at (7, 95).
    QCursor::setPos(inside ? list_->mapToGlobal(list_->rect().center()) : list_->mapToGlobal(QPoint(-300, -300)));
  }

  PdfFileList files_;
  testsupport::FakeShell shell_;
  std::unique_ptr<QWidget> window_;
  CListCtrlEx* list_ = nullptr;
  Clicks clicks_;
};

TEST_F(FileListTest, HoldsTheRowsTheMainWindowWrites) {
  // The list takes its object name from control id 999.
  EXPECT_EQ(list_->objectName(), toolkit::ControlName(999));
  ASSERT_EQ(list_->ColumnCount(), 5);
  EXPECT_EQ(list_->model()->headerData(4, Qt::Horizontal).toString(), "Output File");
  EXPECT_EQ(list_->ColumnWidth(1), 150);  // 33 % of 456, truncated
  AddFiles(3);
  EXPECT_EQ(list_->GetItemCount(), 3);
  list_->SetItemImage(1, CListCtrlEx::kLockImage);
  EXPECT_EQ(list_->GetItemImage(1), CListCtrlEx::kLockImage);
  EXPECT_EQ(list_->GetItemText(2, 1), "statement3.pdf");
  // Row 7 does not exist among three rows, so that DeleteItem returns false and changes nothing.
  EXPECT_TRUE(list_->DeleteItem(0));
  EXPECT_FALSE(list_->DeleteItem(7));
  // After row 0 is deleted, the former row 1, numbered "2", moves up to the top.
  EXPECT_EQ(list_->GetItemText(0, 0), "2");
  EXPECT_EQ(list_->RowHeight(), 26);  // the 24-pixel icons and a pixel of room
  list_->DeleteAllItems();
  EXPECT_EQ(list_->GetItemCount(), 0);
}

TEST_F(FileListTest, AClickActsOnTheRowUnderThePointer) {
  AddFiles(4);
  // Rows 0 and 2 are selected first, so the test shows that a click replaces a selection of
  // several rows.
  list_->SelectOnly(0);
  list_->SetRowSelected(2, true);
  Click(3, 2);
  ASSERT_EQ(clicks_.size(), 1u);
  // A plain click reports the clicked row with the clicked column as its code.
  EXPECT_EQ(clicks_[0], std::make_pair(3, 2));
  EXPECT_EQ(list_->SelectedRows(), std::vector<int>{3});
}

TEST_F(FileListTest, TheOutputLinkOfAConvertedFileOpensTheOutput) {
  AddFiles(2);
  // Items are found by their 1-based number, so item 2 belongs to row 1.
  PdfFileItem* item = files_.FindItemByIndex(2);
  item->SetOutputPath("/home/user/out/statement2.xlsx");
  list_->SetItemText(1, 4, "statement2.xlsx");
  Click(0, 4);  // "xlsx" is no link
  Click(1, 4);
  EXPECT_EQ(shell_.openedFiles, QStringList{"/home/user/out/statement2.xlsx"});
  // Both clicks are reported; only the one on a real link also opens a file.
  EXPECT_EQ(clicks_, (Clicks{{0, 4}, {1, 4}}));
  // The link is drawn blue; the type name is not.
  const QImage picture = testsupport::Picture(*list_->viewport());
  // Counts the pure blue pixels over every line of the output cell in a capture of the viewport.
  const auto blueIn = [&](int row) {
    const QImage cell = picture.copy(list_->visualRect(list_->model()->index(row, 4)));
    int count = 0;
    for (int y = 0; y < cell.height(); ++y) count += testsupport::CountInRow(cell, y, QColor(0, 0, 255));
    return count;
  };
  EXPECT_GT(blueIn(1), 20);
  EXPECT_EQ(blueIn(0), 0);
  // The pointer becomes a hand over the link and over a lock, nowhere else.
  list_->SetItemImage(0, CListCtrlEx::kLockImage);
  // 14 and 13 pixels into column 0 lands on the row's icon; adding 26, one row height, reaches the
  // same spot on row 1.
  const QPoint lockIcon = list_->visualRect(list_->model()->index(0, 0)).topLeft() + QPoint(14, 13);
  const struct {
    QPoint at;
    Qt::CursorShape shape;
  } pointers[] = {{CellCentre(1, 4), Qt::PointingHandCursor},
                  {CellCentre(0, 4), Qt::ArrowCursor},
                  {lockIcon, Qt::PointingHandCursor},
                  {lockIcon + QPoint(0, 26), Qt::ArrowCursor},  // the plain file icon of row 1
                  {CellCentre(0, 1), Qt::ArrowCursor}};
  for (const auto& pointer : pointers) {
    QTest::mouseMove(list_->viewport(), pointer.at);
    // On failure the message names the point that got the wrong cursor.
    EXPECT_EQ(list_->viewport()->cursor().shape(), pointer.shape) << pointer.at.x() << "," << pointer.at.y();
  }
}

TEST_F(FileListTest, OnlyAConvertedFilesNameIsALink) {
  // Type names, status words and the empty string are all rejected, so only a file name counts as
  // a link.
  for (const char* plain : {"docx", "pptx", "xlsx", "csv", "txt", "epub", "Html", "image", "doc", "rtf", "Skipped",
                            "Failed", "Waiting...", "Converting", ""}) {
    EXPECT_FALSE(CListCtrlEx::IsLinkText(plain)) << plain;
  }
  EXPECT_TRUE(CListCtrlEx::IsLinkText("report (1).xlsx"));
  EXPECT_TRUE(CListCtrlEx::IsLinkText("XLSX"));  // compared in exact case
}

// One key case: the rows selected first, the key and modifiers, where the pointer stands, and the
// selection, click reports and PreviewScrollStep values expected afterwards.
struct KeyCase {
  const char* name;
  std::vector<int> selectedBefore;
  int key;
  Qt::KeyboardModifiers modifiers;
  bool pointerInside;
  std::vector<int> selectedAfter;
  Clicks clicks;
  std::vector<int> previewSteps;
};

TEST_F(FileListTest, KeysReachTheMainWindowAsTheyShould) {
  // A key that moves the selection reports the new row with code 3; with the pointer outside the
  // list, Up and Down keep the selection and send preview steps instead, 1 for Down and 0 for Up.
  const std::vector<KeyCase> cases = {
      {"Down without a selection", {}, Qt::Key_Down, {}, true, {0}, {{0, 3}}, {}},
      {"Down", {1}, Qt::Key_Down, {}, true, {2}, {{2, 3}}, {}},
      {"Up", {2}, Qt::Key_Up, {}, true, {1}, {{1, 3}}, {}},
      {"Up at the first row", {0}, Qt::Key_Up, {}, true, {0}, {}, {}},
      {"Down at the last row", {4}, Qt::Key_Down, {}, true, {4}, {}, {}},
      {"Down from several rows", {1, 3}, Qt::Key_Down, {}, true, {2}, {{2, 3}}, {}},
      {"Ctrl+A", {2}, Qt::Key_A, Qt::ControlModifier, true, {0, 1, 2, 3, 4}, {{0, 3}}, {}},
      {"Down over the preview", {1}, Qt::Key_Down, {}, false, {1}, {}, {1}},
      {"Up over the preview", {1}, Qt::Key_Up, {}, false, {1}, {}, {0}},
      {"Delete does nothing", {1}, Qt::Key_Delete, {}, true, {1}, {}, {}},
      {"End does nothing", {1}, Qt::Key_End, {}, true, {1}, {}, {}},
  };
  Key(Qt::Key_A, Qt::ControlModifier);  // an empty list has no row 0 to report
  EXPECT_TRUE(clicks_.empty());
  AddFiles(5);
  std::vector<int> steps;
  QObject::connect(list_, &CListCtrlEx::PreviewScrollStep, [&](int down) { steps.push_back(down); });
  // Every case starts from its own selection, an empty click log, no steps and the pointer placed
  // anew, so no case depends on the one before.
  for (const KeyCase& c : cases) {
    list_->clearSelection();
    for (int row : c.selectedBefore) list_->SetRowSelected(row, true);
    clicks_.clear();
    steps.clear();
    PointerInside(c.pointerInside);
    Key(c.key, c.modifiers);
    EXPECT_EQ(list_->SelectedRows(), c.selectedAfter) << c.name;
    EXPECT_EQ(clicks_, c.clicks) << c.name;
    EXPECT_EQ(steps, c.previewSteps) << c.name;
  }
}

TEST_F(FileListTest, TooltipsFollowTheEightyCharacterRule) {
  // 79 characters is the longest text shown whole; 80 characters are cut to their first 79.
  const QString s79(79, 'a'), s80(80, 'b');
  // 81 characters: 70 'c's followed by 11 more.
  const QString s81 = QString(70, 'c') + QString("0123456789A");
  const struct {
    QString text;
    QString shown;
  } cases[] = {
      {"short.xlsx", "short.xlsx"},
      {s79, s79},
      {s80, s80.left(79)},
      {s81, s81.left(66) + "..." + s81.right(10)},
  };
  for (const auto& c : cases) EXPECT_EQ(CListCtrlEx::FitTooltip(c.text), c.shown) << c.text.size();
  EXPECT_EQ(CListCtrlEx::FitTooltip(s81).size(), 79);

  AddFiles(2);
  const std::string longName = std::string(90, 'n') + ".xlsx";
  // Item 1 is row 0; its cell still says "xlsx", so the tooltip comes from the item's output path,
  // keeping only the name after "/out/".
  files_.FindItemByIndex(1)->SetOutputPath("/out/" + longName);
  list_->SetItemImage(1, CListCtrlEx::kLockImage);
  const QString wholeName = QString::fromStdString(longName);
  EXPECT_EQ(list_->ToolTipAt(CellCentre(0, 4)), wholeName.left(66) + "..." + wholeName.right(10));
  EXPECT_EQ(list_->ToolTipAt(CellCentre(1, 4)), "");  // not queued yet: no output name
  // Beside the icon of an unlocked row there is no tooltip; on the locked row 1 the lock tooltip
  // appears.
  EXPECT_EQ(list_->ToolTipAt(CellCentre(0, 0) + QPoint(20, 0)), "");
  EXPECT_EQ(list_->ToolTipAt(CellCentre(1, 0) + QPoint(20, 0)), CListCtrlEx::kLockTooltip);
  // The file size column never shows a tooltip.
  EXPECT_EQ(list_->ToolTipAt(CellCentre(1, 2)), "");
}

TEST_F(FileListTest, ANameTooLongForItsColumnShowsWholeInItsTooltip) {
  // The long stem makes a name much wider than the 150-pixel input column; the second file,
  // numbered 2, is "q2.pdf", which fits.
  AddFiles(1, "quarterly-statement-of-accounts-for-the-northern-region-");
  AddFiles(1, "q");
  EXPECT_EQ(list_->ToolTipAt(CellCentre(0, 1)),
            "/home/user/reports/quarterly-statement-of-accounts-for-the-northern-region-1.pdf");
  EXPECT_EQ(list_->ToolTipAt(CellCentre(1, 1)), "");  // fits: no tooltip
}

TEST_F(FileListTest, TheListIsNeverLeftWithoutASelectionByTheMouse) {
  AddFiles(3);
  Click(1, 1);
  Click(1, 1, Qt::ControlModifier);  // Ctrl+click on the only selected row
  EXPECT_EQ(list_->SelectedRows(), std::vector<int>{1});
  // Five pixels above the viewport's bottom lies below the three 26-pixel rows, so the click hits
  // no row and the selection stays.
  QTest::mouseClick(list_->viewport(), Qt::LeftButton, {}, QPoint(100, list_->viewport()->height() - 5));
  EXPECT_EQ(list_->SelectedRows(), std::vector<int>{1});
}

TEST_F(FileListTest, WhileTheRangeIsInvalidAClickOnlyTakesTheFocus) {
  AddFiles(3);
  auto* marker = new QLabel("Invalid", window_.get());
  // While a control with this id is shown, the list treats the range as invalid.
  toolkit::SetControlId(*marker, CListCtrlEx::kInvalidRangeMarkerId);
  marker->show();
  // Focus is cleared first so that hasFocus afterwards can only come from the click.
  list_->clearFocus();
  Click(2, 1);
  EXPECT_TRUE(list_->SelectedRows().empty());
  EXPECT_TRUE(clicks_.empty());
  EXPECT_TRUE(list_->hasFocus());
  // Once the marker is hidden, clicks select again.
  marker->hide();
  Click(2, 1);
  EXPECT_EQ(list_->SelectedRows(), std::vector<int>{2});
}

TEST_F(FileListTest, TheContextMenuReportsTheSelectionAndRunsItsCommands) {
  int removes = 0, clears = 0;
  QObject::connect(list_, &CListCtrlEx::RemoveItemRequested, [&] { ++removes; });
  QObject::connect(list_, &CListCtrlEx::ClearItemsRequested, [&] { ++clears; });
  int command = 0;
  std::vector<bool> passwordEnabled;
  // Stands in for showing the menu: it records whether the password command is enabled and returns
  // the action whose data equals command, or nullptr when none does.
  list_->SetMenuRunner([&](QMenu& menu, const QPoint&) -> QAction* {
    QAction* chosen = nullptr;
    for (QAction* action : menu.actions()) {
      if (action->data().toInt() == CListCtrlEx::kInputPassword) passwordEnabled.push_back(action->isEnabled());
      if (action->data().toInt() == command) chosen = action;
    }
    return chosen;
  });
  auto openMenu = [&] {
    QContextMenuEvent event(QContextMenuEvent::Mouse, CellCentre(0, 1), list_->viewport()->mapToGlobal(CellCentre(0, 1)));
    QApplication::sendEvent(list_->viewport(), &event);
  };
  openMenu();  // empty list: no menu
  EXPECT_TRUE(passwordEnabled.empty());

  AddFiles(3);
  list_->SetItemImage(1, CListCtrlEx::kLockImage);
  list_->SelectOnly(1);
  command = CListCtrlEx::kInputPassword;
  openMenu();
  // With one locked row selected, choosing the password command gives two reports, (1, -1) then
  // (1, 0).
  EXPECT_EQ(clicks_, (Clicks{{1, -1}, {1, 0}}));
  list_->SetRowSelected(2, true);
  clicks_.clear();
  command = CListCtrlEx::kRemoveItem;
  openMenu();
  // With rows 1 and 2 selected, the remove command is reported once, as (1, 2).
  EXPECT_EQ(clicks_, (Clicks{{1, 2}}));
  // The password command was enabled for the single locked row and disabled for two selected rows.
  EXPECT_EQ(passwordEnabled, (std::vector<bool>{true, false}));
  command = CListCtrlEx::kClearItems;
  openMenu();
  // With removal refused, the second Clear must not reach ClearItemsRequested, so each counter
  // stays at 1.
  list_->SetRemovalAllowed(false);  // a conversion runs
  openMenu();
  EXPECT_EQ(removes, 1);
  EXPECT_EQ(clears, 1);
}

TEST_F(FileListTest, DroppedFilesGoToTheMainWindow) {
  QStringList dropped;
  QObject::connect(list_, &CListCtrlEx::FilesDropped, [&](const QStringList& paths) { dropped = paths; });
  QMimeData data;
  // Only local files are passed on: the web address is left out, and the local paths keep their
  // order.
  data.setUrls({QUrl::fromLocalFile("/data/a.pdf"), QUrl("https://example.com/b.pdf"), QUrl::fromLocalFile("/data/c.pdf")});
  QDragEnterEvent enter(QPoint(20, 40), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(list_->viewport(), &enter);
  EXPECT_TRUE(enter.isAccepted());
  QDropEvent drop(QPointF(20, 40), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(list_->viewport(), &drop);
  EXPECT_EQ(dropped, (QStringList{"/data/a.pdf", "/data/c.pdf"}));
}

TEST_F(FileListTest, TheWheelOutsideTheListScrollsThePreview) {
  AddFiles(30);
  std::vector<int> deltas;
  QObject::connect(list_, &CListCtrlEx::PreviewWheel, [&](int delta) { deltas.push_back(delta); });
  // The wheel reaches the focused list with the pointer over the preview.
  const QPoint outside = list_->mapToGlobal(QPoint(-200, 10));
  // The position (-200, 10) lies left of the viewport; an angle delta of -120 is one notch down.
  QWheelEvent wheel(QPointF(-200, 10), outside, QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  QApplication::sendEvent(list_->viewport(), &wheel);
  // The delta reaches the preview unchanged and the list itself does not scroll.
  EXPECT_EQ(deltas, std::vector<int>{-120});
  EXPECT_EQ(list_->verticalScrollBar()->value(), 0);
}

TEST_F(FileListTest, AHundredFilesScrollByWheelKeysAndThumbAndKeepTheirSelection) {
  AddFiles(100);
  auto* bar = toolkit::SkinnedBar(*list_, Qt::Vertical);
  ASSERT_NE(bar, nullptr);
  // The bar appears only once the hundred rows are laid out, so the test waits for it.
  ASSERT_TRUE(QTest::qWaitFor([&] { return bar->isVisible(); }));  // laid out once the rows are in
  EXPECT_EQ(bar->width(), 15);
  list_->SelectOnly(2);
  list_->SetRowSelected(5, true);

  // The wheel over the list scrolls it.
  const QPoint inside = CellCentre(1, 1);
  QWheelEvent wheel(QPointF(inside), QPointF(list_->viewport()->mapToGlobal(inside)), QPoint(), QPoint(0, -120),
                    Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(list_->viewport(), &wheel);
  EXPECT_EQ(bar->value(), 3);  // three rows a notch, as the desktop sets it
  // True when the row at the viewport's top starts exactly at y 0, i.e. the wheel scrolled by
  // whole rows.
  const auto topRowIsWhole = [&] { return list_->rowViewportPosition(list_->RowAt(QPoint(10, 0))) == 0; };
  EXPECT_TRUE(topRowIsWhole());
  EXPECT_EQ(list_->SelectedRows(), (std::vector<int>{2, 5}));

  // Dragging the thumb to the bottom shows the last row.
  const QRect thumb = bar->GetPartRect(toolkit::kThumb);
  // Pressing on the thumb and moving to two pixels above the bar's bottom drags it to the end
  // before any release.
  QTest::mousePress(bar, Qt::LeftButton, {}, thumb.center());
  QTest::mouseMove(bar, QPoint(thumb.center().x(), bar->height() - 2));
  EXPECT_EQ(bar->value(), bar->maximum());  // the list follows while dragging
  QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(thumb.center().x(), bar->height() - 2));
  // At the maximum the last row, 99, sits just above the viewport's bottom, while the selection is
  // unchanged.
  EXPECT_EQ(list_->RowAt(QPoint(10, list_->viewport()->height() - 3)), 99);
  EXPECT_EQ(list_->SelectedRows(), (std::vector<int>{2, 5}));

  // Keys bring the selection back into view.
  PointerInside(true);
  // Down from rows 2 and 5 selects only row 3, the row after the first selected one, and scrolls
  // it back near the top.
  Key(Qt::Key_Down);
  EXPECT_EQ(list_->SelectedRows(), std::vector<int>{3});
  EXPECT_GE(list_->RowAt(QPoint(10, 5)), 0);
  EXPECT_LE(list_->RowAt(QPoint(10, 5)), 3);
  Key(Qt::Key_A, Qt::ControlModifier);
  // Ctrl+A selects all hundred rows, including those out of view.
  EXPECT_EQ(list_->SelectedCount(), 100);
}

}  // namespace
