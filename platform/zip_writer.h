#pragma once
// A ZIP archive writer over minizip, for the Office packages: entries are
// compressed with Deflate (folders are stored, empty), carry one fixed DOS
// time stamp so that equal packages give equal files, and never use Zip64.
//
// Results are 0 on success, otherwise a positive errno value (EIO when the
// library failed without a system error).
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>

namespace platform {

enum class ZipEntryKind { Folder, File };

// zlib's default balance of speed and size (its level 6).
inline constexpr int kZipDefaultCompression = -1;

// A file entry of up to this many bytes is read whole and compressed in one
// pass, which is several times faster than streaming it; a larger one
// streams through zlib in small pieces. While a whole entry is packed, its
// bytes and its compressed bytes are held in memory: the largest part of a
// package by the page (a slide or a sheet of a dense page, about 1.3 MB at
// most) fits, while a document's body or a workbook's single sheet, which
// grow with the page count, stream.
inline constexpr std::uintmax_t kZipWholeEntryLimit = 2 * 1024 * 1024;

// How hard an archive's file entries are compressed.
struct ZipCompression {
  // For entries read whole: libdeflate's levels, 1 (fastest) to 12
  // (smallest); its 7 packs XML about as small as zlib's default level.
  int wholeLevel = 7;
  // For larger entries: zlib's levels, 1 (fastest) to 9 (smallest), or
  // kZipDefaultCompression.
  int streamedLevel = kZipDefaultCompression;
};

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
                                                 ZipCompression compression);
  friend int AddZipEntry(ZipHandle& zip, std::string_view name,
                         const std::filesystem::path& source, ZipEntryKind kind);
  friend int CloseZipArchive(ZipHandle& zip);
};

// Creates a new archive file at `output` (mode 0644) whose file entries are
// compressed as `compression` says. Nothing when the file cannot be
// created, also when something of that name already exists.
std::optional<ZipHandle> OpenZipArchive(const std::filesystem::path& output,
                                        ZipCompression compression = {});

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
