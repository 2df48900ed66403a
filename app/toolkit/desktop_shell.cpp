/*
 * Passes files, folders and addresses to the desktop's default handlers through QDesktopServices,
 * after checking that each input is of the right kind, and starts a new copy of the program.
 */
#include "app/toolkit/desktop_shell.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

namespace toolkit {

bool DesktopShell::OpenFile(const QString& path) {
  // A folder path or a missing file returns false without asking the desktop.
  if (!QFileInfo(path).isFile()) return false;
  return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

bool DesktopShell::OpenFolder(const QString& path) {
  if (!QFileInfo(path).isDir()) return false;
  return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

bool DesktopShell::OpenWebPage(const QString& address) {
  if (!IsWebOrMailAddress(address)) return false;
  // The address is parsed strictly, so malformed text is not tolerated the way the default mode
  // would tolerate it.
  return QDesktopServices::openUrl(QUrl(address, QUrl::StrictMode));
}

bool DesktopShell::RestartProgram() {
  // Starts a detached new instance without arguments; the running one is not ended here.
  return QProcess::startDetached(QCoreApplication::applicationFilePath(), {});
}

}  // namespace toolkit
