#pragma once
// Packs a package folder (an Office document assembled as files) into one
// ZIP file: every sub-folder and file under its path relative to the folder,
// depth first, a folder's own entry before its contents, the entries of one
// folder in the file system's listing order. Symbolic links and special
// files in the folder are left out, never followed.
#include <filesystem>
#include <string>

#include "platform/zip_writer.h"

namespace platform {

// Result codes of ZipFolder and AddFolderToZip.
//   0   every entry was added and the archive written and closed;
//   -1  the archive could not be created, or a folder could not be listed;
//   > 0 an errno value: deleting an existing output file failed (nothing
//       else happens then), adding an entry failed (the walk stops there),
//       a folder listing ended with an error, or writing the archive's
//       central directory failed.
inline constexpr int kZipCannotCreateOrList = -1;

// Replaces `output` with an archive of `folder`, its files compressed as
// `compression` says (see OpenZipArchive). A missing output folder gives -1
// (the archive cannot be created). On any failure the archive made so far
// is deleted: a failed call leaves no file at `output`.
int ZipFolder(const std::filesystem::path& output, const std::filesystem::path& folder,
              ZipCompression compression = {});

// Adds the sub-folder `relativeName` of `folder` ("" for the folder itself,
// parts joined by "/"): its own entry when the name is not empty, then
// everything below it. Names the archive holds already (entries written
// from memory) are left out, so that the folder completes a package whose
// larger parts went into the archive directly.
int AddFolderToZip(const std::filesystem::path& folder, const std::string& relativeName,
                   ZipHandle& zip);

}  // namespace platform
