#pragma once
// The prompts of the window: message boxes, the file and folder pickers and
// modal dialogs, behind one interface so that tests script the answers.
#include <QString>
#include <QStringList>

class QDialog;
class QWidget;

namespace toolkit {

enum class MessageButtons { Ok, OkCancel, YesNo };
enum class MessageIcon { None, Information, Warning, Error, Question };
enum class MessageAnswer { Ok, Cancel, Yes, No };

// The result codes of a modal dialog, as the window's dialogs end.
enum DialogResult : int { kDialogOk = 1, kDialogCancel = 2 };

class Prompter {
 public:
  virtual ~Prompter() = default;

  // Shows `text` under `caption` and waits for the answer. Closing the box
  // answers Cancel (No for a yes/no box, Ok for a box with only Ok).
  virtual MessageAnswer ShowMessage(QWidget* owner, const QString& text, const QString& caption,
                                    MessageButtons buttons, MessageIcon icon) = 0;

  // Lets the user pick existing files; `filter` is in the form
  // "PDF Files (*.pdf)". Empty when the user cancels.
  virtual QStringList ChooseFilesToOpen(QWidget* owner, const QString& title, const QString& filter) = 0;

  // Lets the user pick an existing folder, starting at `start`. Empty when
  // the user cancels.
  virtual QString ChooseFolder(QWidget* owner, const QString& title, const QString& start) = 0;

  // Runs `dialog` modally and answers its result code (kDialogOk when it
  // was accepted, kDialogCancel when it was rejected or closed).
  virtual int RunModal(QDialog& dialog) = 0;
};

}  // namespace toolkit
