/*
 * Makes and cleans up private temporary folders and files. A TempFolder owns one mkdtemp folder
 * and deletes its whole tree when destroyed or reassigned, unless Detach hands the path out first.
 * The creator's process id is built into each folder name, so RemoveAbandonedPrivateFolders can
 * read it back and delete only folders whose process is gone.
 */
#include "platform/temp_folder.h"

#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>
#include <vector>

#include "platform/files.h"
#include "platform/folders.h"

namespace platform {

std::optional<TempFolder> TempFolder::Create(std::string_view prefix,
                                             const std::filesystem::path& parent) {
  const std::filesystem::path base = parent.empty() ? TempRootFolder() : parent;
  const std::string owner = std::to_string(::getpid()) + "-";
  // For example, prefix "sheetmill-conv-" in process 4242 gives ".../sheetmill-conv-4242-XXXXXX".
  std::string pattern = (base / (std::string(prefix) + owner + "XXXXXX")).string();
  // mkdtemp rewrites the X's in place, so it needs a writable, NUL-terminated copy.
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  if (::mkdtemp(buffer.data()) == nullptr) return std::nullopt;
  return TempFolder(std::filesystem::path(buffer.data()));
}

TempFolder::TempFolder(TempFolder&& other) noexcept : path_(std::move(other.path_)) {
  // An empty path makes the moved-from object's destructor delete nothing.
  other.path_.clear();
}

TempFolder& TempFolder::operator=(TempFolder&& other) noexcept {
  if (this != &other) {
    // The folder this object owned so far is deleted before it takes the other's.
    Release();
    path_ = std::move(other.path_);
    other.path_.clear();
  }
  return *this;
}

TempFolder::~TempFolder() { Release(); }

std::filesystem::path TempFolder::Detach() {
  std::filesystem::path kept = std::move(path_);
  // A moved-from path is left in an unspecified state, so it is cleared before the destructor's
  // Release sees it.
  path_.clear();
  return kept;
}

void TempFolder::Release() {
  if (!path_.empty()) DeleteTree(path_);
  path_.clear();
}

namespace {

bool IsMkdtempCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// The id of the process that made the private folder of this name, or 0 for
// a name that is not one of a private folder.
pid_t OwnerOfPrivateFolderName(std::string_view name) {
  constexpr std::string_view kProgramPrefix = "sheetmill-";
  constexpr size_t kRandomLength = 6;
  // Traced on "sheetmill-conv-4242-a1B2c3": the last 6 characters are alphanumeric, name[19] is
  // '-', the digits run back to index 15, name[14] is '-', and the result is 4242.
  if (name.rfind(kProgramPrefix, 0) != 0 && name.rfind('.', 0) != 0) return 0;
  // The shortest accepted name is 9 characters: one separator, one digit, '-', then the 6 random
  // characters.
  if (name.size() < kRandomLength + 3) return 0;
  size_t end = name.size() - kRandomLength;
  for (size_t i = end; i < name.size(); ++i) {
    if (!IsMkdtempCharacter(name[i])) return 0;
  }
  if (name[--end] != '-') return 0;
  size_t begin = end;
  while (begin > 0 && name[begin - 1] >= '0' && name[begin - 1] <= '9') --begin;
  // At most 9 digits, so the sum below cannot overflow a 32-bit pid_t.
  if (begin == end || end - begin > 9 || begin == 0) return 0;
  if (name[begin - 1] != '-' && name[begin - 1] != '.') return 0;
  pid_t pid = 0;
  for (size_t i = begin; i < end; ++i) pid = pid * 10 + (name[i] - '0');
  return pid;
}

// Signal 0 only tests whether the process exists; EPERM means it exists under another user, so it
// does not count as gone.
bool ProcessIsGone(pid_t pid) { return ::kill(pid, 0) != 0 && errno == ESRCH; }

}  // namespace

void RemoveAbandonedPrivateFolders(const std::filesystem::path& folder) {
  std::error_code ec;
  // With an error_code, an unreadable folder ends the loop instead of throwing.
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
       it.increment(ec)) {
    const pid_t owner = OwnerOfPrivateFolderName(it->path().filename().string());
    if (owner <= 0 || owner == ::getpid()) continue;
    struct stat st;
    // lstat rather than stat, so a symbolic link is never followed into a tree to delete.
    if (::lstat(it->path().c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) continue;
    if (st.st_uid != ::geteuid() || (st.st_mode & 07777) != 0700) continue;
    if (ProcessIsGone(owner)) DeleteTree(it->path());
  }
}

std::optional<std::filesystem::path> MakeTempFile(const std::filesystem::path& folder,
                                                  std::string_view prefix,
                                                  std::string_view suffix) {
  std::string pattern = (folder / (std::string(prefix) + "XXXXXX" + std::string(suffix))).string();
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  // The suffix length tells mkstemps to replace the six X's that come before the suffix.
  const int fd = ::mkstemps(buffer.data(), static_cast<int>(suffix.size()));
  if (fd < 0) return std::nullopt;
  ::close(fd);
  return std::filesystem::path(buffer.data());
}

bool EnsurePrivateFolder(const std::filesystem::path& folder) {
  if (folder.empty()) return false;
  std::error_code ec;
  if (folder.has_parent_path() && folder.parent_path() != folder) {
    // Errors are ignored here; the mkdir below reports whether the folder could be made.
    std::filesystem::create_directories(folder.parent_path(), ec);
  }
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return false;
  struct stat st;
  // The folder is accepted only as a real folder, never a symbolic link, owned by the effective
  // user; a wrong mode is then corrected.
  if (::lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
  if (st.st_uid != ::geteuid()) return false;
  if ((st.st_mode & 07777) != 0700 && ::chmod(folder.c_str(), 0700) != 0) return false;
  return true;
}

}  // namespace platform
