#pragma once
// A ZIP archive writer over minizip, for the Office packages: entries are
// compressed with Deflate (folders are stored, empty), carry one fixed DOS
// time stamp so that equal packages give equal files, and never use Zip64.
//
// Results are 0 on success, otherwise a positive errno value (EIO when the
// library failed without a system error).
//
// An entry comes from a file (AddZipEntry), from memory
// (AddZipEntryFromMemory) or from a producer that writes it piece by piece
// (ZipEntryWriter, WriteZipEntryFrom). One entry is open at a time: adding
// another while a ZipEntryWriter is open is refused with EBUSY. A name that
// is in the archive already is refused with EEXIST, so that no archive holds
// two entries of one name.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/files.h"
#include "platform/streamed_deflate.h"

namespace platform {

enum class ZipEntryKind { Folder, File };

// How hard an archive's file entries are compressed: a level of
// StreamedDeflater, 0 (fastest) to 3 (smallest). Every file entry, small
// or large, read from a file or written piece by piece, streams through the
// archive's one deflater as its bytes come, so no entry is held in memory
// whole.
struct ZipCompression {
  int level = 2;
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
  friend int AddZipEntryFromMemory(ZipHandle& zip, std::string_view name,
                                   std::string_view bytes);
  friend bool ZipArchiveHolds(const ZipHandle& zip, std::string_view name);
  friend class ZipEntryWriter;
};

// Creates a new archive file at `output` (mode 0644) whose file entries are
// compressed as `compression` says. Nothing when the file cannot be
// created, also when something of that name already exists, or when the
// level is not one of StreamedDeflater's.
std::optional<ZipHandle> OpenZipArchive(const std::filesystem::path& output,
                                        ZipCompression compression = {});

// Adds one entry named `name`: its path inside the archive, parts joined by
// "/", no leading "/". A folder entry gets a trailing "/" and no data
// (`source` is not read); a file entry holds the bytes of `source`, which is
// opened without following a symbolic link.
int AddZipEntry(ZipHandle& zip, std::string_view name, const std::filesystem::path& source,
                ZipEntryKind kind);

// Adds a file entry holding `bytes`.
int AddZipEntryFromMemory(ZipHandle& zip, std::string_view name, std::string_view bytes);

// True when the archive has an entry of this name (a folder's with its
// trailing "/").
bool ZipArchiveHolds(const ZipHandle& zip, std::string_view name);

// Writes one file entry whose size is not known ahead (a document's body, a
// slide), in pieces, each compressed into the archive as it comes. An
// entry's bytes are the same as AddZipEntryFromMemory's for the same
// content, however it is cut into pieces.
//
// An entry that is opened and never closed (the writer is destroyed, the
// archive is closed under it) fails the archive (ECANCELED): it could hold
// a cut-off part otherwise.
class ZipEntryWriter {
 public:
  ZipEntryWriter() = default;
  ZipEntryWriter(const ZipEntryWriter&) = delete;
  ZipEntryWriter& operator=(const ZipEntryWriter&) = delete;
  ~ZipEntryWriter();

  // Opens entry `name` (see AddZipEntry) in `zip`, which must outlive the
  // writer or be closed first. 0, else EBUSY (an entry is open in the
  // archive already, this writer's included), EEXIST, EINVAL (an empty
  // name or one starting with "/"), EBADF (a closed archive), the error
  // the archive failed with earlier, or the error writing the entry's
  // header met (which fails the archive).
  int Open(ZipHandle& zip, std::string_view name);
  bool IsOpen() const { return zip_ != nullptr; }

  // Appends the bytes. False once the entry has failed (a full disk), or
  // when it is not open; then nothing more is taken.
  bool Write(std::string_view bytes);
  // Appends what `make` writes until it writes nothing, made straight where
  // the bytes wait for the compressor (StreamedDeflater::FeedMade). False
  // as Write.
  bool WriteMade(const StreamedDeflater::Maker& make);

  // Write in the shape WriteWholeFileFrom's producers use, valid while
  // this writer lives.
  ByteSink Sink() {
    return [this](std::string_view bytes) { return Write(bytes); };
  }

  // Ends the entry. False when it was never opened, or any write or the
  // entry's end failed; error() then tells why. The writer can then open
  // another entry.
  bool Close();

  // The errno value of the last failure, 0 when none.
  int error() const { return error_; }

 private:
  friend int CloseZipArchive(ZipHandle& zip);
  void Abandon();

  ZipHandle::State* zip_ = nullptr;
  int error_ = 0;
};

// WriteWholeFileFrom's shape for an archive entry: `produce` hands the
// entry's bytes to the sink in order. 0 when all went in, ECANCELED when
// `produce` returned false (the archive then fails), else as
// ZipEntryWriter::Open and Close.
int WriteZipEntryFrom(ZipHandle& zip, std::string_view name,
                      const std::function<bool(const ByteSink& sink)>& produce);

// Writes the central directory and closes the file. A handle that is closed
// already gives EBADF. An entry still open is abandoned (ECANCELED; see
// ZipEntryWriter).
int CloseZipArchive(ZipHandle& zip);

}  // namespace platform
