#include "app/update_desktop.h"

void ShellUpdateDesktop::SetAdvertPicture(const std::filesystem::path& picture, const std::u16string& link) {
  advertPicture_ = QString::fromStdString(picture.string());
  advertLink_ = QString::fromUtf16(link.data(), static_cast<qsizetype>(link.size()));
}

void ShellUpdateDesktop::ShowFolder(const std::filesystem::path& folder) {
  shell_.OpenFolder(QString::fromStdString(folder.string()));
}
