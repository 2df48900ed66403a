#pragma once
// The shell of a Linux desktop: the desktop's default handlers for files,
// folders and addresses (xdg-open underneath Qt), and the program's own
// executable for a restart.
#include "app/toolkit/shell.h"

namespace toolkit {

class DesktopShell final : public Shell {
 public:
  bool OpenFile(const QString& path) override;
  bool OpenFolder(const QString& path) override;
  bool OpenWebPage(const QString& address) override;
  bool RestartProgram() override;
};

}  // namespace toolkit
