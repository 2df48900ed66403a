#pragma once
// The small notices and the password prompt: the notice about files that
// need a password, the prompt for that password, the notice before a
// table's structure is edited and the tips of the table and image tools.
#include <QDialog>
#include <QString>

#include <string>

#include "app/toolkit/prompter.h"
#include "app/toolkit/shell.h"

class QCheckBox;
class QLineEdit;

namespace dialogs {

// CEncryptTipDlg: files that need a password were imported; OK with "Do not
// show this message next time." ticked asks not to be shown again.
class CEncryptTipDlg : public QDialog {
  Q_OBJECT

 public:
  enum ControlId : int { kDontShowAgain = 1030 };

  explicit CEncryptTipDlg(QWidget* parent = nullptr);

  // After OK: false when the box was ticked.
  bool ShowAgain() const { return m_bShowAgain != 0; }

  void accept() override;

 private:
  int m_bShowAgain = 1;
  QCheckBox* dontShowAgain_ = nullptr;
};

// CInputPasswordDlg: asks for the password of a protected file. The text is
// typed hidden, never shown or written anywhere; after OK it is handed to
// the caller once (TakePassword) and the dialog keeps no copy.
class CInputPasswordDlg : public QDialog {
  Q_OBJECT

 public:
  enum ControlId : int { kPasswordEdit = 1031 };
  // The most the edit takes, in characters.
  static constexpr int kMaxCharacters = 258;
  // The most the document reader takes, in UTF-8 bytes: a longer password
  // is refused with a message rather than cut.
  static constexpr int kMaxBytes = 255;

  // `prompter` shows the refusal of an over-long password.
  explicit CInputPasswordDlg(toolkit::Prompter& prompter, QWidget* parent = nullptr);
  ~CInputPasswordDlg() override;

  // The password typed before OK, handed over once; empty afterwards and
  // after Cancel.
  std::u16string TakePassword();

  // OK: refuses a password the reader cannot take (the dialog stays open,
  // the edit emptied); otherwise keeps it and closes accepted.
  void accept() override;
  // Cancel or Escape: forgets what was typed.
  void reject() override;

 private:
  void WipeEdit();

  toolkit::Prompter& prompter_;
  QLineEdit* edit_ = nullptr;
  std::u16string m_szPassword;
};

// CModifyTipsDlg: the notice before a table's structure is edited.
class CModifyTipsDlg : public QDialog {
  Q_OBJECT

 public:
  enum ControlId : int { kDontShowAgain = 1115 };

  explicit CModifyTipsDlg(QWidget* parent = nullptr);

  // After OK: true when "Do not show this again." was ticked.
  bool DontShowAgain() const { return m_bDontShowAgain != 0; }

  void accept() override;

 private:
  int m_bDontShowAgain = 0;
  QCheckBox* dontShowAgain_ = nullptr;
};

// CGridTipsDlg: how table and image areas are drawn, with links to the
// maker's tutorials.
class CGridTipsDlg : public QDialog {
  Q_OBJECT

 public:
  enum ControlId : int {
    kTableLink = 1138,
    kImageLink = 1139,
    kImageHeading = 1140,
    kIntro = 1141,
    kImageText = 1153,
  };

  explicit CGridTipsDlg(toolkit::Shell& shell, QWidget* parent = nullptr);
};

}  // namespace dialogs
