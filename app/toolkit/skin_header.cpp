/*
 * Paints the file list's column header from three one-pixel artwork strips, cached per device
 * pixel ratio, then draws each column's title centred and elided. Columns are walked in visual
 * order, so the edges follow columns the user has dragged, and sizeHint stretches the plain
 * header's height.
 */
#include "app/toolkit/skin_header.h"

#include <QPainter>

#include "app/artwork/artwork.h"
#include "app/toolkit/cell_height_font.h"
#include "app/toolkit/paint_ratio.h"
#include "app/artwork/resource_ids.h"

namespace toolkit {

CSkinHeaderCtrl::CSkinHeaderCtrl(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {
  titleFont_ = CellHeightFont(QStringLiteral("Arial"), 16);
  setSectionsMovable(true);
  setHighlightSections(false);
}

QSize CSkinHeaderCtrl::sizeHint() const {
  const QSize plain = QHeaderView::sizeHint();
  return QSize(plain.width(), SkinnedHeight(plain.height()));
}

const QPixmap& CSkinHeaderCtrl::PieceFor(Piece piece, qreal ratio) {
  static constexpr int kIds[] = {artwork::kHeaderMiddle, artwork::kHeaderSeparator, artwork::kHeaderRightEdge};
  QPixmap& pixmap = pieces_[piece];
  // Reloaded only when missing or when the pixel ratio differs, so moving to another screen gets
  // artwork at that screen's resolution.
  if (pixmap.isNull() || pixmap.devicePixelRatio() != ratio) {
    pixmap = QPixmap::fromImage(artwork::LoadBitmap(kIds[piece], ratio));
  }
  return pixmap;
}

void CSkinHeaderCtrl::paintEvent(QPaintEvent*) {
  QPainter painter(viewport());
  const qreal ratio = PaintRatio(painter);
  painter.fillRect(viewport()->rect(), Qt::white);
  const int columns = count();
  // Each visible column by its place: the edges follow the columns' current
  // order, so a column dragged to the front gets the plain left edge.
  int lastVisual = -1;
  for (int visual = 0; visual < columns; ++visual) {
    if (!isSectionHidden(logicalIndex(visual))) lastVisual = visual;
  }
  for (int visual = 0; visual < columns; ++visual) {
    const int logical = logicalIndex(visual);
    if (isSectionHidden(logical)) continue;
    const int left = sectionViewportPosition(logical);
    const int width = sectionSize(logical);
    if (width <= 0) continue;
    const int right = left + width;
    auto strip = [&](Piece piece, int x, int stripWidth) {
      if (stripWidth <= 0) return;
      // The source is one device pixel wide and the bitmap's full height, stretched over the
      // strip. A 100-pixel column gets a 1-pixel left strip, 98 middle pixels and a 1-pixel right
      // strip.
      painter.drawPixmap(QRectF(x, 0, stripWidth, kBitmapHeight), PieceFor(piece, ratio),
                         QRectF(0, 0, ratio, kBitmapHeight * ratio));
    };
    strip(visual != 0 ? kSeparator : kMiddle, left, 1);
    strip(kMiddle, left + 1, width - 2);
    strip(visual == lastVisual ? kRightEdge : kMiddle, right - 1, 1);

    painter.setFont(titleFont_);
    painter.setPen(TitleColour());
    // A 2-pixel margin on each side; a title wider than the box is cut with an ellipsis on the
    // right.
    const QRect box = QRect(left, 0, width, height()).adjusted(2, 2, -2, -2);
    const QString title = model() ? model()->headerData(logical, orientation(), Qt::DisplayRole).toString() : QString();
    const QString shown = painter.fontMetrics().elidedText(title, Qt::ElideRight, box.width());
    painter.drawText(box, Qt::AlignCenter | Qt::TextSingleLine, shown);
  }
}

}  // namespace toolkit
