#include "app/toolkit/skin_scroll_frame.h"

#include <QPainter>

#include "app/artwork/artwork.h"
#include "app/toolkit/skin_scroll_bar.h"

namespace toolkit {

SkinCornerBox::SkinCornerBox(int skinResourceId, QWidget* parent) : QWidget(parent), skinId_(skinResourceId) {}

void SkinCornerBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const qreal ratio = painter.device()->devicePixelRatioF();
  if (skin_.isNull() || skin_.devicePixelRatio() != ratio) {
    skin_ = QPixmap::fromImage(artwork::LoadBitmap(skinId_, ratio));
  }
  if (skin_.isNull()) return;
  const qreal cell = skin_.width() / 9.0;
  painter.drawPixmap(QRectF(rect()), skin_, QRectF(8 * cell, 0, cell, cell));
}

bool SkinWindowScrollBars(QAbstractScrollArea& area, int skinResourceId) {
  if (artwork::LoadBitmap(skinResourceId).isNull()) return false;
  for (Qt::Orientation orientation : {Qt::Vertical, Qt::Horizontal}) {
    auto* bar = new CSkinScrollBar(orientation);
    bar->SetSkinBitmap(skinResourceId);
    // The area hands the old bar's range, steps and position to the new one.
    if (orientation == Qt::Vertical) area.setVerticalScrollBar(bar);
    else area.setHorizontalScrollBar(bar);
  }
  delete area.cornerWidget();
  area.setCornerWidget(new SkinCornerBox(skinResourceId));
  return true;
}

void UnskinWindowScrollBars(QAbstractScrollArea& area) {
  if (!SkinnedBar(area, Qt::Vertical) && !SkinnedBar(area, Qt::Horizontal)) return;
  area.setVerticalScrollBar(new QScrollBar(Qt::Vertical));
  area.setHorizontalScrollBar(new QScrollBar(Qt::Horizontal));
  if (qobject_cast<SkinCornerBox*>(area.cornerWidget())) {
    delete area.cornerWidget();
    area.setCornerWidget(nullptr);
  }
}

CSkinScrollBar* SkinnedBar(const QAbstractScrollArea& area, Qt::Orientation orientation) {
  return qobject_cast<CSkinScrollBar*>(orientation == Qt::Vertical ? area.verticalScrollBar()
                                                                   : area.horizontalScrollBar());
}

}  // namespace toolkit
