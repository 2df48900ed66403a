/*
 * Maps numeric ids to object names of the form "id" plus a decimal number, and parses them back.
 */
#include "app/toolkit/control_id.h"

namespace toolkit {

namespace {
constexpr QLatin1StringView kPrefix{"id"};
}

QString ControlName(int id) { return kPrefix + QString::number(id); }

void SetControlId(QWidget& widget, int id) { widget.setObjectName(ControlName(id)); }

int ControlId(const QWidget& widget) {
  const QString name = widget.objectName();
  if (!name.startsWith(kPrefix)) return -1;
  bool ok = false;
  const int id = name.mid(kPrefix.size()).toInt(&ok);
  // Names such as "idx", "id" or "id-5" give -1, so only non-negative numbers count as ids.
  return ok && id >= 0 ? id : -1;
}

}  // namespace toolkit
