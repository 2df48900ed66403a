#pragma once
// A ZIP archive writer over minizip, for the Office packages: entries are
// compressed with Deflate (folders are stored, empty), carry one fixed DOS
// time stamp so that equal packages give equal files, and never use Zip64.
//
// Results are 0 on success, otherwise a positive errno value (EIO when the
// library failed without a system error).
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>

namespace platform {

enum class ZipEntryKind { Folder, File };

// How hard an archive's file entries are compressed: zlib's levels, 1
// (fastest) to 9 (smallest), or its default balance (6).
inline constexpr int kZipDefaultCompression = -1;

// One archive being written. Destroying a handle that is still open closes
// the archive (the result is lost: call CloseZipArchive to see it).
class ZipHandle {
 public:
  struct State;

  ZipHandle(ZipHandle&& other) noexcept;
  ZipHandle& operator=(ZipHandle&& other) noexcept;
  ZipHandle(const ZipHandle&) = delete;
  ZipHandle& operator=(const ZipHandle&) = delete;
  ~ZipHandle();

 private:
  explicit ZipHandle(std::unique_ptr<State> state);

  std::unique_ptr<State> state_;

  friend std::optional<ZipHandle> OpenZipArchive(const std::filesystem::path& output,
                                                 int compressionLevel);
  friend int AddZipEntry(ZipHandle& zip, std::string_view name,
                         const std::filesystem::path& source, ZipEntryKind kind);
  friend int CloseZipArchive(ZipHandle& zip);
};

// Creates a new archive file at `output` (mode 0644) whose file entries are
// compressed at `compressionLevel`. Nothing when the file cannot be
// created, also when something of that name already exists.
std::optional<ZipHandle> OpenZipArchive(const std::filesystem::path& output,
                                        int compressionLevel = kZipDefaultCompression);

// Adds one entry named `name`: its path inside the archive, parts joined by
// "/", no leading "/". A folder entry gets a trailing "/" and no data
// (`source` is not read); a file entry holds the bytes of `source`, which is
// opened without following a symbolic link.
int AddZipEntry(ZipHandle& zip, std::string_view name, const std::filesystem::path& source,
                ZipEntryKind kind);

// Writes the central directory and closes the file. A handle that is closed
// already gives EBADF.
int CloseZipArchive(ZipHandle& zip);

}  // namespace platform
