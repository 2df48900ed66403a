/*
 * Packs a folder into a ZIP archive by a recursive walk: ZipFolder removes any old output, opens
 * the archive, has AddFolderToZip add every entry, closes the archive and deletes the file when
 * anything failed. Each level adds its folder's entry, recurses into sub-folders and adds files
 * from disk or from a maker in `made`.
 */
#include "platform/zip_folder.h"

#include <unistd.h>

#include <cerrno>

#include "platform/folder_listing.h"

namespace platform {

int AddFolderToZip(const std::filesystem::path& folder, const std::string& relativeName,
                   ZipHandle& zip, const PartsMadeAtPacking& made) {
  // The check uses the trailing "/" because AddZipEntry appends one to folder names, so that is
  // the name the archive holds.
  if (!relativeName.empty() && !ZipArchiveHolds(zip, relativeName + "/")) {
    const int added = AddZipEntry(zip, relativeName, {}, ZipEntryKind::Folder);
    if (added != 0) return added;
  }
  const std::filesystem::path current = relativeName.empty() ? folder : folder / relativeName;
  const FolderListing listing = ListFolder(current);
  if (!listing.opened) return kZipCannotCreateOrList;
  for (const FolderEntry& entry : listing.entries) {
    const std::string childName =
        relativeName.empty() ? entry.name : relativeName + "/" + entry.name;
    int result = 0;
    if (entry.kind == FolderEntryKind::Folder) {
      // The root folder is passed unchanged and only the relative name grows, so every file's path
      // is folder / childName.
      result = AddFolderToZip(folder, childName, zip, made);
    } else if (entry.kind == FolderEntryKind::File && !ZipArchiveHolds(zip, childName)) {
      const auto maker = made.find(childName);
      result = maker != made.end()
                   ? WriteZipEntryFrom(zip, childName, maker->second)
                   : AddZipEntry(zip, childName, folder / childName, ZipEntryKind::File);
    }
    if (result != 0) return result;
  }
  return listing.error;
}

int ZipFolder(const std::filesystem::path& output, const std::filesystem::path& folder,
              ZipCompression compression, const PartsMadeAtPacking& made) {
  if (::unlink(output.c_str()) != 0 && errno != ENOENT) return errno;
  std::optional<ZipHandle> zip = OpenZipArchive(output, compression);
  if (!zip) return kZipCannotCreateOrList;
  int result = AddFolderToZip(folder, "", *zip, made);
  // The archive is closed even after a failed walk so its file and memory are released; the walk's
  // error outranks the close's.
  const int closed = CloseZipArchive(*zip);
  if (result == 0) result = closed;
  if (result != 0) ::unlink(output.c_str());
  return result;
}

}  // namespace platform
