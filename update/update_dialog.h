#pragma once
// The update dialog: the pages of the update check (checking, failure,
// latest version, new release with its notes, the package download with its
// progress) in one window that the check shows and hides. All the logic is
// in UpdateCheck; this only shows what it is told.
#include <QDialog>

#include <memory>

#include "update/update_check.h"
#include "update/update_service.h"

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QWidget;

namespace update {

class UpdateDialog : public QDialog, public UpdateView, public UpdateService {
  Q_OBJECT

 public:
  UpdateDialog(QWidget* parent, UpdateDesktop& desktop, std::unique_ptr<UpdateSettings> settings,
               UpdateCheckConfig config);
  ~UpdateDialog() override;

  // UpdateView
  void ShowPage(UpdatePage page, const std::u16string& title, const std::u16string& notes) override;
  bool IsDialogVisible() const override;
  void CenterAndShowDialog() override;
  void HideDialog() override;
  void ShowProgress(const DownloadProgressTexts& texts) override;
  void ShowMessage(const std::u16string& text, const std::u16string& caption) override;

  // UpdateService
  void StartupCheck() override;
  void CheckNow() override;
  bool enabled() const override;

  UpdatePage page() const { return page_; }

 private:
  QLabel* AddLabel(QWidget* parent, int id, const QString& text);

  std::unique_ptr<UpdateSettings> settings_;
  std::unique_ptr<UpdateCheck> check_;
  UpdatePage page_ = UpdatePage::kEmpty;

  QWidget* checking_ = nullptr;
  QWidget* failure_ = nullptr;
  QWidget* latest_ = nullptr;
  QWidget* disabled_ = nullptr;
  QWidget* release_ = nullptr;
  QWidget* download_ = nullptr;
  QLabel* title_ = nullptr;
  QPlainTextEdit* notes_ = nullptr;
  QLabel* percent_ = nullptr;
  QProgressBar* bar_ = nullptr;
  QLabel* speed_ = nullptr;
  QLabel* remaining_ = nullptr;
};

}  // namespace update
