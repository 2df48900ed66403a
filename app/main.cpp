// The sheetmill program: the application object over Qt's.
#include <QApplication>

#include "app/pagewright_app.h"
#include "app/toolkit/desktop_shell.h"
#include "app/toolkit/dialog_prompter.h"

int main(int argc, char** argv) {
  // The program takes no arguments: Qt gets the program name alone, so that
  // no argument changes what it does.
  int qtArgumentCount = argc > 0 ? 1 : 0;
  QApplication qt(qtArgumentCount, argv);
  QApplication::setApplicationName(QStringLiteral("Sheetmill"));
  QApplication::setOrganizationName(QStringLiteral("Quillmoor Software"));

  toolkit::DesktopShell shell;
  toolkit::DialogPrompter prompter;
  CPagewrightApp app(shell, prompter);
  app.InitInstance();
  return app.ExitInstance();
}
