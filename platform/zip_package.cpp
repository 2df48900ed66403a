#include "platform/zip_package.h"

#include <unistd.h>

#include <cerrno>

#include "platform/zip_folder.h"

namespace platform {

std::optional<ZipPackage> ZipPackage::Begin(const std::filesystem::path& output,
                                            ZipCompression compression) {
  auto pending = PendingOutput::Begin(output, PendingOutput::Kind::File);
  if (!pending) return std::nullopt;
  // The name is reserved by an empty file; the archive, which is created
  // exclusively, takes its place.
  if (::unlink(pending->temp_path().c_str()) != 0) return std::nullopt;
  std::optional<ZipHandle> zip = OpenZipArchive(pending->temp_path(), compression);
  if (!zip) return std::nullopt;
  return ZipPackage(std::move(*pending), std::move(*zip));
}

int ZipPackage::Finish(const std::filesystem::path& folder, const PartsMadeAtPacking& made) {
  if (!pending_) return EBADF;
  int result = folder.empty() ? 0 : AddFolderToZip(folder, "", zip_, made);
  const int closed = CloseZipArchive(zip_);
  if (result == 0) result = closed;
  if (result == 0 && !pending_->Commit()) result = EEXIST;
  pending_.reset();  // deletes the archive unless it was moved into place
  return result;
}

}  // namespace platform
