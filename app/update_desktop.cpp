/*
 * Records the advertisement the update check hands over and, when there is a receiver, reads the
 * picture and passes it on. Folders are opened through the window's shell.
 */
#include "app/update_desktop.h"

#include <QImageReader>

void ShellUpdateDesktop::SetAdvertPicture(const std::filesystem::path& picture, const std::u16string& link) {
  advertPicture_ = QString::fromStdString(picture.string());
  advertLink_ = QString::fromUtf16(link.data(), static_cast<qsizetype>(link.size()));
  // Picture and link are stored even when nothing is shown.
  if (!show_ || !toolkit::IsWebAddress(advertLink_)) return;
  QImageReader reader(advertPicture_);
  reader.setAllocationLimit(kAdvertAllocationLimitMB);
  const QImage image = reader.read();
  if (!image.isNull()) show_(image, advertLink_);
}

void ShellUpdateDesktop::ShowFolder(const std::filesystem::path& folder) {
  shell_.OpenFolder(QString::fromStdString(folder.string()));
}
