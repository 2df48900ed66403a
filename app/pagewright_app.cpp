#include "app/pagewright_app.h"

#include <memory>

#include <QApplication>
#include <QSocketNotifier>
#include <QStyleFactory>
#include <QTimer>

#include "app/artwork/artwork.h"
#include "app/dialog_launcher.h"
#include "app/main_window.h"
#include "app/toolkit/theme_library.h"
#include "platform/termination_signals.h"

CPagewrightApp::CPagewrightApp(toolkit::Shell& shell, toolkit::Prompter& prompter)
    : shell_(shell), prompter_(prompter) {
  // The visual-styles holder exists before the first window and lives until
  // the program exits.
  toolkit::ThemeLibrary::Process();
}

bool CPagewrightApp::InitInstance() {
  // One look on every desktop: the program draws its own controls, and the
  // few system ones (lists, edits, dialogs) take the Fusion style.
  if (QStyle* style = QStyleFactory::create(QStringLiteral("Fusion"))) QApplication::setStyle(style);
  QApplication::setWindowIcon(artwork::ApplicationIcon());

  const std::unique_ptr<DialogLauncher> dialogs = MakeProgramDialogLauncher(prompter_, shell_);
  CPagewrightDlg mainWindow(shell_, prompter_, dialogs.get());

  const int requestPipe = platform::CatchTerminationSignals();
  QSocketNotifier closeRequests(requestPipe, QSocketNotifier::Read);
  closeRequests.setEnabled(requestPipe >= 0);
  QObject::connect(&closeRequests, &QSocketNotifier::activated, &mainWindow, [&] {
    if (platform::TakeTerminationRequests(requestPipe)) mainWindow.close();
  });

  if (onShown_) QTimer::singleShot(0, &mainWindow, [this, &mainWindow] { onShown_(mainWindow); });
  mainWindowResult_ = mainWindow.exec();
  return false;
}

int CPagewrightApp::ExitInstance() { return 0; }
