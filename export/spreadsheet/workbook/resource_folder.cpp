/*
 * Copies a template tree recursively into a package folder. On the way, it renames the template's
 * root-relationships file to its package name.
 */
#include "export/spreadsheet/workbook/resource_folder.h"

#include "platform/files.h"
#include "platform/folder_listing.h"

#include <string>

namespace {

// The package's root relationships are kept in the template as "temp.rels".
std::string TargetName(const std::string& name) { return name == "temp.rels" ? ".rels" : name; }

}  // namespace

bool CopyResourceFolder(const std::filesystem::path& source,
                        const std::filesystem::path& destination) {
  const platform::FolderListing listing = platform::ListFolder(source);
  // A listing that could not be opened, or that reports an error, stops the copy before any entry
  // of this level is handled.
  if (!listing.opened || listing.error != 0) return false;
  for (const platform::FolderEntry& entry : listing.entries) {
    const std::filesystem::path from = source / entry.name;
    if (entry.kind == platform::FolderEntryKind::Folder) {
      const std::filesystem::path to = destination / entry.name;
      // The folder is made first, so the recursive call always has an existing destination; a
      // failure anywhere below returns false up the chain. Entries that are neither folders nor
      // files fall through both branches.
      if (!platform::CreateFolder(to) || !CopyResourceFolder(from, to)) return false;
    } else if (entry.kind == platform::FolderEntryKind::File) {
      if (!platform::CopyFileReplacing(from, destination / TargetName(entry.name))) return false;
    }
  }
  return true;
}
