#pragma once
// CListCtrlEx: the main window's file list (control 999), one row per
// imported PDF in five columns: "No." (the file's number with its icon: the
// file, or the lock of a file that needs a password), "Input File", "File
// Size", "Pages" and "Output File" (the output type, a status text, or the
// converted file's shortened name shown as a link).
//
// The list holds no file data of its own: the main window writes the rows
// (InsertItem, SetItemText, SetItemImage) and keeps the files in the
// PdfFileList, which the list only reads for tooltips and for opening an
// output. Whatever the user does in the list reaches the main window through
// the signals below, emitted synchronously (the main window has finished
// when the emit returns):
//
//   FileRowClicked(row, code)   row 0-based; code is the clicked column
//                               0..4 for a click on a row, 2 when the
//                               context menu opens with several rows
//                               selected (-1 with one), 0 for "Input
//                               Password", 3 when Up, Down or Ctrl+A moved
//                               the selection (row 0 for Ctrl+A);
//   PreviewScrollStep(down)     Up (0) or Down (1) while the pointer is
//                               outside the list: the preview steps;
//   PreviewWheel(delta)         the wheel while the pointer is outside the
//                               list: the preview scrolls;
//   FilesDropped(paths)         local files dropped on the list, in order;
//   RemoveItemRequested(), ClearItemsRequested()   from the context menu.
//
// A click on a converted file's output link opens the output through the
// shell (OpenOutputOfRow) before FileRowClicked(row, 4) is emitted; the
// handler of code 4 must not open it again.
//
// Keys: Up and Down move a single selection, Ctrl+A selects every row; the
// list does no other keyboard navigation of its own. A click on empty space
// never leaves the list without a selection. While the window's "Invalid"
// page-range marker (control 1032) shows, clicks on the list only take the
// focus.
//
// The list scrolls by whole rows down and by pixels across, with the
// program's skinned scroll bars and column header.
//
// The jobs' headers use `slots` as a name, which Qt's keyword macro would
// take over: this library builds with QT_NO_KEYWORDS (Q_SIGNALS, Q_EMIT),
// and a file that includes both Qt and the jobs' headers needs the same.
#include <QPersistentModelIndex>
#include <QPixmap>
#include <QStringList>
#include <QTableView>

#include <functional>
#include <memory>
#include <vector>

#include "app/toolkit/shell.h"

class PdfFileList;
class QMenu;
class QStandardItemModel;

namespace toolkit {
class CSkinHeaderCtrl;
}

class CListCtrlEx : public QTableView {
  Q_OBJECT

 public:
  static constexpr int kControlId = 999;
  // The page-range marker whose visibility blocks clicks on the list.
  static constexpr int kInvalidRangeMarkerId = 1032;

  enum Column : int { kNumberColumn = 0, kInputColumn = 1, kSizeColumn = 2, kPagesColumn = 3, kOutputColumn = 4 };
  // Row images, as indexes into the image list the main window installs.
  enum RowImage : int { kNoImage = 0, kUnlockedImage = 1, kLockImage = 2 };
  // Codes of FileRowClicked besides the clicked column.
  static constexpr int kCodeMenuOneRow = -1;
  static constexpr int kCodeMenuSeveralRows = 2;
  static constexpr int kCodeSelectionMoved = 3;
  static constexpr int kCodeInputPassword = 0;
  // Commands of the context menu.
  enum Command : int { kRemoveItem = 32771, kClearItems = 32772, kInputPassword = 32773 };

  static constexpr int kTooltipLimit = 80;
  static inline const QString kLockTooltip = QStringLiteral("Please click lock icon to input user password or ownerpassword");

  CListCtrlEx(PdfFileList& files, toolkit::Shell& shell, QWidget* parent = nullptr);
  ~CListCtrlEx() override;

  // ---- Columns ----
  // Inserts a column with its title and width in pixels at `column`.
  void InsertColumn(int column, const QString& title, int width);
  void SetColumnWidth(int column, int width);
  int ColumnWidth(int column) const;
  int ColumnCount() const;

