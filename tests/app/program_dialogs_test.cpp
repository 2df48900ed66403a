// The program's own dialogs behind the main window's launcher: the window
// gets the dialogs of app/dialogs and reads back what they answer.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLineEdit>
#include <QTest>

#include "app/dialog_launcher.h"
#include "app/dialogs/excel_option_dialog.h"
#include "app/dialogs/notice_dialogs.h"
#include "app/dialogs/option_dialogs.h"
#include "app/toolkit/control_id.h"
#include "support/app/fake_prompter.h"
#include "support/app/fake_shell.h"

namespace {

// Clicks each control by id, in the order given, then turns the dialog's own result into the
// prompter's answer. If no click accepted the dialog, the answer is kDialogCancel.
int ClickAndEnd(QDialog& dialog, std::initializer_list<int> ids) {
  for (int id : ids) toolkit::FindControl<QAbstractButton>(dialog, id)->click();
  return dialog.result() == QDialog::Accepted ? toolkit::kDialogOk : toolkit::kDialogCancel;
}

TEST(ProgramDialogs, TheWindowGetsTheProgramsOwnDialogsAndTheirAnswers) {
  testsupport::FakePrompter prompter;
  testsupport::FakeShell shell;
  // Every dialog the launcher opens goes through the fake prompter. The prompter hands it to the
  // next pushed modal step, so each step is pushed just before the call it answers.
  const auto dialogs = MakeProgramDialogLauncher(prompter, shell);
  QStringList titles;
  const auto recordTitle = [&titles](QDialog& dialog) { titles << dialog.windowTitle(); };

  prompter.modalSteps.push_back([&](QDialog& dialog) {
    recordTitle(dialog);
    // The spreadsheet options start from defaults. The clicks choose a single sheet and detection
    // by borders, and the returned answer carries both choices plus the apply-to-all flag the call
    // was given.
    return ClickAndEnd(dialog, {dialogs::CExcelOptionDlg::kOneSheet, dialogs::CExcelOptionDlg::kByBorders, 1});
  });
  const auto spreadsheet = dialogs->EditSpreadsheetOptions(nullptr, ExcelOptions{}, true);
  ASSERT_TRUE(spreadsheet.has_value());
  EXPECT_TRUE(spreadsheet->value.oneSheet);
  EXPECT_EQ(spreadsheet->value.detectionMethod, kDetectByBorders);
  EXPECT_TRUE(spreadsheet->applyToAll);

  prompter.modalSteps.push_back([&](QDialog& dialog) {
    recordTitle(dialog);
    return ClickAndEnd(dialog, {dialogs::CTextOptionDlg::kShowPageNumber, dialogs::CTextOptionDlg::kApplyToAll, 2});
  });
  // The clicks change two options, but the dialog does not end accepted. The call therefore
  // returns no value and the choices are dropped.
  EXPECT_FALSE(dialogs->EditTextOptions(nullptr, false).has_value());

  prompter.modalSteps.push_back([&](QDialog& dialog) {
    recordTitle(dialog);
    return ClickAndEnd(dialog, {dialogs::CEncryptTipDlg::kDontShowAgain, 1});
  });
  // After "don't show again" is ticked and the dialog is answered, the notice call reports true.
  EXPECT_TRUE(dialogs->ShowEncryptedNotice(nullptr));

  prompter.modalSteps.push_back([&](QDialog& dialog) {
    recordTitle(dialog);
    // keyClicks types the password key by key, as a user would, rather than setting the text at
    // once.
    QTest::keyClicks(toolkit::FindControl<QLineEdit>(dialog, dialogs::CInputPasswordDlg::kPasswordEdit), "owner");
    return ClickAndEnd(dialog, {1});
  });
  EXPECT_EQ(dialogs->AskPassword(nullptr), std::optional<QString>("owner"));

  // The titles are recorded in the order the calls ran, which shows that each call opened its own
  // dialog.
  EXPECT_EQ(titles, (QStringList{"CSV Option", "Dialog", "Notice", "Input Password"}));
}

}  // namespace
