/*
 * Presents the file list as a QTableView over its own QStandardItemModel, with an index-and-text
 * API for columns, rows, icons and tooltips. Column 0 keeps each row's icon index under
 * kImageRole; FileRowDelegate paints the cells from that model and asks the list for icons, fonts
 * and the row height. Mouse, key and menu handlers turn user actions into FileRowClicked signals
 * carrying a row and a column or action code, and into removal, preview-scroll and drop signals.
 * Rows map to the PdfFileList by position, row r being item r + 1, so the two must stay in the
 * same order.
 */
#include "app/file_list/file_list_ctrl.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QCursor>
#include <QHelpEvent>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QToolTip>
#include <QUrl>

#include <algorithm>

#include "app/artwork/artwork.h"
#include "app/artwork/resource_ids.h"
#include "app/toolkit/cell_height_font.h"
#include "app/toolkit/control_id.h"
#include "app/toolkit/paint_ratio.h"
#include "app/toolkit/skin_header.h"
#include "app/toolkit/skin_scroll_frame.h"
#include "jobs/file_list.h"

namespace {

// The icon index of a row, kept in its column-0 cell next to the number text; -1 is read back when
// the cell is missing.
constexpr int kImageRole = Qt::UserRole + 1;
const QColor kLinkColour(0, 0, 255);
const QColor kTextColour(65, 65, 65);
const QColor kGridColour(226, 226, 226);
const QColor kSelectionColour(204, 232, 255);
constexpr int kCellMargin = 4;

}  // namespace

// How the list draws a cell: column 4's link in blue and underlined, the
// row icon of column 0, the grid lines, and a file name too long for its
// column cut in the middle.
class FileRowDelegate final : public QStyledItemDelegate {
 public:
  explicit FileRowDelegate(CListCtrlEx& list) : QStyledItemDelegate(&list), list_(list) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    // The painter's state is saved because font, pen and colours change for each cell and must not
    // leak into the next one.
    painter->save();
    const bool selected = option.state & QStyle::State_Selected;
    painter->fillRect(option.rect, selected ? kSelectionColour : option.palette.color(QPalette::Base));
    QRect text = option.rect.adjusted(kCellMargin, 0, -kCellMargin, 0);
    if (index.column() == CListCtrlEx::kNumberColumn) {
      const QRect icon = list_.IconRect(index.row());
      const QPixmap picture = list_.ImageFor(index.data(kImageRole).toInt(), toolkit::PaintRatio(*painter));
      if (!picture.isNull()) painter->drawPixmap(icon, picture);
      // The text starts a margin to the right of the icon, so a long number never runs under it.
      text.setLeft(icon.right() + 1 + kCellMargin);
    }
    const QString content = index.data(Qt::DisplayRole).toString();
    // A cell is drawn as a link only in the output column and only when IsLinkText accepts its
    // text; the same test drives the hand cursor and the click.
    const bool link = index.column() == CListCtrlEx::kOutputColumn && CListCtrlEx::IsLinkText(content);
    painter->setFont(link ? list_.linkFont_ : option.font);
    painter->setPen(link ? kLinkColour : option.palette.color(QPalette::Text));
    // A file name too long for its column keeps its start and its end.
    const Qt::TextElideMode elide = index.column() == CListCtrlEx::kInputColumn ? Qt::ElideMiddle : Qt::ElideRight;
    const QString shown = painter->fontMetrics().elidedText(content, elide, text.width());
    painter->drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown);
    // With the view's own grid off, each cell draws its bottom and right edges, which together
    // form the grid.
    painter->setPen(kGridColour);
    painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
    painter->drawLine(option.rect.topRight(), option.rect.bottomRight());
    painter->restore();
  }

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    // Every row takes the list's fixed height, whatever its text would ask for.
    size.setHeight(list_.RowHeight());
    return size;
  }

 private:
  CListCtrlEx& list_;
};

namespace {

// A tooltip's text cut at `count` UTF-16 units without splitting a
// character of two units.
QString Head(const QString& text, int count) {
  // Moves the cut one unit left when it would end on the first half of a pair. A count of 0, or of
  // at least the length, is left as it is.
  if (count > 0 && count < text.size() && text[count - 1].isHighSurrogate()) --count;
  return text.left(count);
}

QString Tail(const QString& text, int count) {
  int start = text.size() - count;
  // Moves the start one unit right when it would begin on the second half of a pair.
  if (start > 0 && start < text.size() && text[start].isLowSurrogate()) ++start;
  return text.mid(start);
}

}  // namespace