  // ---- Rows, written by the main window ----
  // Inserts a row at `row` (clamped to the row count) with column 0's text
  // and image; returns the row.
  int InsertItem(int row, const QString& numberText, int image = kNoImage);
  void SetItemText(int row, int column, const QString& text);
  QString GetItemText(int row, int column) const;
  void SetItemImage(int row, int image);
  int GetItemImage(int row) const;
  bool DeleteItem(int row);
  void DeleteAllItems();
  int GetItemCount() const;

  // The row icons: image i is artwork icon iconIds[i], drawn at `side`
  // pixels (sharp on any screen). Sets the row height to fit them.
  void SetImageList(const std::vector<int>& iconIds, int side);
  int RowHeight() const;

  // ---- Selection ----
  std::vector<int> SelectedRows() const;
  int FirstSelectedRow() const;  // -1 when none
  int SelectedCount() const;
  // The selection mark (the focused row, anchor of a selection), or -1.
  int SelectionMark() const;
  // Deselects every row, selects and focuses `row`, makes it the mark and
  // scrolls it into view. Nothing for a row that does not exist.
  void SelectOnly(int row);
  void SetRowSelected(int row, bool selected);
  void EnsureVisible(int row);
  // The row at `point` of the list's viewport, or -1.
  int RowAt(QPoint point) const;

  // ---- Output links and tooltips ----
  // A column-4 text is a link unless it is empty or an output type name or
  // a status text.
  static bool IsLinkText(const QString& text);
  // A tooltip as it is shown: a text longer than 80 characters becomes its
  // first 66, "..." and its last 10; a shorter one is cut to 79.
  static QString FitTooltip(const QString& text);
  // The tooltip of the cell at `point` of the viewport; empty for none.
  QString ToolTipAt(QPoint point) const;
  // Opens the output of the file of `row` through the shell when its row
  // shows the output link; false otherwise.
  bool OpenOutputOfRow(int row);
  // A tooltip the main window gives a cell (a failed file's reason); it
  // takes the place of the cell's own. Empty: the cell's own again.
  void SetItemToolTip(int row, int column, const QString& text);
  QString GetItemToolTip(int row, int column) const;

  // Greys Remove and Clear in the context menu (while a conversion runs).
  void SetRemovalAllowed(bool allowed) { removalAllowed_ = allowed; }
  // The context menu as it would open now.
  std::unique_ptr<QMenu> BuildContextMenu();
  // Shows a menu at a screen point and returns the chosen action (null for
  // none); QMenu::exec unless a test replaces it.
  using MenuRunner = std::function<QAction*(QMenu&, const QPoint&)>;
  void SetMenuRunner(MenuRunner runner) { menuRunner_ = std::move(runner); }

  toolkit::CSkinHeaderCtrl* SkinHeader() const { return header_; }

 Q_SIGNALS:
  void FileRowClicked(int row, int code);
  void PreviewScrollStep(int down);
  void PreviewWheel(int delta);
  void FilesDropped(const QStringList& paths);
  void RemoveItemRequested();
  void ClearItemsRequested();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  bool viewportEvent(QEvent* event) override;

 private:
  bool PointerInsideList(QPoint globalPoint) const;
  bool InvalidRangeShown() const;
  void KeepSelection();
  void MoveSelection(bool down);
  void SelectAllRows();
  QRect IconRect(int row) const;
  QPixmap ImageFor(int image, qreal ratio) const;

  friend class FileRowDelegate;

  PdfFileList& files_;
  toolkit::Shell& shell_;
  QStandardItemModel* model_;
  toolkit::CSkinHeaderCtrl* header_;
  std::vector<int> iconIds_;
  int iconSide_ = 24;
  mutable std::vector<QPixmap> icons_;
  QFont linkFont_;
  bool removalAllowed_ = true;
  MenuRunner menuRunner_;
  QPersistentModelIndex pressed_;
};
