/*
 * Lists one folder by opening it with O_DIRECTORY and handing the descriptor to fdopendir, then
 * calling readdir until it returns null and skipping "." and "..". Each entry's kind comes from
 * d_type, or from fstatat without following links when d_type is unknown, so symbolic links always
 * land in Other.
 */
#include "platform/folder_listing.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {
namespace {

FolderEntryKind KindFromMode(mode_t mode) {
  if (S_ISDIR(mode)) return FolderEntryKind::Folder;
  if (S_ISREG(mode)) return FolderEntryKind::File;
  return FolderEntryKind::Other;
}

FolderEntryKind KindOf(DIR* dir, const dirent* entry) {
  switch (entry->d_type) {
    case DT_DIR:
      return FolderEntryKind::Folder;
    case DT_REG:
      return FolderEntryKind::File;
    case DT_UNKNOWN: {
      // Some file systems do not fill d_type; ask without following links.
      struct stat st;
      if (::fstatat(::dirfd(dir), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) {
        return FolderEntryKind::Other;
      }
      return KindFromMode(st.st_mode);
    }
    default:
      return FolderEntryKind::Other;
  }
}

}  // namespace

FolderListing ListFolder(const std::filesystem::path& folder) {
  FolderListing listing;
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    // errno is kept at once, before another call can change it; opened stays false.
    listing.error = errno;
    return listing;
  }
  DIR* dir = ::fdopendir(fd);
  if (dir == nullptr) {
    listing.error = errno;
    ::close(fd);
    return listing;
  }
  listing.opened = true;
  while (true) {
    // readdir returns null both at the end and on an error; only a nonzero errno after clearing it
    // tells them apart.
    errno = 0;
    const dirent* entry = ::readdir(dir);
    if (entry == nullptr) {
      listing.error = errno;  // 0 at the regular end of the listing
      break;
    }
    if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) continue;
    listing.entries.push_back({entry->d_name, KindOf(dir, entry)});
  }
  ::closedir(dir);
  return listing;
}

}  // namespace platform