CListCtrlEx::CListCtrlEx(PdfFileList& files, toolkit::Shell& shell, QWidget* parent)
    : QTableView(parent), files_(files), shell_(shell), model_(new QStandardItemModel(0, 0, this)) {
  toolkit::SetControlId(*this, kControlId);
  linkFont_ = toolkit::CellHeightFont(QStringLiteral("Arial"), 15, true);
  const QFont listFont = toolkit::CellHeightFont(QStringLiteral("Arial"), 15);
  setFont(listFont);

  header_ = new toolkit::CSkinHeaderCtrl(this);
  header_->setFont(listFont);
  setHorizontalHeader(header_);
  setModel(model_);
  verticalHeader()->hide();
  // Rows keep the fixed height set below; the user cannot resize them.
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  setShowGrid(false);
  setWordWrap(false);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Rows scroll whole (the top row always shows whole), columns by pixels.
  setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  setItemDelegate(new FileRowDelegate(*this));
  setMouseTracking(true);
  setAcceptDrops(true);
  viewport()->setAcceptDrops(true);
  setDragDropMode(QAbstractItemView::DropOnly);
  setDropIndicatorShown(false);
  setCornerButtonEnabled(false);
  QPalette colours = palette();
  colours.setColor(QPalette::Base, Qt::white);
  colours.setColor(QPalette::Text, kTextColour);
  setPalette(colours);
  // Set here and again in SetImageList, because the row height depends on both the font and the
  // icon size.
  verticalHeader()->setDefaultSectionSize(RowHeight());
  toolkit::SkinWindowScrollBars(*this, artwork::kScrollBarSkin);
  // contextMenuEvent runs the menu through this member, so how the menu is shown and which action
  // it returns can be replaced.
  menuRunner_ = [](QMenu& menu, const QPoint& at) { return menu.exec(at); };
}

CListCtrlEx::~CListCtrlEx() = default;

// ---- Columns ----

void CListCtrlEx::InsertColumn(int column, const QString& title, int width) {
  // An out-of-range column is moved to the nearest end: -1 inserts first, and 9 with three columns
  // appends as column 3.
  column = std::clamp(column, 0, model_->columnCount());
  model_->insertColumn(column);
  model_->setHeaderData(column, Qt::Horizontal, title);
  setColumnWidth(column, width);
}

void CListCtrlEx::SetColumnWidth(int column, int width) { setColumnWidth(column, width); }
int CListCtrlEx::ColumnWidth(int column) const { return columnWidth(column); }
int CListCtrlEx::ColumnCount() const { return model_->columnCount(); }

// ---- Rows ----

int CListCtrlEx::InsertItem(int row, const QString& numberText, int image) {
  // The row is clamped the same way; the return value is where it really went.
  row = std::clamp(row, 0, model_->rowCount());
  QList<QStandardItem*> cells;
  // At least one cell is made even with no columns, so cells[0] always exists for the number and
  // the icon.
  for (int column = 0; column < std::max(model_->columnCount(), 1); ++column) cells.append(new QStandardItem);
  cells[0]->setText(numberText);
  cells[0]->setData(image, kImageRole);
  model_->insertRow(row, cells);
  return row;
}

void CListCtrlEx::SetItemText(int row, int column, const QString& text) {
  if (QStandardItem* cell = model_->item(row, column)) cell->setText(text);
}

QString CListCtrlEx::GetItemText(int row, int column) const {
  const QStandardItem* cell = model_->item(row, column);
  return cell ? cell->text() : QString();
}

void CListCtrlEx::SetItemImage(int row, int image) {
  if (QStandardItem* cell = model_->item(row, 0)) cell->setData(image, kImageRole);
}

int CListCtrlEx::GetItemImage(int row) const {
  const QStandardItem* cell = model_->item(row, 0);
  return cell ? cell->data(kImageRole).toInt() : -1;
}

