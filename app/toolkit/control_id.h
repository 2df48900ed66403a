#pragma once
// Numeric control and command ids, kept as the window's design numbers them:
// a control carries its id as its object name ("id1003"), so that code and
// tests find it by number.
#include <QString>
#include <QWidget>

namespace toolkit {

QString ControlName(int id);

// Names `widget` after `id`.
void SetControlId(QWidget& widget, int id);

// The id carried by `widget`, or -1 when it carries none.
int ControlId(const QWidget& widget);

// The descendant of `root` with id `id` and type T, or null.
template <typename T = QWidget>
T* FindControl(const QWidget& root, int id) {
  return root.findChild<T*>(ControlName(id));
}

}  // namespace toolkit
