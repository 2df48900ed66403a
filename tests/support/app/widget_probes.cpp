/*
 * Probes painted widgets by colour. ColourStrip builds a pixmap of four equal blocks, one per
 * kStateColours entry; a widget showing one block can be grabbed with Picture and identified by
 * UniformState. The remaining helpers send enter, leave and move events straight to a widget.
 */
#include "support/app/widget_probes.h"

#include <QCoreApplication>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QPainter>

namespace testsupport {

QPixmap ColourStrip(QSize state, bool horizontal) {
  // For a 16x10 state, a horizontal strip is 64x10 and block i starts at x = 16 * i; a vertical
  // strip is 16x40.
  const QSize whole = horizontal ? QSize(state.width() * 4, state.height()) : QSize(state.width(), state.height() * 4);
  QImage strip(whole, QImage::Format_RGB32);
  QPainter painter(&strip);
  for (int index = 0; index < 4; ++index) {
    const QPoint origin = horizontal ? QPoint(index * state.width(), 0) : QPoint(0, index * state.height());
    painter.fillRect(QRect(origin, state), kStateColours[index]);
  }
  // The painter is ended first so that all four fills are in the image before it is converted.
  painter.end();
  return QPixmap::fromImage(strip);
}

// Converting to RGB32 makes pixel comparisons with kStateColours independent of the format the
// grab returns.
QImage Picture(QWidget& widget) { return widget.grab().toImage().convertToFormat(QImage::Format_RGB32); }

// The result is an index from 0 to 3 only when every pixel equals the first and that colour is one
// of kStateColours. A null picture, mixed pixels or an unknown colour give -1.
int UniformState(const QImage& picture) {
  if (picture.isNull()) return -1;
  const QColor first = picture.pixelColor(0, 0);
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      if (picture.pixelColor(x, y) != first) return -1;
    }
  }
  for (int index = 0; index < 4; ++index) {
    if (kStateColours[index] == first) return index;
  }
  return -1;
}

int CountInRow(const QImage& picture, int y, const QColor& colour) {
  int count = 0;
  for (int x = 0; x < picture.width(); ++x) count += picture.pixelColor(x, y) == colour ? 1 : 0;
  return count;
}

void SendEnter(QWidget& widget) {
  // The local, scene and global positions are all (1, 1), a point inside the widget.
  QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
  QCoreApplication::sendEvent(&widget, &enter);
}

void SendLeave(QWidget& widget) {
  QEvent leave(QEvent::Leave);
  QCoreApplication::sendEvent(&widget, &leave);
}

void SendMouseMove(QWidget& widget, QPoint point) {
  QMouseEvent move(QEvent::MouseMove, QPointF(point), widget.mapToGlobal(QPointF(point)), Qt::NoButton,
                   Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&widget, &move);
}

}  // namespace testsupport
