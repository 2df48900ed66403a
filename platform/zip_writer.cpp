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
#include "platform/whole_file_deflate.h"

namespace platform {

// The archive's file is written through our own file functions on a plain
// descriptor, so that every failed write (a full disk) is seen at once with
// its errno, and so that the file is created exclusively, without following
// a symbolic link planted under its name.
//
// A failed write fails the archive for good: its error is kept, and every
// write from then on is taken without being made. The library itself is
// never told of a failed write: where it learns of one it can leave memory
// of its own behind (a new entry whose header could not be written keeps
// the header it allocated), so it always finishes its work, and each call
// of ours reports the kept error instead. The caller deletes the file.
struct ZipHandle::State {
  explicit State(ZipCompression levels) : compression(levels), wholeFiles(levels.wholeLevel) {}

  zipFile zip = nullptr;
  int fd = -1;
  int lastError = 0;  // errno of the first failed file operation
  ZipCompression compression;
  WholeFileDeflater wholeFiles;  // for every entry read whole
  StreamedDeflater streamed;     // for the entry being streamed
  std::unordered_set<std::string> names;  // of the entries in the archive
  // The entry a ZipEntryWriter has open, its name, and its bytes while
  // they are gathered (kept from entry to entry for their room).
  ZipEntryWriter* openEntry = nullptr;
  std::string openName;
  std::string gathered;
};

namespace {

using State = ZipHandle::State;

// Host "Unix" (3) in the high byte, so that readers take the permission bits
// of the external attributes; ZIP specification 2.0 in the low byte.
constexpr uLong kVersionMadeBy = (3u << 8) | 20u;
constexpr uLong kUtf8NamesFlag = 1u << 11;
constexpr uLong kDosFolderAttribute = 0x10;
constexpr int kDeflateMemLevel = 8;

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

uLong ReadCallback(voidpf /*opaque*/, voidpf stream, void* buffer, uLong size) {
  auto* state = static_cast<State*>(stream);
  return TransferAll(*state, size, [&](uLong offset) {
    return ::read(state->fd, static_cast<char*>(buffer) + offset, size - offset);
  });
}

uLong WriteCallback(voidpf /*opaque*/, voidpf stream, const void* buffer, uLong size) {
  auto* state = static_cast<State*>(stream);
  if (state->lastError != 0) return size;  // the archive failed already
  const uLong written = TransferAll(*state, size, [&](uLong offset) {
    return ::write(state->fd, static_cast<const char*>(buffer) + offset, size - offset);
  });
  if (written < size && state->lastError == 0) state->lastError = ENOSPC;
  return size;
}

ZPOS64_T TellCallback(voidpf /*opaque*/, voidpf stream) {
  auto* state = static_cast<State*>(stream);
  const off_t at = ::lseek(state->fd, 0, SEEK_CUR);
  if (at < 0) {
    state->lastError = errno;
    return static_cast<ZPOS64_T>(-1);
  }
  return static_cast<ZPOS64_T>(at);
}

long SeekCallback(voidpf /*opaque*/, voidpf stream, ZPOS64_T offset, int origin) {
  auto* state = static_cast<State*>(stream);
  int whence = SEEK_SET;
  if (origin == ZLIB_FILEFUNC_SEEK_CUR) whence = SEEK_CUR;
  if (origin == ZLIB_FILEFUNC_SEEK_END) whence = SEEK_END;
  if (::lseek(state->fd, static_cast<off_t>(offset), whence) < 0) {
    state->lastError = errno;
    return -1;
  }
  return 0;
}

int CloseCallback(voidpf /*opaque*/, voidpf stream) {
  auto* state = static_cast<State*>(stream);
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
// already (by the whole-entry deflater or our streamed one).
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

// A streamed entry is deflated by our own stream, which can be tuned, and
// written as compressed data with its size and CRC-32 at the end.
int OpenStreamedEntry(State& state, const std::string& name) {
  const int opened = OpenEntry(state, name, ZipEntryKind::File, EntryData::Precompressed,
                               state.compression.streamedLevel);
  if (opened != ZIP_OK) return opened;
  if (const int started = state.streamed.Start(state.compression.streamedLevel); started != 0) {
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

// Opens a streamed entry, has `writeData` write its data, and closes it.
template <typename WriteData>
int AddStreamed(State& state, const std::string& name, WriteData writeData) {
  const int opened = OpenStreamedEntry(state, name);
  if (opened != ZIP_OK) return ResultOf(state, opened);
  const int result = writeData();
  if (result != 0) {
    state.streamed.Drop();
    zipCloseFileInZip(state.zip);
    return result;
  }
  return CloseStreamed(state);
}

// Writes the entry of what the whole-entry deflater compressed last, with
// the size and CRC-32 of its input.
int AddPrecompressed(State& state, const std::string& name) {
  const int opened = OpenEntry(state, name, ZipEntryKind::File, EntryData::Precompressed,
                               std::min(state.compression.wholeLevel, Z_BEST_COMPRESSION));
  if (opened != ZIP_OK) return ResultOf(state, opened);
  const auto compressed = state.wholeFiles.compressed();
  const int result = WriteToEntry(state, compressed.data(), compressed.size());
  const int closed = ResultOf(state, zipCloseFileInZipRaw64(state.zip,
                                                            state.wholeFiles.uncompressedSize(),
                                                            state.wholeFiles.crc32()));
  return result != 0 ? result : closed;
}

// Compresses the whole file first, then writes the entry with its size and
// CRC-32 as they were read. A failed read adds no entry.
int AddWholeFile(State& state, const std::string& name, int fd, std::size_t size) {
  if (const int deflated = state.wholeFiles.Deflate(fd, size); deflated != 0) return deflated;
  return AddPrecompressed(state, name);
}

int AddBytes(State& state, const std::string& name, std::string_view bytes) {
  if (bytes.size() <= kZipWholeEntryLimit) {
    if (const int deflated = state.wholeFiles.DeflateBytes(bytes); deflated != 0) return deflated;
    return AddPrecompressed(state, name);
  }
  return AddStreamed(state, name, [&] { return WriteStreamed(state, bytes); });
}

int AddFile(State& state, const std::string& name, const std::filesystem::path& source) {
  const int fd = ::open(source.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return errno;
  struct stat status {};
  int result = 0;
  if (::fstat(fd, &status) != 0) {
    result = errno;
  } else if (static_cast<std::uintmax_t>(status.st_size) <= kZipWholeEntryLimit) {
    result = AddWholeFile(state, name, fd, static_cast<std::size_t>(status.st_size));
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
  std::string entryName(name);
  if (zip_ != nullptr) return EBUSY;
  if (const int refused = CheckNewEntry(state, entryName); refused != 0) return error_ = refused;
  // Taken now, so that no other entry of the name can be added meanwhile.
  state->names.insert(entryName);
  state->openEntry = this;
  state->openName = std::move(entryName);
  state->gathered.clear();
  zip_ = state;
  streaming_ = false;
  error_ = 0;
  return 0;
}

bool ZipEntryWriter::Write(std::string_view bytes) {
  if (zip_ == nullptr || error_ != 0) return false;
  State& state = *zip_;
  if (!streaming_ && state.gathered.size() + bytes.size() <= kZipWholeEntryLimit) {
    state.gathered += bytes;
    return true;
  }
  if (!streaming_) {
    // Past the limit: the stream starts with what is gathered, whose room
    // is given back, since the entry needs none from now on.
    const int opened = OpenStreamedEntry(state, state.openName);
    if (opened != ZIP_OK) {
      error_ = ResultOf(state, opened);
      return false;
    }
    streaming_ = true;
    error_ = WriteStreamed(state, state.gathered);
    std::string().swap(state.gathered);
  }
  if (error_ == 0) error_ = WriteStreamed(state, bytes);
  return error_ == 0;
}

bool ZipEntryWriter::Close() {
  if (zip_ == nullptr) {
    if (error_ == 0) error_ = EBADF;
    return false;
  }
  State& state = *zip_;
  int result = error_;
  if (streaming_) {
    if (result == 0) {
      result = CloseStreamed(state);
    } else {
      state.streamed.Drop();
      zipCloseFileInZip(state.zip);
    }
  } else if (result == 0) {
    // Nothing of the entry is in the archive yet: it is added whole (a
    // failure adds nothing).
    state.names.erase(state.openName);
    result = AddBytes(state, state.openName, state.gathered);
    state.gathered.clear();
  }
  state.openEntry = nullptr;
  zip_ = nullptr;
  streaming_ = false;
  // A failed entry fails the archive: it may hold part of the entry.
  if (result != 0 && state.lastError == 0) state.lastError = result;
  error_ = result;
  return result == 0;
}

void ZipEntryWriter::Abandon() {
  if (zip_ == nullptr) return;
  State& state = *zip_;
  if (state.lastError == 0) state.lastError = ECANCELED;
  // The library's entry is closed, so that the archive (failed already)
  // can still be closed and its memory freed.
  if (streaming_) {
    state.streamed.Drop();
    zipCloseFileInZip(state.zip);
  }
  state.gathered.clear();
  state.openEntry = nullptr;
  zip_ = nullptr;
  streaming_ = false;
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
