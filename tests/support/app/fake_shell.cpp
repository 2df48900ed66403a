/*
 * Records each request in FakeShell's lists and reports success. The exception is OpenWebPage,
 * which refuses any address toolkit::IsWebOrMailAddress rejects, recording it separately.
 */
#include "support/app/fake_shell.h"

namespace testsupport {

bool FakeShell::OpenFile(const QString& path) {
  openedFiles << path;
  return true;
}

bool FakeShell::OpenFolder(const QString& path) {
  openedFolders << path;
  return true;
}

bool FakeShell::OpenWebPage(const QString& address) {
  if (!toolkit::IsWebOrMailAddress(address)) {
    refusedWebPages << address;
    return false;
  }
  openedWebPages << address;
  return true;
}

bool FakeShell::RestartProgram() {
  ++restarts;
  return true;
}

}  // namespace testsupport
