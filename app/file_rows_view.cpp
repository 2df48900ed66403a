/*
 * Keeps one top-level item per imported file in five columns, addressed by row index: the window
 * writes texts, images and tooltips, and the view reports clicks, keys, context-menu choices and
 * drops back through RowClicked, CommandChosen and FilesDropped. The mark_ field holds the row
 * last chosen by a click or SelectOnly. mousePressEvent uses it to restore a selection, and
 * deleting rows resets it. Each row's image number sits beside its drawn icon, so the window can
 * read back what it set.
 */
#include "app/file_rows_view.h"

#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>

#include "app/artwork/artwork.h"
#include "app/artwork/resource_ids.h"

namespace {

// Role under which column 0 stores the image number, so GetItemImage returns the number set rather
// than reading the icon.
constexpr int kImageRole = Qt::UserRole + 1;

}  // namespace

// Only local-file URLs count, so a drag carrying only web links yields an empty list and the drag
// handlers refuse it.
QStringList FileRowsView::DroppedPaths(const QMimeData* data) {
  QStringList paths;
  if (data == nullptr) return paths;
  for (const QUrl& url : data->urls()) {
    if (url.isLocalFile()) paths << url.toLocalFile();
  }
  return paths;
}

FileRowsView::FileRowsView(QWidget* parent) : QTreeWidget(parent) {
  setRootIsDecorated(false);
  setUniformRowHeights(true);
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setIconSize(QSize(24, 24));
  setAcceptDrops(true);
  setDropIndicatorShown(false);
  setColumnCount(5);
  setHeaderLabels({QStringLiteral("No."), QStringLiteral("Input File"), QStringLiteral("File Size"),
                   QStringLiteral("Pages"), QStringLiteral("Output File")});
  header()->setStretchLastSection(false);
  header()->setSectionsMovable(false);
  // mark_ is set before the emit, so a handler of RowClicked already sees SelectionMark equal to
  // the clicked row.
  connect(this, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item, int column) {
    const int row = indexOfTopLevelItem(item);
    if (row < 0) return;
    mark_ = row;
    Q_EMIT RowClicked(row, column);
  });
}

void FileRowsView::SetUpColumns() {
  // Percentages of the width; they add up to about 96.9, so a little width stays unused. With 456
  // pixels, column 0 gets 53 (53.8 truncated) and column 1 gets 150.
  const double shares[] = {11.8, 33, 13.5, 10.5756, 28};
  // While the viewport has no width yet, a width of 456 pixels is assumed.
  const int width = viewport()->width() > 0 ? this->width() : 456;
  for (int column = 0; column < 5; ++column) setColumnWidth(column, static_cast<int>(width * shares[column] / 100));
}

int FileRowsView::InsertItem(int row, const QString& numberText, int image) {
  auto* item = new QTreeWidgetItem;
  item->setText(0, numberText);
  insertTopLevelItem(row, item);
  SetItemImage(row, image);
  // Returns the index the item actually holds.
  return indexOfTopLevelItem(item);
}

void FileRowsView::SetItemText(int row, int column, const QString& text) {
  if (QTreeWidgetItem* item = topLevelItem(row)) item->setText(column, text);
}

QString FileRowsView::GetItemText(int row, int column) const {
  const QTreeWidgetItem* item = topLevelItem(row);
  return item ? item->text(column) : QString();
}

void FileRowsView::SetItemImage(int row, int image) {
  QTreeWidgetItem* item = topLevelItem(row);
  if (!item) return;
  item->setData(0, kImageRole, image);
  // Images 0 and 1 are both the file's icon; 2 is the lock.
  const int id = image == kLockImage ? artwork::kLockedRowIcon : artwork::kFileRowIcon;
  QIcon icon;
  // Both 24- and 48-pixel pixmaps go into the icon, so Qt can pick the sharper one on high-density
  // screens.
  for (int side : {24, 48}) icon.addPixmap(QPixmap::fromImage(artwork::LoadIconImage(id, side)));
  item->setIcon(0, icon);
  // The lock tooltip replaces whatever column 0 showed; any other image clears it.
  item->setToolTip(0, image == kLockImage
                          ? QStringLiteral("Please click lock icon to input user password or ownerpassword")
                          : QString());
}

int FileRowsView::GetItemImage(int row) const {
  const QTreeWidgetItem* item = topLevelItem(row);
  return item ? item->data(0, kImageRole).toInt() : kNoImage;
}

void FileRowsView::SetItemToolTip(int row, int column, const QString& text) {
  if (QTreeWidgetItem* item = topLevelItem(row)) item->setToolTip(column, text);
}

void FileRowsView::DeleteItem(int row) {
  delete takeTopLevelItem(row);
  // The mark is dropped only when it falls past the end. With rows 0 to 4, mark 4 and row 1
  // deleted, the count is 4 and the mark becomes -1; with mark 3 it stays 3, now naming the former
  // row 4.
  if (mark_ >= GetItemCount()) mark_ = -1;
}

