#include "platform/zip_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/streamed_deflate.h"

namespace platform {

// The archive's file is written through our own file functions on a plain
// descriptor, so that every failed write (a full disk) is seen at once with
// its errno, and so that the file is created exclusively, without following
// a symbolic link planted under its name.
//
// The library writes an entry's header and its end field by field, a few
// bytes a write: those writes are gathered in a buffer that goes to the file
// before every seek, read and close, and whenever it would overflow, so that
// a package of many small entries (a presentation's slides) does not make a
// system call per field. A full disk is then met at the buffer's write, and
// fails the archive just the same: the archive's end always writes it out.
//
// A failed write fails the archive for good: its error is kept, and every
// write from then on is taken without being made. The library itself is
// never told of a failed write: where it learns of one it can leave memory
// of its own behind (a new entry whose header could not be written keeps
// the header it allocated), so it always finishes its work, and each call
// of ours reports the kept error instead. The caller deletes the file.
struct ZipHandle::State {
  explicit State(ZipCompression levels) : compression(levels) {}

  zipFile zip = nullptr;
  int fd = -1;
  int lastError = 0;  // errno of the first failed file operation
  std::string pending;  // written by the library, not yet in the file
  off_t offset = 0;     // the file's own offset, which pending goes at
  ZipCompression compression;
  StreamedDeflater streamed;  // for the entry being written, one at a time
  std::unordered_set<std::string> names;  // of the entries in the archive
  ZipEntryWriter* openEntry = nullptr;    // the entry a ZipEntryWriter has open
};

namespace {

using State = ZipHandle::State;

// Host "Unix" (3) in the high byte, so that readers take the permission bits
// of the external attributes; ZIP specification 2.0 in the low byte.
constexpr uLong kVersionMadeBy = (3u << 8) | 20u;
constexpr uLong kUtf8NamesFlag = 1u << 11;
constexpr uLong kDosFolderAttribute = 0x10;
constexpr int kDeflateMemLevel = 8;
// The library's writes gathered before they go to the file; the entries'
// data comes in pieces of the library's own 64 KB buffer and goes past it.
constexpr std::size_t kPendingBytes = std::size_t{16} << 10;

voidpf OpenCallback(voidpf opaque, const void* filename, int /*mode*/) {
  auto* state = static_cast<State*>(opaque);
  state->fd = ::open(static_cast<const char*>(filename),
                     O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (state->fd < 0) {
    state->lastError = errno;
    return nullptr;
  }
  return state;
}

// Moves `size` bytes with `transfer(offset)` (a read or write of the rest
// from `offset`), resuming after interruptions. Returns the count moved.
template <typename Transfer>
uLong TransferAll(State& state, uLong size, Transfer transfer) {
  uLong done = 0;
  while (done < size) {
    const ssize_t n = transfer(done);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      state.lastError = errno;
      break;
    }
    done += static_cast<uLong>(n);
  }
  return done;
}

// Writes `size` bytes to the file at its offset; a failure fails the
// archive (ENOSPC when the file took fewer bytes without an error).
void WriteToFile(State& state, const char* bytes, uLong size) {
  if (state.lastError != 0) return;  // the archive failed already
  const uLong written = TransferAll(state, size, [&](uLong offset) {
    return ::write(state.fd, bytes + offset, size - offset);
  });
  state.offset += static_cast<off_t>(written);
  if (written < size && state.lastError == 0) state.lastError = ENOSPC;
}

// Writes the gathered bytes to the file.
void WritePending(State& state) {
  if (state.pending.empty()) return;
  WriteToFile(state, state.pending.data(), state.pending.size());
  state.pending.clear();
}

uLong ReadCallback(voidpf /*opaque*/, voidpf stream, void* buffer, uLong size) {
  auto* state = static_cast<State*>(stream);
  WritePending(*state);
  const uLong read = TransferAll(*state, size, [&](uLong offset) {
    return ::read(state->fd, static_cast<char*>(buffer) + offset, size - offset);
  });
  state->offset += static_cast<off_t>(read);
  return read;
}

uLong WriteCallback(voidpf /*opaque*/, voidpf stream, const void* buffer, uLong size) {
  auto* state = static_cast<State*>(stream);
  if (state->lastError != 0) return size;  // the archive failed already
  const auto* bytes = static_cast<const char*>(buffer);
  if (state->pending.size() + size > kPendingBytes) WritePending(*state);
  if (size >= kPendingBytes) {
    WriteToFile(*state, bytes, size);
  } else {
    if (state->pending.capacity() < kPendingBytes) state->pending.reserve(kPendingBytes);
    state->pending.append(bytes, size);
  }
  return size;
}

// The library asks where it is before and after every entry: the offset
// kept here answers without a system call.
ZPOS64_T TellCallback(voidpf /*opaque*/, voidpf stream) {
  const auto* state = static_cast<const State*>(stream);
  return static_cast<ZPOS64_T>(state->offset) + state->pending.size();
}

long SeekCallback(voidpf /*opaque*/, voidpf stream, ZPOS64_T offset, int origin) {
  auto* state = static_cast<State*>(stream);
  WritePending(*state);
  int whence = SEEK_SET;
  if (origin == ZLIB_FILEFUNC_SEEK_CUR) whence = SEEK_CUR;
  if (origin == ZLIB_FILEFUNC_SEEK_END) whence = SEEK_END;
  const off_t at = ::lseek(state->fd, static_cast<off_t>(offset), whence);
  if (at < 0) {
    state->lastError = errno;
    return -1;
  }
  state->offset = at;
  return 0;
}

int CloseCallback(voidpf /*opaque*/, voidpf stream) {
  auto* state = static_cast<State*>(stream);
  WritePending(*state);
  const int result = ::close(state->fd);
  state->fd = -1;
  if (result != 0) {
    state->lastError = errno;
    return -1;
  }
  return 0;
}

int ErrorCallback(voidpf /*opaque*/, voidpf stream) {
  return static_cast<State*>(stream)->lastError;
}

// The errno value of a library call: the archive's file error when there
// was one (also where the library, never told of it, succeeded), else the
// library's own failure.
int ResultOf(const State& state, int zipResult) {
  if (state.lastError != 0) return state.lastError;
  if (zipResult == ZIP_OK) return 0;
  return zipResult == ZIP_PARAMERROR ? EINVAL : EIO;
}

zip_fileinfo FixedTimeInfo(ZipEntryKind kind) {
  zip_fileinfo info{};
  // 1 January 2000, 00:00:00: a valid DOS date, the same for every entry.
  info.tmz_date.tm_year = 2000;
  info.tmz_date.tm_mon = 0;
  info.tmz_date.tm_mday = 1;
  info.dosDate = 0;
  if (kind == ZipEntryKind::Folder) {
    info.external_fa = (static_cast<uLong>(S_IFDIR | 0755) << 16) | kDosFolderAttribute;
  } else {
    info.external_fa = static_cast<uLong>(S_IFREG | 0644) << 16;
  }
  return info;
}

bool IsAscii(std::string_view text) {
  for (const char c : text) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

// How an entry's data reaches the archive: none (a folder), or compressed
// already (by the archive's deflater).
enum class EntryData { None, Precompressed };

// The library's result: an entry it opened is open even when the
// archive's file failed meanwhile, and must be closed. For data compressed
// already the level only sets the header's informative speed flags.
int OpenEntry(State& state, const std::string& name, ZipEntryKind kind, EntryData data,
              int level) {
  const zip_fileinfo info = FixedTimeInfo(kind);
  const bool none = data == EntryData::None;
  const int opened = zipOpenNewFileInZip4_64(
      state.zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, none ? 0 : Z_DEFLATED,
      none ? 0 : level, /*raw=*/data == EntryData::Precompressed ? 1 : 0, -MAX_WBITS,
      kDeflateMemLevel, Z_DEFAULT_STRATEGY, /*password=*/nullptr, 0, kVersionMadeBy,
      IsAscii(name) ? 0 : kUtf8NamesFlag, /*zip64=*/0);
  if (opened == ZIP_OK) state.names.insert(name);
  return opened;
}

// A file entry is deflated by the archive's own deflater and written as
// compressed data with its size and CRC-32 at the end.
int OpenStreamedEntry(State& state, const std::string& name) {
  const int opened = OpenEntry(state, name, ZipEntryKind::File, EntryData::Precompressed,
                               state.compression.level);
  if (opened != ZIP_OK) return opened;
  if (const int started = state.streamed.Start(state.compression.level); started != 0) {
    zipCloseFileInZip(state.zip);
    if (state.lastError == 0) state.lastError = started;
    return ZIP_INTERNALERROR;
  }
  return ZIP_OK;
}

// Whether a new entry of this name may be added now: 0, or why not.
int CheckNewEntry(const State* state, const std::string& name) {
  if (state == nullptr || state->zip == nullptr) return EBADF;
  if (state->openEntry != nullptr) return EBUSY;
  if (name.empty() || name.front() == '/') return EINVAL;
  if (state->lastError != 0) return state->lastError;
  if (state->names.contains(name)) return EEXIST;
  return 0;
}

// Writes `size` bytes into the open entry, in pieces the library's counts
// can hold.
int WriteToEntry(State& state, const void* bytes, std::size_t size) {
  constexpr std::size_t kLargestWrite = 1u << 30;
  const auto* at = static_cast<const char*>(bytes);
  while (size > 0) {
    const std::size_t piece = std::min(size, kLargestWrite);
    const int written = ResultOf(state, zipWriteInFileInZip(state.zip, at,
                                                            static_cast<unsigned>(piece)));
    if (written != 0) return written;
    at += piece;
    size -= piece;
  }
  return 0;
}

// Where the streamed deflater's output goes: the open entry.
StreamedDeflater::Output EntryOutput(State& state) {
  return [&state](const unsigned char* compressed, std::size_t size) {
    return WriteToEntry(state, compressed, size);
  };
}

// Deflates `bytes` into the open streamed entry.
int WriteStreamed(State& state, std::string_view bytes) {
  return state.streamed.Feed(bytes, EntryOutput(state));
}

int WriteStreamedMade(State& state, const StreamedDeflater::Maker& make) {
  return state.streamed.FeedMade(make, EntryOutput(state));
}

// Ends the open streamed entry's data and closes the entry with its size
// and CRC-32.
int CloseStreamed(State& state) {
  const int finished = state.streamed.Finish(EntryOutput(state));
  const int closed = ResultOf(state, zipCloseFileInZipRaw64(state.zip, state.streamed.uncompressedSize(),
                                                            state.streamed.crc32()));
  return finished != 0 ? finished : closed;
}

// Copies the open file `fd`'s bytes into the open streamed entry.
int StreamEntryData(State& state, int fd) {
  std::vector<char> buffer(64 * 1024);
  while (true) {
    const ssize_t n = ::read(fd, buffer.data(), buffer.size());
    if (n == 0) return 0;
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (const int written = WriteStreamed(state, std::string_view(buffer.data(), static_cast<std::size_t>(n)));
        written != 0) {
      return written;
    }
  }
}

// Ends the open streamed entry that failed with `error`: the library's
// entry is closed so that the archive can still be closed and its memory
// freed, and the archive fails, since the entry may hold part of its data.
int FailStreamed(State& state, int error) {
  state.streamed.Drop();
  zipCloseFileInZip(state.zip);
  if (state.lastError == 0) state.lastError = error;
  return error;
}

// Opens a streamed entry, has `writeData` write its data, and closes it.
template <typename WriteData>
int AddStreamed(State& state, const std::string& name, WriteData writeData) {
  const int opened = OpenStreamedEntry(state, name);
  if (opened != ZIP_OK) return ResultOf(state, opened);
  if (const int result = writeData(); result != 0) return FailStreamed(state, result);
  return CloseStreamed(state);
}

int AddBytes(State& state, const std::string& name, std::string_view bytes) {
  return AddStreamed(state, name, [&] { return WriteStreamed(state, bytes); });
}

int AddFile(State& state, const std::string& name, const std::filesystem::path& source) {
  const int fd = ::open(source.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return errno;
  // What cannot be read as a file is refused before its entry begins; a
  // read that fails later fails the archive with the cut-off entry.
  struct stat status {};
  int result = 0;
  if (::fstat(fd, &status) != 0) {
    result = errno;
  } else if (S_ISDIR(status.st_mode)) {
    result = EISDIR;
  } else if (!S_ISREG(status.st_mode)) {
    result = EINVAL;
  } else {
    result = AddStreamed(state, name, [&] { return StreamEntryData(state, fd); });
  }
  ::close(fd);
  return result;
}

}  // namespace

ZipHandle::ZipHandle(std::unique_ptr<State> state) : state_(std::move(state)) {}
ZipHandle::ZipHandle(ZipHandle&& other) noexcept = default;

ZipHandle& ZipHandle::operator=(ZipHandle&& other) noexcept {
  if (this != &other) {
    CloseZipArchive(*this);
    state_ = std::move(other.state_);
  }
  return *this;
}

ZipHandle::~ZipHandle() { CloseZipArchive(*this); }

std::optional<ZipHandle> OpenZipArchive(const std::filesystem::path& output,
                                        ZipCompression compression) {
  if (compression.level < StreamedDeflater::kFastestLevel ||
      compression.level > StreamedDeflater::kSmallestLevel) {
    return std::nullopt;
  }
  auto state = std::make_unique<State>(compression);
  zlib_filefunc64_def functions{};
  functions.zopen64_file = OpenCallback;
  functions.zread_file = ReadCallback;
  functions.zwrite_file = WriteCallback;
  functions.ztell64_file = TellCallback;
  functions.zseek64_file = SeekCallback;
  functions.zclose_file = CloseCallback;
  functions.zerror_file = ErrorCallback;
  functions.opaque = state.get();
  state->zip = zipOpen2_64(output.c_str(), APPEND_STATUS_CREATE, nullptr, &functions);
  if (state->zip == nullptr) {
    // The file may have been made before the library gave up on it.
    if (state->fd >= 0) {
      ::close(state->fd);
      ::unlink(output.c_str());
    }
    return std::nullopt;
  }
  return ZipHandle(std::move(state));
}

int AddZipEntry(ZipHandle& zip, std::string_view name, const std::filesystem::path& source,
                ZipEntryKind kind) {
  State* state = zip.state_.get();
  std::string entryName(name);
  if (kind == ZipEntryKind::Folder && !entryName.empty() && entryName.back() != '/') {
    entryName += '/';
  }
  if (const int refused = CheckNewEntry(state, entryName); refused != 0) return refused;
  if (kind == ZipEntryKind::File) return AddFile(*state, entryName, source);
  const int opened = OpenEntry(*state, entryName, kind, EntryData::None, 0);
  if (opened != ZIP_OK) return ResultOf(*state, opened);
  return ResultOf(*state, zipCloseFileInZip(state->zip));
}

int AddZipEntryFromMemory(ZipHandle& zip, std::string_view name, std::string_view bytes) {
  State* state = zip.state_.get();
  const std::string entryName(name);
  if (const int refused = CheckNewEntry(state, entryName); refused != 0) return refused;
  return AddBytes(*state, entryName, bytes);
}

bool ZipArchiveHolds(const ZipHandle& zip, std::string_view name) {
  const State* state = zip.state_.get();
  return state != nullptr && state->names.contains(std::string(name));
}

ZipEntryWriter::~ZipEntryWriter() { Abandon(); }

int ZipEntryWriter::Open(ZipHandle& zip, std::string_view name) {
  State* state = zip.state_.get();
  const std::string entryName(name);
  if (zip_ != nullptr) return EBUSY;
  if (const int refused = CheckNewEntry(state, entryName); refused != 0) return error_ = refused;
  if (const int opened = OpenStreamedEntry(*state, entryName); opened != ZIP_OK) {
    error_ = ResultOf(*state, opened);
    if (state->lastError == 0) state->lastError = error_;
    return error_;
  }
  state->openEntry = this;
  zip_ = state;
  error_ = 0;
  return 0;
}

bool ZipEntryWriter::Write(std::string_view bytes) {
  if (zip_ == nullptr || error_ != 0) return false;
  error_ = WriteStreamed(*zip_, bytes);
  return error_ == 0;
}

bool ZipEntryWriter::WriteMade(const StreamedDeflater::Maker& make) {
  if (zip_ == nullptr || error_ != 0) return false;
  error_ = WriteStreamedMade(*zip_, make);
  return error_ == 0;
}

bool ZipEntryWriter::Close() {
  if (zip_ == nullptr) {
    if (error_ == 0) error_ = EBADF;
    return false;
  }
  State& state = *zip_;
  const int result = error_ == 0 ? CloseStreamed(state) : FailStreamed(state, error_);
  state.openEntry = nullptr;
  zip_ = nullptr;
  // A failed entry fails the archive: it may hold part of the entry.
  if (result != 0 && state.lastError == 0) state.lastError = result;
  error_ = result;
  return result == 0;
}

void ZipEntryWriter::Abandon() {
  if (zip_ == nullptr) return;
  FailStreamed(*zip_, ECANCELED);
  zip_->openEntry = nullptr;
  zip_ = nullptr;
  error_ = ECANCELED;
}

int WriteZipEntryFrom(ZipHandle& zip, std::string_view name,
                      const std::function<bool(const ByteSink& sink)>& produce) {
  ZipEntryWriter entry;
  if (const int opened = entry.Open(zip, name); opened != 0) return opened;
  const ByteSink sink = entry.Sink();
  if (!produce(sink)) {
    if (entry.error() != 0) {
      entry.Close();
      return entry.error();
    }
    return ECANCELED;  // the writer's destruction abandons the entry
  }
  return entry.Close() ? 0 : entry.error();
}

int CloseZipArchive(ZipHandle& zip) {
  State* state = zip.state_.get();
  if (state == nullptr || state->zip == nullptr) return EBADF;
  if (state->openEntry != nullptr) state->openEntry->Abandon();
  const int result = ResultOf(*state, zipClose(state->zip, nullptr));
  state->zip = nullptr;
  if (state->fd >= 0) {  // the library failed before closing the file
    ::close(state->fd);
    state->fd = -1;
  }
  return result;
}

}  // namespace platform
