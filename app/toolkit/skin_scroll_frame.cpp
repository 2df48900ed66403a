/*
 * Replaces a scroll area's two bars with skinned bars and covers the corner between them with a
 * box painted from the same skin. SkinWindowScrollBars checks that the artwork loads, hands the
 * area a new bar for each orientation, then swaps any earlier corner box for a new one. The box
 * watches the holders the area keeps its bars in and moves, shows or hides itself through Place
 * whenever a holder changes. UnskinWindowScrollBars puts plain bars back and deletes the box.
 */
#include "app/toolkit/skin_scroll_frame.h"

#include <QEvent>
#include <QPainter>
#include <QScrollBar>

#include "app/artwork/artwork.h"
#include "app/toolkit/paint_ratio.h"
#include "app/toolkit/skin_scroll_bar.h"

namespace toolkit {

// The box is a direct child of the area, which is how SkinCorner finds it again. The QPointer
// members turn null if a holder is destroyed, and Place then hides the box.
SkinCornerBox::SkinCornerBox(int skinResourceId, QAbstractScrollArea& area)
    : QWidget(&area), skinId_(skinResourceId) {
  // The bars sit in holders of the area's, which it moves, sizes, shows and
  // hides as the content changes (and keeps when its bars are replaced).
  vertical_ = area.verticalScrollBar()->parentWidget();
  horizontal_ = area.horizontalScrollBar()->parentWidget();
  for (QWidget* holder : {vertical_.data(), horizontal_.data()}) {
    if (holder) holder->installEventFilter(this);
  }
  // Placed at once, so the box matches the bars before any holder event arrives.
  Place();
}

// Answers false, so the holders still handle every event themselves.
bool SkinCornerBox::eventFilter(QObject*, QEvent* event) {
  switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide: Place(); break;
    default: break;
  }
  return false;
}

void SkinCornerBox::Place() {
  const QWidget* vertical = vertical_.data();
  const QWidget* horizontal = horizontal_.data();
  // isHidden reads each holder's own hidden state, so the box can be placed before the area itself
  // is shown.
  const bool both = vertical && horizontal && !vertical->isHidden() && !horizontal->isHidden();
  if (!both) {
    hide();
    return;
  }
  // Takes the column of the vertical holder and the row of the horizontal one: a vertical holder
  // at x 300, 16 wide, and a horizontal one at y 200, 16 high, give the box (300, 200, 16, 16).
  setGeometry(QRect(vertical->x(), horizontal->y(), vertical->width(), horizontal->height()));
  // Raised above its siblings so no sibling widget covers it.
  raise();
  show();
}

SkinCornerBox* SkinCorner(const QAbstractScrollArea& area) {
  return area.findChild<SkinCornerBox*>(QString(), Qt::FindDirectChildrenOnly);
}

void SkinCornerBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const qreal ratio = PaintRatio(painter);
  // The pixmap is reloaded when it is missing or was made for another device pixel ratio.
  if (skin_.isNull() || skin_.devicePixelRatio() != ratio) {
    skin_ = QPixmap::fromImage(artwork::LoadBitmap(skinId_, ratio));
  }
  if (skin_.isNull()) return;
  // The skin is read as nine square cells in a row: a 144-pixel-wide skin gives 16-pixel cells,
  // and the corner source is (128, 0, 16, 16).
  const qreal cell = skin_.width() / 9.0;
  painter.drawPixmap(QRectF(rect()), skin_, QRectF(8 * cell, 0, cell, cell));
}

bool SkinWindowScrollBars(QAbstractScrollArea& area, int skinResourceId) {
  // Checked before anything is replaced, so missing artwork leaves the area unchanged.
  if (artwork::LoadBitmap(skinResourceId).isNull()) return false;
  for (Qt::Orientation orientation : {Qt::Vertical, Qt::Horizontal}) {
    auto* bar = new CSkinScrollBar(orientation);
    bar->SetSkinBitmap(skinResourceId);
    // A bar kept while everything fits takes no input.
    QObject::connect(bar, &QAbstractSlider::rangeChanged, bar,
                     [bar](int minimum, int maximum) { bar->setEnabled(maximum > minimum); });
    // The area hands the old bar's range, steps and position to the new one.
    if (orientation == Qt::Vertical) area.setVerticalScrollBar(bar);
    else area.setHorizontalScrollBar(bar);
    // Also set here, because handing over the range may emit no rangeChanged signal.
    bar->setEnabled(bar->maximum() > bar->minimum());
  }
  // Deleting the old box first keeps a second call from stacking two boxes.
  delete SkinCorner(area);
  new SkinCornerBox(skinResourceId, area);
  return true;
}

void UnskinWindowScrollBars(QAbstractScrollArea& area) {
  // When neither bar is skinned, nothing is replaced.
  if (!SkinnedBar(area, Qt::Vertical) && !SkinnedBar(area, Qt::Horizontal)) return;
  area.setVerticalScrollBar(new QScrollBar(Qt::Vertical));
  area.setHorizontalScrollBar(new QScrollBar(Qt::Horizontal));
  delete SkinCorner(area);
}

// qobject_cast answers null when the bar is a plain QScrollBar.
CSkinScrollBar* SkinnedBar(const QAbstractScrollArea& area, Qt::Orientation orientation) {
  return qobject_cast<CSkinScrollBar*>(orientation == Qt::Vertical ? area.verticalScrollBar()
                                                                   : area.horizontalScrollBar());
}

}  // namespace toolkit