// Removing a row the model does not have returns false instead of calling the model.
bool CListCtrlEx::DeleteItem(int row) { return row >= 0 && row < model_->rowCount() && model_->removeRow(row); }

void CListCtrlEx::DeleteAllItems() { model_->removeRows(0, model_->rowCount()); }

int CListCtrlEx::GetItemCount() const { return model_->rowCount(); }

void CListCtrlEx::SetImageList(const std::vector<int>& iconIds, int side) {
  iconIds_ = iconIds;
  iconSide_ = std::max(side, 1);
  // The cache is only emptied here; ImageFor reloads each icon the first time it is needed at the
  // new size.
  icons_.clear();
  verticalHeader()->setDefaultSectionSize(RowHeight());
  viewport()->update();
}

int CListCtrlEx::RowHeight() const {
  // The row fits its icon and a line of the list's font, with a pixel of
  // room above and below.
  return std::max(iconSide_, fontMetrics().height()) + 2;
}

QPixmap CListCtrlEx::ImageFor(int image, qreal ratio) const {
  if (image < 0 || image >= static_cast<int>(iconIds_.size())) return {};
  // The cache grows to one slot per icon id after a new image list.
  if (icons_.size() != iconIds_.size()) icons_.assign(iconIds_.size(), QPixmap());
  QPixmap& icon = icons_[image];
  // An icon is reloaded when its pixel ratio differs from the painter's, so a window moved to a
  // screen of another scale gets sharp icons.
  if (icon.isNull() || icon.devicePixelRatio() != ratio) {
    icon = QPixmap::fromImage(artwork::LoadIconImage(iconIds_[image], iconSide_, ratio));
  }
  return icon;
}

QRect CListCtrlEx::IconRect(int row) const {
  const QRect cell = visualRect(model_->index(row, kNumberColumn));
  // A row scrolled out of view has no valid rectangle, and then no icon rectangle either.
  if (!cell.isValid()) return {};
  // The icon sits a margin from the cell's left edge, centred vertically.
  return QRect(cell.left() + kCellMargin, cell.top() + (cell.height() - iconSide_) / 2, iconSide_, iconSide_);
}

// ---- Selection ----

std::vector<int> CListCtrlEx::SelectedRows() const {
  std::vector<int> rows;
  for (const QModelIndex& index : selectionModel()->selectedRows()) rows.push_back(index.row());
  // Sorted because the selection model reports rows in no set order, and callers take the front as
  // the first row.
  std::sort(rows.begin(), rows.end());
  return rows;
}

int CListCtrlEx::FirstSelectedRow() const {
  const std::vector<int> rows = SelectedRows();
  return rows.empty() ? -1 : rows.front();
}

int CListCtrlEx::SelectedCount() const { return static_cast<int>(selectionModel()->selectedRows().size()); }

int CListCtrlEx::SelectionMark() const {
  const QModelIndex current = selectionModel()->currentIndex();
  // The current row can be one that is not selected, for example after a Ctrl+click.
  return current.isValid() ? current.row() : -1;
}

void CListCtrlEx::SelectOnly(int row) {
  if (row < 0 || row >= model_->rowCount()) return;
  const QModelIndex index = model_->index(row, 0);
  // Clears every other row and also moves the current index, so SelectionMark follows.
  selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  EnsureVisible(row);
}

void CListCtrlEx::SetRowSelected(int row, bool selected) {
  if (row < 0 || row >= model_->rowCount()) return;
  selectionModel()->select(model_->index(row, 0), (selected ? QItemSelectionModel::Select : QItemSelectionModel::Deselect) |
                                                      QItemSelectionModel::Rows);
}

void CListCtrlEx::EnsureVisible(int row) {
  if (row >= 0 && row < model_->rowCount()) scrollTo(model_->index(row, 0), QAbstractItemView::EnsureVisible);
}

int CListCtrlEx::RowAt(QPoint point) const {
  const QModelIndex index = indexAt(point);
  return index.isValid() ? index.row() : -1;
}

void CListCtrlEx::KeepSelection() {
  // A click on empty space, or a Ctrl+click on the only selected row, never
  // leaves the list without a selection.
  const int mark = SelectionMark();
  // The current row is selected again only when nothing at all is selected.
  if (SelectedCount() == 0 && mark >= 0) SetRowSelected(mark, true);
}

