/*
 * Holds four small dialogs: a notice about password-protected files, the password prompt, a notice
 * before editing table structures, and tips about table and image areas. The notices record their
 * check box only when accepted. The password prompt keeps the typed text in a single member and
 * overwrites it with zeros whenever it is dropped: on cancel, on replacement, on a refused length
 * and in the destructor. After OK a caller reads the password through TakePassword, which leaves
 * the dialog holding nothing.
 */
#include "app/dialogs/notice_dialogs.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "app/dialogs/dialog_look.h"
#include "app/toolkit/control_id.h"
#include "app/toolkit/hyper_link.h"

namespace dialogs {

namespace {

// Overwrites the characters of a secret before emptying it.
void Wipe(std::u16string& secret) {
  // Each unit is zeroed in place before the clear, because clear alone leaves the old characters
  // in the string's buffer.
  for (char16_t& unit : secret) unit = 0;
  secret.clear();
}

void Wipe(QString& secret) {
  secret.fill(QChar(0));
  secret.clear();
}

}  // namespace

// ---- Encrypted files -------------------------------------------------------

CEncryptTipDlg::CEncryptTipDlg(QWidget* parent) : QDialog(parent) {
  QVBoxLayout* layout = NewDialogLayout(*this);
  layout->setSpacing(2);
  AddLabel(*layout, QStringLiteral("You have imported open-password restricted PDF files,"));
  AddLabel(*layout, QStringLiteral("please click the lock icon and enter the correct password "));
  AddLabel(*layout, QStringLiteral("to continue."));
  layout->addSpacing(10);
  dontShowAgain_ = AddCheck(*layout, kDontShowAgain, QStringLiteral("Do not show this message next time."));
  AddClosingButtons(*this, *layout, false);
  SetDialogLook(*this, QStringLiteral("Notice"), PanelGround());
}

void CEncryptTipDlg::accept() {
  // The box asks not to show the notice again, so the stored flag is its inverse; closing without
  // OK leaves the flag as it was.
  m_bShowAgain = dontShowAgain_->isChecked() ? 0 : 1;
  QDialog::accept();
}

// ---- Password --------------------------------------------------------------

CInputPasswordDlg::CInputPasswordDlg(toolkit::Prompter& prompter, QWidget* parent)
    : QDialog(parent), prompter_(prompter) {
  QVBoxLayout* layout = NewDialogLayout(*this);
  auto* row = new QHBoxLayout;
  row->addWidget(new QLabel(QStringLiteral("Password:")));
  edit_ = new QLineEdit;
  toolkit::SetControlId(*edit_, kPasswordEdit);
  edit_->setEchoMode(QLineEdit::Password);
  // The edit's own cap counts characters; the cap in bytes is checked separately on OK.
  edit_->setMaxLength(kMaxCharacters);
  edit_->setMinimumWidth(220);
  // No input method may keep or suggest what is typed here.
  edit_->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText);
  row->addWidget(edit_, 1);
  layout->addLayout(row);
  AddClosingButtons(*this, *layout, true);
  SetDialogLook(*this, QStringLiteral("Input Password"), PanelGround());
  edit_->setFocus();
}

CInputPasswordDlg::~CInputPasswordDlg() {
  Wipe(m_szPassword);
  // The edit box still exists here, because child widgets are deleted only later, in QObject's
  // destructor.
  WipeEdit();
}

void CInputPasswordDlg::WipeEdit() {
  QString typed = edit_->text();
  Wipe(typed);
  edit_->clear();
}

std::u16string CInputPasswordDlg::TakePassword() {
  // The moved-from string is cleared, so the dialog holds no password afterwards and the
  // destructor has nothing left to wipe.
  std::u16string taken = std::move(m_szPassword);
  m_szPassword.clear();
  return taken;
}

