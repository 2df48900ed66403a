#pragma once
// An Office package written straight into its archive: the writer adds the
// parts it makes as entries (AddZipEntryFromMemory, ZipEntryWriter) while it
// works, and at the end the rest of the package folder (template parts,
// images) completes the archive. The archive is written under a hidden
// temporary name beside the output and takes the output's name only when
// all went well; a package that fails or is dropped leaves nothing there.
#include <filesystem>
#include <optional>

#include "platform/pending_output.h"
#include "platform/zip_folder.h"
#include "platform/zip_writer.h"

namespace platform {

class ZipPackage {
 public:
  // Starts the archive for `output`, its files compressed as `compression`
  // says. Nothing when the output's folder is missing or not writable.
  static std::optional<ZipPackage> Begin(const std::filesystem::path& output,
                                         ZipCompression compression);

  // Where the writer adds its entries, one open at a time.
  ZipHandle& zip() { return zip_; }

  // Adds every folder and file of `folder` (when given) that the archive
  // does not hold yet (see AddFolderToZip), closes the archive and moves it
  // to the output. 0 on success, else ZipFolder's codes (EEXIST when
  // something of the output's name appeared meanwhile); then no file is
  // left at the output nor beside it. The package is finished either way:
  // a second call gives EBADF. Files of the folder whose names `made`
  // lists hold the places of parts it makes (see PartsMadeAtPacking).
  int Finish(const std::filesystem::path& folder = {}, const PartsMadeAtPacking& made = {});

 private:
  ZipPackage(PendingOutput pending, ZipHandle zip)
      : pending_(std::move(pending)), zip_(std::move(zip)) {}

  // Declared first, so that it goes last: the archive is closed before its
  // file is deleted. Empty once the package is finished.
  std::optional<PendingOutput> pending_;
  ZipHandle zip_;
};

}  // namespace platform
