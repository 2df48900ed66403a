#pragma once
// A main window on the offscreen platform with scripted prompts and a
// recording shell, fresh settings whose output folder is the test's own
// temporary folder, and helpers that drive it as a user would.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDeadlineTimer>
#include <QDialog>
#include <QLineEdit>
#include <QThread>

#include <filesystem>
#include <memory>

#include "app/file_list/file_list_ctrl.h"
#include "app/main_window.h"
#include "app/toolkit/control_id.h"
#include "platform/folders.h"
#include "platform/settings_store.h"
#include "support/app/fake_prompter.h"
#include "support/app/fake_shell.h"
#include "support/temp_folder_test.h"
#include "support/test_paths.h"

namespace testsupport {

class WindowTest : public TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    std::filesystem::remove(platform::ConfigFolder() / "Quillmoor Software" / "Sheetmill.conf");
    output = dir() / "out";
    std::filesystem::create_directories(output);
    WriteSettingString(false, u"OutputDir", output.u16string());
    WriteSettingString(false, u"ShowEncryptedTip", u"NO");
    WriteSettingString(false, u"Show FAQ", u"NO");
  }

  void TearDown() override { window.reset(); }

  CPagewrightDlg& Open() {
    window = std::make_unique<CPagewrightDlg>(shell, prompter);
    window->show();
    return *window;
  }

  template <typename T = QWidget>
  T* Control(int id) {
    T* found = toolkit::FindControl<T>(*window, id);
    EXPECT_NE(found, nullptr) << "no control " << id;
    return found;
  }

  // Adds the files through the Add dialog.
  void Add(const QStringList& paths) {
    prompter.fileAnswers.push_back(paths);
    window->OnAddFiles();
  }

  static QString Path(const std::filesystem::path& path) { return QString::fromStdString(path.string()); }

  QString Cell(int row, int column) { return window->FileRows().GetItemText(row, column); }

  // The next password prompt is answered with `password` (OK).
  void AnswerPassword(const QString& password) {
    prompter.modalSteps.push_back([password](QDialog& dialog) {
      auto* edit = toolkit::FindControl<QLineEdit>(dialog, 1031);
      if (edit == nullptr) return int(toolkit::kDialogCancel);
      edit->setText(password);
      return int(toolkit::kDialogOk);
    });
  }

  // Runs the window's events until `done` holds or `seconds` pass.
  template <typename Condition>
  static bool RunUntil(Condition done, int seconds = 120) {
    QDeadlineTimer deadline(seconds * 1000);
    while (!done()) {
      if (deadline.hasExpired()) return false;
      QApplication::processEvents(QEventLoop::AllEvents, 20);
      QThread::msleep(1);
    }
    return true;
  }

  std::filesystem::path output;
  FakeShell shell;
  FakePrompter prompter;
  std::unique_ptr<CPagewrightDlg> window;
};

}  // namespace testsupport
