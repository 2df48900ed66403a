#pragma once
// What the dialog tests share: a private settings file for each test, and
// the user's hand on a dialog's controls by their ids.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDialog>
#include <QTest>

#include <cstdlib>
#include <optional>
#include <string>

#include "app/toolkit/control_id.h"
#include "app/toolkit/prompter.h"
#include "platform/settings_store.h"
#include "support/temp_folder_test.h"

namespace dialogs_test {

// Points XDG_CONFIG_HOME at a private folder for the length of one test, so
// that the settings start empty.
class SettingsTest : public testsupport::TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    if (HasFatalFailure()) return;
    if (const char* old = std::getenv("XDG_CONFIG_HOME")) saved_ = old;
    ASSERT_EQ(::setenv("XDG_CONFIG_HOME", (dir() / "config").c_str(), 1), 0);
  }
  void TearDown() override {
    if (saved_) {
      ::setenv("XDG_CONFIG_HOME", saved_->c_str(), 1);
    } else {
      ::unsetenv("XDG_CONFIG_HOME");
    }
  }

  static std::u16string Setting(const char16_t* name) { return ReadSettingString(name, false); }

 private:
  std::optional<std::string> saved_;
};

// The control `id` of `dialog`, failing the test when there is none.
template <typename T = QWidget>
T& Control(const QWidget& dialog, int id) {
  T* control = toolkit::FindControl<T>(dialog, id);
  if (control == nullptr) {
    ADD_FAILURE() << "no control " << id;
    std::abort();
  }
  return *control;
}

// The user clicks the button `id`.
inline void Click(const QWidget& dialog, int id) { Control<QAbstractButton>(dialog, id).click(); }

inline bool Checked(const QWidget& dialog, int id) { return Control<QAbstractButton>(dialog, id).isChecked(); }

// How the dialog ended, as the prompter answers it.
inline int Ending(const QDialog& dialog) {
  return dialog.result() == QDialog::Accepted ? toolkit::kDialogOk : toolkit::kDialogCancel;
}

// The user presses OK (button 1), or Escape, and the dialog ends.
inline int PressOk(QDialog& dialog) {
  Click(dialog, 1);
  return Ending(dialog);
}
inline int PressEscape(QDialog& dialog) {
  QTest::keyClick(&dialog, Qt::Key_Escape);
  return Ending(dialog);
}

}  // namespace dialogs_test
