// The program's own dialogs (app/dialogs) behind the main window's
// DialogLauncher: the notices, the password prompt, the option dialogs, the
// questions and the About box in the window's look. Only the update check
// stays with the plain launcher.
#include <QPointer>

#include "app/dialog_launcher.h"
#include "app/dialogs/about_dialog.h"
#include "app/dialogs/excel_option_dialog.h"
#include "app/dialogs/faq_dialog.h"
#include "app/dialogs/notice_dialogs.h"
#include "app/dialogs/option_dialogs.h"
#include "app/toolkit/prompter.h"
#include "app/toolkit/shell.h"

namespace {

// Runs each dialog modally through the prompter and turns any close other than OK into an empty
// optional. CheckForUpdate is forwarded to the plain launcher built in the constructor.
class ProgramDialogLauncher final : public DialogLauncher {
 public:
  ProgramDialogLauncher(toolkit::Prompter& prompter, toolkit::Shell& shell)
      : prompter_(prompter), shell_(shell), plain_(MakePlainDialogLauncher(prompter, shell)) {}
  // The QPointer holds null once the box was destroyed elsewhere, and deleting null does nothing.
  ~ProgramDialogLauncher() override { delete aboutBox_.data(); }

  bool ShowEncryptedNotice(QWidget* owner) override {
    dialogs::CEncryptTipDlg notice(owner);
    // True only when the notice closed with OK and ShowAgain() answers false. A cancelled notice
    // gives false whatever its box says.
    return prompter_.RunModal(notice) == toolkit::kDialogOk && !notice.ShowAgain();
  }

  std::optional<QString> AskPassword(QWidget* owner) override {
    dialogs::CInputPasswordDlg prompt(prompter_, owner);
    if (prompter_.RunModal(prompt) != toolkit::kDialogOk) return std::nullopt;
    // Reached only after OK; the prompt's UTF-16 text is converted to a QString.
    return QString::fromStdU16String(prompt.TakePassword());
  }

  std::optional<OptionsChoice<ExcelOptions>> EditSpreadsheetOptions(QWidget* owner, const ExcelOptions& current,
                                                                    bool csv) override {
    dialogs::CExcelOptionDlg options(current, csv, owner);
    if (prompter_.RunModal(options) != toolkit::kDialogOk) return std::nullopt;
    return OptionsChoice<ExcelOptions>{options.Options(), options.ApplyToAll()};
  }

  std::optional<OptionsChoice<bool>> EditTextOptions(QWidget* owner, bool showPageNumbers) override {
    dialogs::CTextOptionDlg options(showPageNumbers, true, owner);
    if (prompter_.RunModal(options) != toolkit::kDialogOk) return std::nullopt;
    return OptionsChoice<bool>{options.ShowPageNumber(), options.ApplyToAll()};
  }

  void ShowFaq(QWidget* owner, bool showOnceLine) override {
    // The flag is passed inverted, and the dialog's result is ignored.
    dialogs::CDlgShowFAQ questions(shell_, !showOnceLine, owner);
    prompter_.RunModal(questions);
  }

  // One box, shown without waiting, raised again while it is open.
  void ShowAbout(QWidget* owner) override {
    // Created on the first call with that call's owner. Later calls reuse it while the QPointer
    // still holds it.
    if (!aboutBox_) aboutBox_ = new dialogs::CAboutDlg(owner);
    aboutBox_->show();
    // Centres the box over the owner. With the owner's centre at (500,400) and a 200 x 100 box
    // (rect centre (99,49)), the box moves to (401,351).
    if (owner != nullptr) aboutBox_->move(owner->geometry().center() - aboutBox_->rect().center());
    aboutBox_->raise();
    aboutBox_->activateWindow();
  }

  void CheckForUpdate(QWidget* owner) override { plain_->CheckForUpdate(owner); }

 private:
  toolkit::Prompter& prompter_;
  toolkit::Shell& shell_;
  std::unique_ptr<DialogLauncher> plain_;
  QPointer<dialogs::CAboutDlg> aboutBox_;
};

}  // namespace

std::unique_ptr<DialogLauncher> MakeProgramDialogLauncher(toolkit::Prompter& prompter, toolkit::Shell& shell) {
  return std::make_unique<ProgramDialogLauncher>(prompter, shell);
}
