#pragma once
// The dialogs the main window opens: the notice about password-protected
// files, the password prompt, the option dialogs of the output formats, the
// questions (FAQ), About and the update check. The window asks for them
// through this interface and only reads what they answer, so that the
// dialogs can be replaced (and scripted in tests) without touching the
// window's own flow.
#include <QString>

#include <memory>
#include <optional>

#include "app/toolkit/shell.h"
#include "jobs/conversion_task.h"

class QWidget;

namespace toolkit {
class Prompter;
}  // namespace toolkit

// What an option dialog answers on OK: the values and whether they go to
// every imported file.
template <typename Value>
struct OptionsChoice {
  Value value;
  bool applyToAll = false;
};

class DialogLauncher {
 public:
  virtual ~DialogLauncher() = default;

  // The notice about password-protected files. True when the user asked
  // not to see it again.
  virtual bool ShowEncryptedNotice(QWidget* owner) = 0;

  // The password prompt: the text typed (at most 258 characters), or
  // nothing when the user cancelled.
  virtual std::optional<QString> AskPassword(QWidget* owner) = 0;

  // The spreadsheet options of an XLSX file, or of a CSV file when `csv`.
  virtual std::optional<OptionsChoice<ExcelOptions>> EditSpreadsheetOptions(QWidget* owner,
                                                                            const ExcelOptions& current,
                                                                            bool csv) = 0;

  // The text file's options: whether a banner with the page number goes
  // before each page.
  virtual std::optional<OptionsChoice<bool>> EditTextOptions(QWidget* owner, bool showPageNumbers) = 0;

  // The frequently asked questions; `showOnceLine` adds the line saying
  // that they are shown only once.
  virtual void ShowFaq(QWidget* owner, bool showOnceLine) = 0;

  virtual void ShowAbout(QWidget* owner) = 0;

  // Looks for a newer release of the program.
  virtual void CheckForUpdate(QWidget* owner) = 0;
};

// Plain dialogs built from Qt's own widgets and run through the prompter,
// for as long as no dialogs of the program's own look are installed.
std::unique_ptr<DialogLauncher> MakePlainDialogLauncher(toolkit::Prompter& prompter, toolkit::Shell& shell);

// The program's own dialogs in the window's look (app/dialogs), run through
// the prompter; the update check is the plain launcher's.
std::unique_ptr<DialogLauncher> MakeProgramDialogLauncher(toolkit::Prompter& prompter, toolkit::Shell& shell);

using toolkit::kMakerSite;
