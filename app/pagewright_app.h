#pragma once
// CPagewrightApp: the application object. Its initialisation sets up the
// look of the program and runs the main window until it closes; its exit
// returns the program's exit code. There is no command line: arguments are
// ignored.
#include <functional>

#include "app/toolkit/prompter.h"
#include "app/toolkit/shell.h"

class CPagewrightDlg;

class CPagewrightApp {
 public:
  // The shell and the prompts the windows use; they outlive the application.
  CPagewrightApp(toolkit::Shell& shell, toolkit::Prompter& prompter);

  // Runs the main window until it closes, then answers false: the program
  // ends whatever the window's result. A request to end the program from
  // outside (SIGINT, SIGTERM) closes the window the way a close request does.
  // A QApplication must exist.
  bool InitInstance();

  // The program's exit code.
  int ExitInstance();

  // Called with the main window once it is shown (tests drive it from here).
  void SetOnMainWindowShown(std::function<void(CPagewrightDlg&)> onShown) { onShown_ = std::move(onShown); }

  // The result the main window closed with (QDialog::Accepted or Rejected);
  // -1 before it closed.
  int MainWindowResult() const { return mainWindowResult_; }

 private:
  toolkit::Shell& shell_;
  toolkit::Prompter& prompter_;
  std::function<void(CPagewrightDlg&)> onShown_;
  int mainWindowResult_ = -1;
};
