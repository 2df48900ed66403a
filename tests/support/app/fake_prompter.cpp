/*
 * Implements FakePrompter's prompts. Each one records its arguments in the public lists, then
 * takes the next scripted answer from its own queue through TakeNext. When a queue is empty,
 * TakeNext adds a non-fatal test failure, and the prompt returns its preset value: Cancel, an
 * empty list or string, or kDialogCancel without showing the dialog.
 */
#include "support/app/fake_prompter.h"

#include <gtest/gtest.h>

#include <QDialog>

namespace testsupport {

namespace {

// On an empty queue, `answer` is left untouched and the function returns false, so callers preset
// it to a cancelled value first.
template <typename Answer>
bool TakeNext(std::deque<Answer>& queue, Answer& answer, const char* kind) {
  if (queue.empty()) {
    ADD_FAILURE() << "unexpected " << kind << ": no answer scripted";
    return false;
  }
  answer = std::move(queue.front());
  queue.pop_front();
  return true;
}

}  // namespace

toolkit::MessageAnswer FakePrompter::ShowMessage(QWidget*, const QString& text, const QString& caption,
                                                 toolkit::MessageButtons buttons, toolkit::MessageIcon icon) {
  messages.push_back({text, caption, buttons, icon});
  toolkit::MessageAnswer answer = toolkit::MessageAnswer::Cancel;
  TakeNext(messageAnswers, answer, "message box");
  return answer;
}

QStringList FakePrompter::ChooseFilesToOpen(QWidget*, const QString&, const QString& filter) {
  fileFilters << filter;
  QStringList answer;
  TakeNext(fileAnswers, answer, "file picker");
  return answer;
}

QString FakePrompter::ChooseFolder(QWidget*, const QString&, const QString& start) {
  folderStarts << start;
  QString answer;
  TakeNext(folderAnswers, answer, "folder picker");
  return answer;
}

int FakePrompter::RunModal(QDialog& dialog) {
  // modalRuns counts every call, including ones that found no scripted step.
  ++modalRuns;
  std::function<int(QDialog&)> step;
  if (!TakeNext(modalSteps, step, "modal dialog")) return toolkit::kDialogCancel;
  // The dialog is shown before the step runs so the step sees visible widgets. It is hidden
  // afterwards, and the step's result is returned without an event loop.
  dialog.show();
  const int result = step(dialog);
  dialog.hide();
  return result;
}

}  // namespace testsupport
