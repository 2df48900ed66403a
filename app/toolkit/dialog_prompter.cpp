/*
 * Shows messages, file pickers and modal dialogs with Qt's standard dialogs and turns their
 * outcomes into the interface's answers. Each call blocks until the user answers.
 */
#include "app/toolkit/dialog_prompter.h"

#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>

namespace toolkit {

MessageAnswer DialogPrompter::ShowMessage(QWidget* owner, const QString& text, const QString& caption,
                                          MessageButtons buttons, MessageIcon icon) {
  QMessageBox box(owner);
  box.setWindowTitle(caption);
  box.setText(text);
  switch (icon) {
    case MessageIcon::None: box.setIcon(QMessageBox::NoIcon); break;
    case MessageIcon::Information: box.setIcon(QMessageBox::Information); break;
    case MessageIcon::Warning: box.setIcon(QMessageBox::Warning); break;
    // An Error message uses Qt's Critical icon.
    case MessageIcon::Error: box.setIcon(QMessageBox::Critical); break;
    case MessageIcon::Question: box.setIcon(QMessageBox::Question); break;
  }
  switch (buttons) {
    case MessageButtons::Ok:
      box.setStandardButtons(QMessageBox::Ok);
      // The escape button is the answer given when the box is closed with Escape or the title bar:
      // Ok, Cancel or No, according to the buttons shown.
      box.setEscapeButton(QMessageBox::Ok);
      break;
    case MessageButtons::OkCancel:
      box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
      box.setEscapeButton(QMessageBox::Cancel);
      break;
    case MessageButtons::YesNo:
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
      box.setEscapeButton(QMessageBox::No);
      break;
  }
  box.exec();
  // Reads which standard button ended the box; Cancel and a close without a click are left to the
  // fallback below.
  switch (box.standardButton(box.clickedButton())) {
    case QMessageBox::Ok: return MessageAnswer::Ok;
    case QMessageBox::Yes: return MessageAnswer::Yes;
    case QMessageBox::No: return MessageAnswer::No;
    default: break;
  }
  // Any other outcome maps to Ok for an Ok-only box, No for a yes/no box, and Cancel for an
  // Ok/Cancel box.
  if (buttons == MessageButtons::Ok) return MessageAnswer::Ok;
  return buttons == MessageButtons::YesNo ? MessageAnswer::No : MessageAnswer::Cancel;
}

QStringList DialogPrompter::ChooseFilesToOpen(QWidget* owner, const QString& title, const QString& filter) {
  // An empty start directory leaves the starting folder to the file dialog; cancelling gives an
  // empty list.
  return QFileDialog::getOpenFileNames(owner, title, QString(), filter);
}

QString DialogPrompter::ChooseFolder(QWidget* owner, const QString& title, const QString& start) {
  return QFileDialog::getExistingDirectory(owner, title, start);
}

int DialogPrompter::RunModal(QDialog& dialog) {
  // Rejection, closing and any custom result code other than Accepted all become kDialogCancel.
  return dialog.exec() == QDialog::Accepted ? kDialogOk : kDialogCancel;
}

}  // namespace toolkit
