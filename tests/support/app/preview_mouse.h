#pragma once
// The mouse over a preview pane's page, as a user moves it: events sent to
// the preview control at the view pixels of page points.
#include <QApplication>
#include <QMouseEvent>

#include "app/preview_window/preview_pane.h"

namespace testsupport {

class PreviewMouse {
 public:
  explicit PreviewMouse(PreviewPane& pane, int page = 1) : pane_(pane), page_(page) {}

  QPoint View(float x, float y) const { return pane_.PageToView({x, y}, page_); }

  void Send(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) const {
    QWidget& preview = pane_.Preview();
    QMouseEvent event(type, QPointF(at), preview.mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
    QApplication::sendEvent(&preview, &event);
  }
  // The pointer moved there without a button.
  void Hover(float x, float y) const { Send(QEvent::MouseMove, View(x, y), Qt::NoButton, Qt::NoButton); }
  void Click(float x, float y) const {
    Send(QEvent::MouseButtonPress, View(x, y), Qt::LeftButton, Qt::LeftButton);
    Send(QEvent::MouseButtonRelease, View(x, y), Qt::LeftButton, Qt::NoButton);
  }
  // Pressed at one point, moved through the middle to another, released.
  void Drag(float x0, float y0, float x1, float y1) const {
    Hover(x0, y0);
    Send(QEvent::MouseButtonPress, View(x0, y0), Qt::LeftButton, Qt::LeftButton);
    Send(QEvent::MouseMove, View((x0 + x1) / 2, (y0 + y1) / 2), Qt::NoButton, Qt::LeftButton);
    Send(QEvent::MouseMove, View(x1, y1), Qt::NoButton, Qt::LeftButton);
    Send(QEvent::MouseButtonRelease, View(x1, y1), Qt::LeftButton, Qt::NoButton);
  }

 private:
  PreviewPane& pane_;
  int page_;
};

}  // namespace testsupport
