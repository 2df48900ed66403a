#pragma once
// The entries of one folder, as the file system lists them, without
// following symbolic links: a link is reported as a link, never as what it
// points to.
#include <filesystem>
#include <string>
#include <vector>

namespace platform {

enum class FolderEntryKind { Folder, File, Other };  // Other: links, devices, sockets...

struct FolderEntry {
  std::string name;  // the entry's own name (UTF-8), never "." or ".."
  FolderEntryKind kind = FolderEntryKind::Other;
};

struct FolderListing {
  bool opened = false;  // false: the folder could not be opened (see error)
  int error = 0;        // errno of the failed open, or of a listing that ended early
  std::vector<FolderEntry> entries;  // in the file system's order
};

// Lists `folder`. A listing that fails part-way keeps the entries read so
// far and reports the error.
FolderListing ListFolder(const std::filesystem::path& folder);

}  // namespace platform