void CListCtrlEx::MoveSelection(bool down) {
  const int count = model_->rowCount();
  const int first = FirstSelectedRow();
  // The move starts from the first selected row: with rows 2 and 5 selected, Down selects only 3.
  // With nothing selected, Down goes to row 0 and Up does nothing.
  const int target = first < 0 ? (down ? 0 : -1) : first + (down ? 1 : -1);
  if (count == 0 || target < 0 || target >= count) return;
  SelectOnly(target);
  Q_EMIT FileRowClicked(target, kCodeSelectionMoved);
}

void CListCtrlEx::SelectAllRows() {
  const int count = model_->rowCount();
  if (count == 0) return;  // no row 0 to report
  for (int row = 0; row < count; ++row) {
    // Each row also becomes current in turn, so the current index ends on the last row.
    selectionModel()->setCurrentIndex(model_->index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
  }
  Q_EMIT FileRowClicked(0, kCodeSelectionMoved);
}

// ---- Links and tooltips ----

bool CListCtrlEx::IsLinkText(const QString& text) {
  // The output type names and the status texts; a converting file's status
  // is no link either.
  static const QStringList kPlainTexts = {"docx", "pptx", "xlsx", "csv", "txt", "epub", "Html", "image", "doc",
                                          "rtf", "Skipped", "Failed", "Waiting...", "Converting"};
  // Any non-empty text not in the list is a link. The match is case-sensitive, so "html" would
  // count as a link and only "Html" does not.
  return !text.isEmpty() && !kPlainTexts.contains(text, Qt::CaseSensitive);
}

QString CListCtrlEx::FitTooltip(const QString& text) {
  // A longer text keeps its first 66 and last 10 units around "...", 79 in all. A text of exactly
  // kTooltipLimit units keeps its first kTooltipLimit - 1.
  if (text.size() > kTooltipLimit) return Head(text, 66) + QStringLiteral("...") + Tail(text, 10);
  return Head(text, kTooltipLimit - 1);
}

void CListCtrlEx::SetItemToolTip(int row, int column, const QString& text) {
  if (QStandardItem* cell = model_->item(row, column)) cell->setData(text, Qt::ToolTipRole);
}

QString CListCtrlEx::GetItemToolTip(int row, int column) const {
  const QStandardItem* cell = model_->item(row, column);
  return cell ? cell->data(Qt::ToolTipRole).toString() : QString();
}

QString CListCtrlEx::ToolTipAt(QPoint point) const {
  const QModelIndex index = indexAt(point);
  if (!index.isValid()) return {};
  const int row = index.row();
  // A tooltip set on the cell wins over every column rule below.
  const QString given = GetItemToolTip(row, index.column());
  if (!given.isEmpty()) return FitTooltip(given);
  switch (index.column()) {
    case kNumberColumn:
      // Over the number (the label), not over the icon.
      if (IconRect(row).contains(point)) return {};
      return GetItemImage(row) == kLockImage ? FitTooltip(kLockTooltip) : QString();
    case kOutputColumn: {
      // The file list counts items from 1, so row 0 is item 1.
      const PdfFileItem* item = files_.FindItemByIndex(row + 1);
      return item ? FitTooltip(QString::fromStdU16String(item->OutputName())) : QString();
    }
    case kInputColumn: {
      // A name cut to fit its column shows whole, with its folder.
      const QString text = GetItemText(row, kInputColumn);
      // The room uses the same margins as the delegate, so a tooltip appears exactly when the
      // painted name was cut.
      const int room = visualRect(index).width() - 2 * kCellMargin;
      if (fontMetrics().horizontalAdvance(text) <= room) return {};
      const PdfFileItem* item = files_.FindItemByIndex(row + 1);
      // The full path is returned without FitTooltip; when the list has no item for the row, the
      // cell's own text is used.
      return item ? QString::fromStdString(item->SourcePath().string()) : text;
    }
    default: return {};
  }
}

bool CListCtrlEx::OpenOutputOfRow(int row) {
  // Only a cell drawn as a link opens anything; a status or type name returns false.
  if (!IsLinkText(GetItemText(row, kOutputColumn))) return false;
  const PdfFileItem* item = files_.FindItemByIndex(row + 1);
  if (!item || item->OutputPath().empty()) return false;
  return shell_.OpenFile(QString::fromStdString(item->OutputPath().string()));
}

// ---- Pointer rules ----

bool CListCtrlEx::PointerInsideList(QPoint globalPoint) const { return rect().contains(mapFromGlobal(globalPoint)); }

bool CListCtrlEx::InvalidRangeShown() const {
  // The marker is found by its id anywhere in the top-level window; it counts only while it is
  // visible.
  const QWidget* marker = toolkit::FindControl(*window(), kInvalidRangeMarkerId);
  return marker && marker->isVisible();
}

bool CListCtrlEx::viewportEvent(QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
      if (InvalidRangeShown()) {
        // The click only takes the focus from the page-range edit, whose
        // check then reports the invalid range.
        if (event->type() != QEvent::MouseMove) setFocus(Qt::MouseFocusReason);
        event->accept();
        return true;
      }
      break;
    case QEvent::ToolTip: {
      auto* help = static_cast<QHelpEvent*>(event);
      const QString text = ToolTipAt(help->pos());
      if (text.isEmpty()) {
        QToolTip::hideText();
        event->ignore();
      } else {
        // Passing the cell's rectangle makes the tooltip close when the pointer leaves that cell.
        QToolTip::showText(help->globalPos(), text, viewport(), visualRect(indexAt(help->pos())));
      }
      // Returning true in both branches keeps the base view from showing the model's raw, uncut
      // tooltip.
      return true;
    }
    default: break;
  }
  return QTableView::viewportEvent(event);
}

