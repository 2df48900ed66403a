/*
 * Checks addresses before they are opened: mailto with a recipient, or http or https with a host,
 * each parsed in strict mode.
 */
#include "app/toolkit/shell.h"

#include <QUrl>

namespace toolkit {

bool IsWebOrMailAddress(const QString& address) {
  const QUrl url(address, QUrl::StrictMode);
  if (!url.isValid() || url.isRelative()) return false;
  // A bare "mailto:" has an empty path and is refused.
  if (url.scheme().toLower() == QLatin1String("mailto")) return !url.path().isEmpty();
  return IsWebAddress(address);
}

bool IsWebAddress(const QString& address) {
  const QUrl url(address, QUrl::StrictMode);
  const QString scheme = url.scheme().toLower();
  return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
         !url.host().isEmpty();
}

}  // namespace toolkit
