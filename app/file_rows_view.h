#pragma once
// The main window's file list (control 999) as the window uses it: one row
// per imported file with five columns (number with its image, input file,
// size, pages, output), row texts written by the window, and the user's
// clicks, keys, menu commands and drops reported back to the window. The
// list never changes a file itself.
#include <QMimeData>
#include <QStringList>
#include <QTreeWidget>

#include <vector>

class FileRowsView : public QTreeWidget {
  Q_OBJECT

 public:
  // Row images: none, a PDF file, the lock of a file that needs a password.
  enum RowImage : int { kNoImage = 0, kFileImage = 1, kLockImage = 2 };
  // Context-menu commands.
  enum Command : int { kRemoveItem = 32771, kClearItems = 32772, kInputPassword = 32773 };

  explicit FileRowsView(QWidget* parent = nullptr);

  // The local files and folders a drag carries.
  static QStringList DroppedPaths(const QMimeData* data);

  // Columns sized as shares of the list's width.
  void SetUpColumns();

  int GetItemCount() const { return topLevelItemCount(); }
  // Inserts a row at `row` with column 0 = `numberText` and `image`.
  int InsertItem(int row, const QString& numberText, int image);
  void SetItemText(int row, int column, const QString& text);
  QString GetItemText(int row, int column) const;
  void SetItemImage(int row, int image);
  int GetItemImage(int row) const;
  // A tooltip of its own for one cell (empty: none).
  void SetItemToolTip(int row, int column, const QString& text);
  void DeleteItem(int row);
  void DeleteAllItems();

  // Selected rows in ascending order.
  std::vector<int> SelectedRows() const;
  int FirstSelectedRow() const;
  // Deselects every row, then selects, focuses and shows `row`.
  void SelectOnly(int row);
  // The row last selected by a click or a key; -1 when none.
  int SelectionMark() const;
  void EnsureVisible(int row);

 Q_SIGNALS:
  // A click on a row (the clicked column), a key that moved the selection
  // (column 3), "Input Password" (column 0), the menu opening (2 when a
  // second row is selected, else -1).
  void RowClicked(int row, int column);
  void CommandChosen(int command);
  void FilesDropped(const QStringList& paths);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  int mark_ = -1;
};