void CListCtrlEx::mouseMoveEvent(QMouseEvent* event) {
  const QPoint point = event->position().toPoint();
  const QModelIndex index = indexAt(point);
  bool hand = false;
  if (index.isValid()) {
    const int row = index.row();
    // The hand shows over a link in the output column, and over the lock icon in the number
    // column.
    if (index.column() == kOutputColumn) hand = IsLinkText(GetItemText(row, kOutputColumn));
    else if (IconRect(row).contains(point)) hand = GetItemImage(row) == kLockImage;
  }
  if (hand) viewport()->setCursor(Qt::PointingHandCursor);
  else viewport()->unsetCursor();
  QTableView::mouseMoveEvent(event);
}

void CListCtrlEx::mousePressEvent(QMouseEvent* event) {
  // The base class updates the selection first; KeepSelection then repairs an empty selection.
  QTableView::mousePressEvent(event);
  KeepSelection();
  // A persistent index follows the row if rows are inserted or removed before the release, and
  // becomes invalid if its row goes.
  pressed_ = event->button() == Qt::LeftButton ? QPersistentModelIndex(indexAt(event->position().toPoint()))
                                               : QPersistentModelIndex();
}

void CListCtrlEx::mouseReleaseEvent(QMouseEvent* event) {
  QTableView::mouseReleaseEvent(event);
  KeepSelection();  // a Ctrl+click deselects on release
  if (event->button() != Qt::LeftButton || !pressed_.isValid()) return;
  // The click acts on the row under the pointer, whatever else is selected.
  const int row = pressed_.row(), column = pressed_.column();
  pressed_ = QPersistentModelIndex();
  // The row opened and reported is the pressed one, even if the button is released over another
  // row.
  if (column == kOutputColumn) OpenOutputOfRow(row);
  Q_EMIT FileRowClicked(row, column);
}

void CListCtrlEx::mouseDoubleClickEvent(QMouseEvent* event) {
  QTableView::mouseDoubleClickEvent(event);
  KeepSelection();
  // Without this reset the second release of a double click would report the click a second time.
  pressed_ = QPersistentModelIndex();  // the first press already reported the click
}

void CListCtrlEx::wheelEvent(QWheelEvent* event) {
  if (PointerInsideList(event->globalPosition().toPoint())) {
    QTableView::wheelEvent(event);
    return;
  }
  // Outside the list the wheel scrolls the preview instead. The vertical delta is cut to 16 bits,
  // and the list does not scroll.
  Q_EMIT PreviewWheel(static_cast<qint16>(event->angleDelta().y()));
  event->accept();
}

