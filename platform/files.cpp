#include "platform/files.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

bool WriteWithFlags(const std::filesystem::path& path, std::string_view bytes, int flags,
                    bool removeOnFailure) {
  const int fd = ::open(path.c_str(), flags | O_WRONLY | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  struct stat st;
  const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  const bool written = WriteAll(fd, bytes);
  const bool closed = ::close(fd) == 0;
  if (written && closed) return true;
  // Only an ordinary file of our own making is removed, never a device.
  if (removeOnFailure && regular) ::unlink(path.c_str());
  return false;
}

}  // namespace

bool WriteWholeFile(const std::filesystem::path& path, std::string_view bytes) {
  return WriteWithFlags(path, bytes, O_CREAT | O_TRUNC, true);
}

bool AppendToFile(const std::filesystem::path& path, std::string_view bytes) {
  return WriteWithFlags(path, bytes, O_CREAT | O_APPEND, false);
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
