#include "platform/files.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <system_error>

namespace platform {
namespace {

bool WriteAll(int fd, std::string_view bytes) {
  const char* p = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  return true;
}

// Writes all the producer's bytes and closes; false when it failed, or a
// write or the close failed.
bool WriteAndClose(int fd, const std::function<bool(const ByteSink&)>& produce, bool sync) {
  bool written = true;
  const ByteSink sink = [fd, &written](std::string_view bytes) {
    written = written && WriteAll(fd, bytes);
    return written;
  };
  bool ok = produce(sink) && written;
  if (ok && sync) ok = ::fsync(fd) == 0;
  const bool closed = ::close(fd) == 0;
  return ok && closed;
}

bool WriteAndClose(int fd, std::string_view bytes, bool sync) {
  return WriteAndClose(fd, [bytes](const ByteSink& sink) { return sink(bytes); }, sync);
}

// Creates a new file of a name of its own in `folder` ("." hidden, with the
// process id, so that a leftover tells whose it was). -1 when none can be
// made.
int CreateUniqueFile(const std::filesystem::path& folder, mode_t mode,
                     std::filesystem::path& made) {
  static std::atomic<unsigned> counter{0};
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string name = ".sheetmill-" + std::to_string(::getpid()) + "-" +
                             std::to_string(counter.fetch_add(1)) + ".part";
    made = folder / name;
    const int fd = ::open(made.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, mode);
    if (fd >= 0) return fd;
    if (errno != EEXIST) return -1;
  }
  return -1;
}

// Writes in place, without truncating first and without removing anything:
// for what is not an ordinary file (a device, a pipe), which cannot be
// replaced by a new file.
bool WriteInPlace(const std::filesystem::path& path,
                  const std::function<bool(const ByteSink&)>& produce) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
  return fd >= 0 && WriteAndClose(fd, produce, false);
}

}  // namespace

bool WriteWholeFile(const std::filesystem::path& path, std::string_view bytes) {
  return WriteWholeFileFrom(path, [bytes](const ByteSink& sink) { return sink(bytes); });
}

bool WriteWholeFileFrom(const std::filesystem::path& path,
                        const std::function<bool(const ByteSink& sink)>& produce) {
  // A symbolic link stays a link: the file it names is the one rewritten.
  struct stat existing;
  std::filesystem::path target = path;
  if (::lstat(path.c_str(), &existing) == 0 && S_ISLNK(existing.st_mode)) {
    std::error_code ec;
    target = std::filesystem::weakly_canonical(path, ec);
    if (ec) return false;
  }
  const bool exists = ::stat(target.c_str(), &existing) == 0;
  if (exists && !S_ISREG(existing.st_mode)) {
    return !S_ISDIR(existing.st_mode) && WriteInPlace(target, produce);
  }
  const std::filesystem::path folder =
      target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
  std::filesystem::path temp;
  const int fd = CreateUniqueFile(folder, 0644, temp);
  if (fd < 0) return false;
  // A replaced file keeps its permissions, and its new bytes reach the disk
  // before its name moves, so that no failure or crash loses the old ones.
  const bool permitted = !exists || ::fchmod(fd, existing.st_mode & 07777) == 0;
  const bool written = WriteAndClose(fd, produce, exists);
  if (permitted && written && ::rename(temp.c_str(), target.c_str()) == 0) return true;
  ::unlink(temp.c_str());
  return false;
}

bool AppendToFile(const std::filesystem::path& path, std::string_view bytes) {
  const int fd = ::open(path.c_str(), O_CREAT | O_APPEND | O_WRONLY | O_CLOEXEC, 0644);
  return fd >= 0 && WriteAndClose(fd, bytes, false);
}

bool ReadWholeFile(const std::filesystem::path& path, std::string& bytes) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  bytes.clear();
  char buffer[65536];
  bool ok = true;
  while (true) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      ok = false;
      break;
    }
    bytes.append(buffer, static_cast<size_t>(n));
  }
  ::close(fd);
  return ok;
}

bool PathExists(const std::filesystem::path& path) {
  if (path.empty()) return false;
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0;
}

bool IsFolder(const std::filesystem::path& path) {
  struct stat st;
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool CreateFolder(const std::filesystem::path& path) {
  if (::mkdir(path.c_str(), 0755) == 0) return true;
  return errno == EEXIST && IsFolder(path);
}

std::size_t LongestNameIn(const std::filesystem::path& folder) {
  constexpr std::size_t kUsual = 255;
  errno = 0;
  const long longest = ::pathconf(folder.c_str(), _PC_NAME_MAX);
  return longest > 0 ? static_cast<std::size_t>(longest) : kUsual;
}

void DeleteTree(const std::filesystem::path& folder) {
  struct stat st;
  if (::lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return;
  std::error_code ec;
  std::filesystem::directory_iterator it(folder, ec);
  if (ec) return;
  for (; it != std::filesystem::directory_iterator(); it.increment(ec)) {
    const auto& entryPath = it->path();
    struct stat entry;
    if (::lstat(entryPath.c_str(), &entry) != 0) continue;
    if (S_ISDIR(entry.st_mode)) {
      DeleteTree(entryPath);
    } else {
      ::unlink(entryPath.c_str());
    }
    if (ec) break;
  }
  ::rmdir(folder.c_str());
}

bool CopyFileReplacing(const std::filesystem::path& from, const std::filesystem::path& to) {
  std::string bytes;
  return ReadWholeFile(from, bytes) && WriteWholeFile(to, bytes);
}

}  // namespace platform