void CInputPasswordDlg::accept() {
  QString typed = edit_->text();
  // The limit is in UTF-8 bytes, not characters: a letter such as é takes two bytes and many East
  // Asian characters take three, so a password under the character cap can still be refused.
  const qsizetype bytes = typed.toUtf8().size();
  if (bytes > kMaxBytes) {
    // On a refusal both copies are wiped and the dialog stays open for a new entry.
    Wipe(typed);
    WipeEdit();
    prompter_.ShowMessage(this,
                          QStringLiteral("The password is too long: a password can have at most %1 bytes, "
                                         "fewer characters when they are not plain letters and digits. "
                                         "Please enter it again.")
                              .arg(kMaxBytes),
                          QStringLiteral("Error"), toolkit::MessageButtons::Ok, toolkit::MessageIcon::Error);
    edit_->setFocus();
    return;
  }
  // A password kept from an earlier OK is zeroed before it is replaced.
  Wipe(m_szPassword);
  m_szPassword = typed.toStdU16String();
  Wipe(typed);
  WipeEdit();
  QDialog::accept();
}

void CInputPasswordDlg::reject() {
  // Cancel drops any password kept from before as well as the text in the box.
  Wipe(m_szPassword);
  WipeEdit();
  QDialog::reject();
}

// ---- Table structure -------------------------------------------------------

CModifyTipsDlg::CModifyTipsDlg(QWidget* parent) : QDialog(parent) {
  QVBoxLayout* layout = NewDialogLayout(*this);
  QLabel* text = AddLabel(*layout,
                          QStringLiteral("    Please make sure that table area is correct before you edit the table "
                                         "structures. Once you adjust the table area again, the rows and columns you "
                                         "add will be removed."),
                          -1, true);
  text->setFixedWidth(360);
  layout->addSpacing(6);
  dontShowAgain_ = AddCheck(*layout, kDontShowAgain, QStringLiteral("Do not show this again."));
  AddClosingButtons(*this, *layout, false);
  SetDialogLook(*this, QStringLiteral("Notice"), PanelGround());
}

void CModifyTipsDlg::accept() {
  // Unlike the notice about encrypted files, this flag follows the box directly, with no
  // inversion.
  m_bDontShowAgain = dontShowAgain_->isChecked() ? 1 : 0;
  QDialog::accept();
}

// ---- Tips of the table and image tools -------------------------------------

CGridTipsDlg::CGridTipsDlg(toolkit::Shell& shell, QWidget* parent) : QDialog(parent) {
  QVBoxLayout* layout = NewDialogLayout(*this);
  // Every paragraph is fixed to 420 wide, so all of them wrap at the same width; an id of -1
  // leaves a paragraph unnamed.
  const auto paragraph = [&](const QString& text, int id) {
    QLabel* label = AddLabel(*layout, text, id, true);
    label->setFixedWidth(420);
  };
  // MakerPage joins the path to the maker's site, so each path passed here starts with a slash.
  const auto link = [&](int id, const QString& path) {
    auto* learnMore = new toolkit::HyperLink(shell);
    toolkit::SetControlId(*learnMore, id);
    learnMore->SetText(QStringLiteral("Learn More..."));
    learnMore->SetTarget(MakerPage(path));
    layout->addWidget(learnMore);
  };
  AddHeading(*layout, QStringLiteral("Tips:"));
  paragraph(QStringLiteral("In the built-in PDF reader, you can draw table or image areas."), kIntro);
  layout->addSpacing(4);
  AddHeading(*layout, QStringLiteral("Table Areas"));
  paragraph(QStringLiteral("    Click Show Table to detect the tables of a page automatically. Where a table is "
                           "not found as it should be, draw its table area by hand, then add or delete row and "
                           "column lines, and merge or split cells."),
            -1);
  link(kTableLink, QStringLiteral("/product-tutorials/table-conversion-win.html"));
  layout->addSpacing(4);
  AddHeading(*layout, QStringLiteral("Image Areas"), kImageHeading);
  paragraph(QStringLiteral("    You can mark image areas, selected areas will be captured and preserved as image "
                           "in output file."),
            kImageText);
  link(kImageLink, QStringLiteral("/knowledge-base/mark-image-areas-for-pdf-conversion-win.html"));
  AddClosingButtons(*this, *layout, false);
  SetDialogLook(*this, QStringLiteral("Tips"), PanelGround());
}

}  // namespace dialogs
