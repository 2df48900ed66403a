#pragma once
// What the update check asks of the window's desktop: the folder of a checked
// release package shown through the window's shell, and the advertisement
// picture (with its https link) kept for the welcome page.
#include <QString>

#include <filesystem>
#include <string>

#include "app/toolkit/shell.h"
#include "update/update_check.h"

class ShellUpdateDesktop final : public update::UpdateDesktop {
 public:
  explicit ShellUpdateDesktop(toolkit::Shell& shell) : shell_(shell) {}

  void SetAdvertPicture(const std::filesystem::path& picture, const std::u16string& link) override;
  void ShowFolder(const std::filesystem::path& folder) override;

  // The picture the welcome page shows and the address a click on it opens;
  // empty until the update check hands one over.
  const QString& advertPicture() const { return advertPicture_; }
  const QString& advertLink() const { return advertLink_; }

 private:
  toolkit::Shell& shell_;
  QString advertPicture_;
  QString advertLink_;
};