void FileRowsView::DeleteAllItems() {
  clear();
  mark_ = -1;
}

std::vector<int> FileRowsView::SelectedRows() const {
  std::vector<int> rows;
  // Scanning by index yields the rows in ascending order.
  for (int row = 0; row < topLevelItemCount(); ++row) {
    if (topLevelItem(row)->isSelected()) rows.push_back(row);
  }
  return rows;
}

int FileRowsView::FirstSelectedRow() const {
  const std::vector<int> rows = SelectedRows();
  return rows.empty() ? -1 : rows.front();
}

void FileRowsView::SelectOnly(int row) {
  clearSelection();
  QTreeWidgetItem* item = topLevelItem(row);
  if (!item) return;
  // Selects the whole row and makes it current in one step, after the earlier clearSelection.
  setCurrentItem(item, 0, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  mark_ = row;
  EnsureVisible(row);
}

int FileRowsView::SelectionMark() const { return mark_; }

void FileRowsView::EnsureVisible(int row) {
  if (QTreeWidgetItem* item = topLevelItem(row)) scrollToItem(item);
}

void FileRowsView::keyPressEvent(QKeyEvent* event) {
  const int count = GetItemCount();
  if ((event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) && !(event->modifiers() & Qt::ControlModifier)) {
    const int first = FirstSelectedRow();
    // Down with nothing selected targets row 0; Up with nothing selected, Down on the last row or
    // Up on row 0 give a target the next check rejects. Moves start from the first selected row.
    const int target = event->key() == Qt::Key_Down ? (first < 0 ? 0 : first + 1) : first - 1;
    if (count > 0 && target >= 0 && target < count && !(first < 0 && event->key() == Qt::Key_Up)) {
      SelectOnly(target);
      Q_EMIT RowClicked(target, 3);
    }
    event->accept();
    return;
  }
  if (event->matches(QKeySequence::SelectAll)) {
    if (count > 0) {
      selectAll();
      Q_EMIT RowClicked(0, 3);
    }
    event->accept();
    return;
  }
  if (event->key() == Qt::Key_Delete) {
    // Emitted whether or not a row is selected; the window decides what to remove.
    Q_EMIT CommandChosen(kRemoveItem);
    event->accept();
    return;
  }
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) &&
      FirstSelectedRow() >= 0) {
    // The keyboard's click on the first selected row: unlocks a locked
    // file, opens a converted one.
    const int row = FirstSelectedRow();
    Q_EMIT RowClicked(row, GetItemImage(row) == kLockImage ? 0 : 4);
    event->accept();
    return;
  }
  // No other navigation of the list's own.
  if (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) {
    // Only Tab and Backtab reach the base class, so focus can leave the list; every other key is
    // swallowed.
    QTreeWidget::keyPressEvent(event);
    return;
  }
  event->accept();
}

void FileRowsView::mousePressEvent(QMouseEvent* event) {
  QTreeWidget::mousePressEvent(event);
  // A click on empty space or a Ctrl+click on the only selected row never
  // leaves the list without a selection.
  if (SelectedRows().empty() && mark_ >= 0 && mark_ < GetItemCount()) topLevelItem(mark_)->setSelected(true);
}

void FileRowsView::contextMenuEvent(QContextMenuEvent* event) {
  const std::vector<int> rows = SelectedRows();
  // The menu is skipped only for an empty list; with rows but no selection it opens without
  // emitting.
  if (rows.empty() && GetItemCount() == 0) return;
  // Emitted before the menu shows, so the window reacts to the selection first.
  if (!rows.empty()) Q_EMIT RowClicked(rows.front(), rows.size() > 1 ? 2 : -1);
  QMenu menu(this);
  QAction* remove = menu.addAction(QStringLiteral("Remove This Item"));
  QAction* clearAll = menu.addAction(QStringLiteral("Clear All Items"));
  QAction* password = menu.addAction(QStringLiteral("Input Password"));
  remove->setData(kRemoveItem);
  clearAll->setData(kClearItems);
  password->setData(kInputPassword);
  // Enabled only when exactly one row is selected and it shows the lock.
  password->setEnabled(rows.size() == 1 && GetItemImage(rows.front()) == kLockImage);
  QAction* chosen = menu.exec(event->globalPos());
  if (!chosen) return;
  if (chosen == password) {
    // The selection is read again after the menu has closed.
    const int row = FirstSelectedRow();
    if (row >= 0) Q_EMIT RowClicked(row, 0);
    return;
  }
  Q_EMIT CommandChosen(chosen->data().toInt());
}

void FileRowsView::dragEnterEvent(QDragEnterEvent* event) {
  // A drag is accepted only while it carries at least one local path.
  if (!DroppedPaths(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void FileRowsView::dragMoveEvent(QDragMoveEvent* event) {
  if (!DroppedPaths(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void FileRowsView::dropEvent(QDropEvent* event) {
  const QStringList paths = DroppedPaths(event->mimeData());
  if (paths.isEmpty()) return;
  event->acceptProposedAction();
  Q_EMIT FilesDropped(paths);
}
