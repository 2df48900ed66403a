#pragma once
// Packs a package folder (an Office document assembled as files) into one
// ZIP file: every sub-folder and file under its path relative to the folder,
// depth first, a folder's own entry before its contents, the entries of one
// folder in the file system's listing order. Symbolic links and special
// files in the folder are left out, never followed.
#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "platform/files.h"
#include "platform/zip_writer.h"

namespace platform {

// Parts made only as the folder is packed, by their name inside the
// archive (parts joined by "/"): each hands its part's bytes to the sink
// in order (WriteZipEntryFrom's shape), and returns false when it cannot.
// A file of that name in the folder holds the part's place: the part goes
// into the archive where that file would, with the maker's bytes instead
// of the file's. So a part kept elsewhere until the end (a spool of text
// too large for memory) streams into the archive without being written
// out as a file of the folder and read back.
using PartsMadeAtPacking =
    std::map<std::string, std::function<bool(const ByteSink& sink)>, std::less<>>;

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
// Files whose names `made` lists hold the places of parts it makes.
int ZipFolder(const std::filesystem::path& output, const std::filesystem::path& folder,
              ZipCompression compression = {}, const PartsMadeAtPacking& made = {});

// Adds the sub-folder `relativeName` of `folder` ("" for the folder itself,
// parts joined by "/"): its own entry when the name is not empty, then
// everything below it. Names the archive holds already (entries written
// from memory) are left out, so that the folder completes a package whose
// larger parts went into the archive directly. A file whose name `made`
// lists gives way to the part it makes; a maker that fails fails the walk
// (ECANCELED, or the archive's error).
int AddFolderToZip(const std::filesystem::path& folder, const std::string& relativeName,
                   ZipHandle& zip, const PartsMadeAtPacking& made = {});

}  // namespace platform
