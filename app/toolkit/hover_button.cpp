/*
 * Draws a push button from one picture of a four-picture strip, chosen by a separate enabled flag,
 * the pressed state, hover and a highlight flag. A strip that cannot be split into four non-empty
 * pictures leaves the standard push-button drawing. EnableHoverButton keeps the widget's enabled
 * state and the drawing flag together.
 */
#include "app/toolkit/hover_button.h"

#include <QPainter>

#include "app/artwork/artwork.h"

namespace toolkit {

CHoverButtonEx::CHoverButtonEx(QWidget* parent) : QPushButton(parent) {
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::NoFocus);
}

bool CHoverButtonEx::LoadBitmap(int resourceId) {
  const QPixmap strip = artwork::LoadScreenBitmap(resourceId);
  if (strip.isNull()) return false;
  return LoadStrip(strip);
}

bool CHoverButtonEx::LoadStrip(const QPixmap& strip) {
  // Sizes in the strip's own pixels, whatever its device pixel ratio.
  const QSize size = strip.deviceIndependentSize().toSize();
  // The strip is measured in device-independent pixels, so a 200x30 strip (or its 400x60 copy at
  // ratio 2) gives 50x30 pictures. A strip under 4 pixels along the split gives an empty picture
  // size.
  const QSize state = horizontal_ ? QSize(size.width() / 4, size.height()) : QSize(size.width(), size.height() / 4);
  if (state.isEmpty()) {
    strip_ = QPixmap();
    stateSize_ = QSize();
    update();
    return false;
  }
  strip_ = strip;
  stateSize_ = state;
  // Only the size changes; the top-left corner stays where it was.
  resize(state);
  update();
  return true;
}

void CHoverButtonEx::SetHighlighted(bool highlighted) {
  highlighted_ = highlighted;
  update();
}

void CHoverButtonEx::SetTooltipText(const QString& text, bool activate) {
  // An empty text returns at once, so neither the stored text nor the shown tooltip changes.
  if (text.isEmpty()) return;
  tooltipText_ = text;
  // With `activate` false the text is stored but the widget's tooltip is cleared.
  setToolTip(activate ? tooltipText_ : QString());
}

int CHoverButtonEx::StateToDraw() const {
  // The order sets precedence: the disabled flag beats pressing, pressing beats hover or
  // highlight, and the normal picture is last.
  if (!enabledFlag_) return kDisabled;
  if (isDown()) return kPressed;
  if (hover_ || highlighted_) return kHover;
  return kNormal;
}

void CHoverButtonEx::paintEvent(QPaintEvent* event) {
  if (!HasStrip()) {
    QPushButton::paintEvent(event);
    return;
  }
  const int state = StateToDraw();
  // The picture's offset along the strip is its index times its size; for example, hover (2) at
  // width 50 starts at x = 100.
  const QPoint origin = horizontal_ ? QPoint(state * stateSize_.width(), 0) : QPoint(0, state * stateSize_.height());
  QPainter painter(this);
  painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
  const double ratio = strip_.devicePixelRatio();
  // The source rectangle is in the pixmap's device pixels, so the offset and size are scaled by
  // its ratio (x = 200 at ratio 2). The picture is stretched smoothly over the whole button.
  painter.drawPixmap(QRectF(rect()), strip_, QRectF(QPointF(origin) * ratio, QSizeF(stateSize_) * ratio));
}

void CHoverButtonEx::enterEvent(QEnterEvent* event) {
  hover_ = true;
  update();
  QPushButton::enterEvent(event);
}

void CHoverButtonEx::leaveEvent(QEvent* event) {
  hover_ = false;
  update();
  QPushButton::leaveEvent(event);
}

void EnableHoverButton(CHoverButtonEx& button, bool enabled) {
  button.setEnabled(enabled);
  button.SetEnabledFlag(enabled);
  button.update();
}

}  // namespace toolkit
