#pragma once
// Prompts answered from a script: each kind of prompt takes the next answer
// queued for it and records what was asked. A prompt with no answer queued
// fails the running test and answers as a cancelled prompt.
#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <vector>

#include "app/toolkit/prompter.h"

namespace testsupport {

class FakePrompter final : public toolkit::Prompter {
 public:
  struct Message {
    QString text;
    QString caption;
    toolkit::MessageButtons buttons;
    toolkit::MessageIcon icon;
  };

  toolkit::MessageAnswer ShowMessage(QWidget* owner, const QString& text, const QString& caption,
                                     toolkit::MessageButtons buttons, toolkit::MessageIcon icon) override;
  QStringList ChooseFilesToOpen(QWidget* owner, const QString& title, const QString& filter) override;
  QString ChooseFolder(QWidget* owner, const QString& title, const QString& start) override;
  int RunModal(QDialog& dialog) override;

  // Answers, taken in order.
  std::deque<toolkit::MessageAnswer> messageAnswers;
  std::deque<QStringList> fileAnswers;
  std::deque<QString> folderAnswers;
  // A modal dialog is shown, handed to the next script step (which may fill
  // its fields), and answered with the step's result without an event loop.
  std::deque<std::function<int(QDialog&)>> modalSteps;

  // What was asked.
  std::vector<Message> messages;
  QStringList fileFilters;
  QStringList folderStarts;
  int modalRuns = 0;
};

}  // namespace testsupport
