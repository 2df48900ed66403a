#pragma once
// What the update check asks of the window's desktop: the folder of a checked
// release package shown through the window's shell, and the advertisement
// picture (with its link) read and handed to the welcome page.
#include <QImage>
#include <QString>

#include <filesystem>
#include <functional>
#include <string>

#include "app/toolkit/shell.h"
#include "update/update_check.h"

class ShellUpdateDesktop final : public update::UpdateDesktop {
 public:
  // Where a readable advertisement goes: its picture and the address a
  // click on it opens.
  using AdvertShow = std::function<void(const QImage& picture, const QString& link)>;
  // The most memory a picture may take once read; a larger one is not read.
  static constexpr int kAdvertAllocationLimitMB = 16;

  explicit ShellUpdateDesktop(toolkit::Shell& shell) : shell_(shell) {}

  void SetAdvertShow(AdvertShow show) { show_ = std::move(show); }

  // Reads the picture and hands it on with its link. A picture that cannot
  // be read (missing, broken, not a picture, over the allocation limit) and
  // a link that is not an http or https address are ignored.
  void SetAdvertPicture(const std::filesystem::path& picture, const std::u16string& link) override;
  void ShowFolder(const std::filesystem::path& folder) override;

  // The last picture and address the update check handed over.
  const QString& advertPicture() const { return advertPicture_; }
  const QString& advertLink() const { return advertLink_; }

 private:
  toolkit::Shell& shell_;
  AdvertShow show_;
  QString advertPicture_;
  QString advertLink_;
};
