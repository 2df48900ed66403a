#pragma once
// The prompts shown as Qt's own message boxes and file dialogs.
#include "app/toolkit/prompter.h"

namespace toolkit {

class DialogPrompter final : public Prompter {
 public:
  MessageAnswer ShowMessage(QWidget* owner, const QString& text, const QString& caption, MessageButtons buttons,
                            MessageIcon icon) override;
  QStringList ChooseFilesToOpen(QWidget* owner, const QString& title, const QString& filter) override;
  QString ChooseFolder(QWidget* owner, const QString& title, const QString& start) override;
  int RunModal(QDialog& dialog) override;
};

}  // namespace toolkit
