#pragma once
// A shell that opens nothing and records every request, answering as the
// desktop shell would decide (web and mail addresses only).
#include <QString>
#include <QStringList>

#include "app/toolkit/shell.h"

namespace testsupport {

class FakeShell final : public toolkit::Shell {
 public:
  bool OpenFile(const QString& path) override;
  bool OpenFolder(const QString& path) override;
  bool OpenWebPage(const QString& address) override;
  bool RestartProgram() override;

  QStringList openedFiles;
  QStringList openedFolders;
  QStringList openedWebPages;  // accepted addresses only
  QStringList refusedWebPages;
  int restarts = 0;
};

}  // namespace testsupport
