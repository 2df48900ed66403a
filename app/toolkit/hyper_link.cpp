/*
 * Shows one line of text that opens its target through the shell on a left click inside it. Mouse
 * tracking keeps hover and the hand cursor current while the pointer moves with no button held.
 * The text, font and colour setters redraw it, and the text and font setters also update its size
 * hint.
 */
#include "app/toolkit/hyper_link.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

namespace toolkit {

HyperLink::HyperLink(Shell& shell, QWidget* parent) : QWidget(parent), shell_(shell) {
  setMouseTracking(true);
  // The widget paints only the text, so whatever lies beneath shows around it.
  setAttribute(Qt::WA_TranslucentBackground);
}

void HyperLink::SetText(const QString& text) {
  text_ = text;
  updateGeometry();
  update();
}

void HyperLink::SetLinkFont(const QFont& font) {
  linkFont_ = font;
  updateGeometry();
  update();
}

void HyperLink::SetTextColour(const QColor& colour) {
  colour_ = colour;
  update();
}

// The hint is exactly one line of the text in the font actually drawn.
QSize HyperLink::sizeHint() const { return QFontMetrics(DrawingFont()).size(Qt::TextSingleLine, text_); }

void HyperLink::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setFont(DrawingFont());
  painter.setPen(colour_);
  painter.drawText(rect(), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text_);
}

void HyperLink::SetHover(bool hover) {
  hover_ = hover;
  if (hover) setCursor(Qt::PointingHandCursor);
  else unsetCursor();
}

void HyperLink::mouseMoveEvent(QMouseEvent* event) {
  // Hover is checked against the widget's own rectangle on each move.
  SetHover(rect().contains(event->position().toPoint()));
  QWidget::mouseMoveEvent(event);
}

void HyperLink::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
    // The link counts as visited as soon as it is clicked, whatever the shell does with the
    // target.
    visited_ = true;
    shell_.OpenWebPage(target_);
    // An accepted click is not passed on to the parent.
    event->accept();
    return;
  }
  QWidget::mousePressEvent(event);
}

void HyperLink::leaveEvent(QEvent* event) {
  SetHover(false);
  QWidget::leaveEvent(event);
}

}  // namespace toolkit