void CListCtrlEx::keyPressEvent(QKeyEvent* event) {
  // Every key is accepted, so none reaches the parent and the base view's own keys, such as Page
  // Down or Home, do nothing.
  event->accept();
  const bool control = event->modifiers() & Qt::ControlModifier;
  const int key = event->key();
  if ((key == Qt::Key_Up || key == Qt::Key_Down) && !control) {
    if (!PointerInsideList(QCursor::pos())) {
      // 1 means one step down and 0 one step up.
      Q_EMIT PreviewScrollStep(key == Qt::Key_Down ? 1 : 0);
      return;
    }
    MoveSelection(key == Qt::Key_Down);
    return;
  }
  if (key == Qt::Key_A && control) SelectAllRows();
  // Every other key does nothing here.
}

// ---- Context menu ----

std::unique_ptr<QMenu> CListCtrlEx::BuildContextMenu() {
  // A new menu is built for each right click, so its enabled states match the selection at that
  // moment.
  auto menu = std::make_unique<QMenu>(QStringLiteral("Operation"), this);
  auto add = [&](const QString& text, int command, bool enabled) {
    QAction* action = menu->addAction(text);
    action->setData(command);
    action->setEnabled(enabled);
  };
  // Input Password is enabled only with a current row and exactly one selected row that shows the
  // lock icon.
  const bool lockedAlone = SelectionMark() >= 0 && SelectedCount() == 1 && GetItemImage(FirstSelectedRow()) == kLockImage;
  add(QStringLiteral("Remove This Item"), kRemoveItem, removalAllowed_);
  add(QStringLiteral("Clear All Items"), kClearItems, removalAllowed_);
  add(QStringLiteral("Input Password"), kInputPassword, lockedAlone);
  return menu;
}

void CListCtrlEx::contextMenuEvent(QContextMenuEvent* event) {
  event->accept();
  const std::vector<int> selected = SelectedRows();
  // An empty list with no selection gets no menu; a list with rows but no selection still gets
  // one.
  if (selected.empty() && model_->rowCount() == 0) return;
  // The selection is reported before the menu opens, with a code that tells one row from several.
  if (selected.size() >= 2) Q_EMIT FileRowClicked(selected[0], kCodeMenuSeveralRows);
  else if (!selected.empty()) Q_EMIT FileRowClicked(selected[0], kCodeMenuOneRow);
  std::unique_ptr<QMenu> menu = BuildContextMenu();
  QAction* chosen = menuRunner_(*menu, event->globalPos());
  // A closed menu returns null; a disabled action is refused again here.
  if (!chosen || !chosen->isEnabled()) return;
  switch (chosen->data().toInt()) {
    case kRemoveItem: Q_EMIT RemoveItemRequested(); break;
    case kClearItems: Q_EMIT ClearItemsRequested(); break;
    case kInputPassword:
      // The selection is read again after the menu has closed.
      if (FirstSelectedRow() >= 0) Q_EMIT FileRowClicked(FirstSelectedRow(), kCodeInputPassword);
      break;
    default: break;
  }
}

// ---- Dropped files ----

namespace {

QStringList LocalFiles(const QMimeData* data) {
  QStringList paths;
  if (!data) return paths;
  for (const QUrl& url : data->urls()) {
    // Only local file URLs are kept; web links and other data in the drop are left out.
    if (url.isLocalFile()) paths.append(url.toLocalFile());
  }
  return paths;
}

}  // namespace

void CListCtrlEx::dragEnterEvent(QDragEnterEvent* event) {
  // A drag is accepted only when it carries at least one local file, and each move checks this
  // again.
  if (LocalFiles(event->mimeData()).isEmpty()) {
    event->ignore();
    return;
  }
  event->acceptProposedAction();
}

void CListCtrlEx::dragMoveEvent(QDragMoveEvent* event) {
  if (LocalFiles(event->mimeData()).isEmpty()) event->ignore();
  else event->acceptProposedAction();
}

void CListCtrlEx::dropEvent(QDropEvent* event) {
  const QStringList paths = LocalFiles(event->mimeData());
  if (paths.isEmpty()) {
    event->ignore();
    return;
  }
  event->acceptProposedAction();
  // The paths are passed on as dropped, with no check of their type.
  Q_EMIT FilesDropped(paths);
}
