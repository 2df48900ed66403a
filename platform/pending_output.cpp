/*
 * Stages an output under a hidden name in its target's folder and moves it into place without
 * replacing anything. Begin reserves the temporary and sets its permissions, and the writer fills
 * temp_path(). Commit moves it with MoveNoReplace; otherwise Discard, run by the destructor and by
 * move assignment, deletes it. A moved-from object has an empty temp_, so Discard does nothing for
 * it.
 */
#include "platform/pending_output.h"

#include <cerrno>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "platform/files.h"
#include "platform/temp_folder.h"

namespace platform {

// Falls back to link + unlink for files on file systems without
// RENAME_NOREPLACE; a folder is then not moved.
bool MoveNoReplace(const std::filesystem::path& from, const std::filesystem::path& to, int* error) {
  int failure = 0;
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  failure = errno;
  // EINVAL or ENOSYS means the flag or the call is unsupported here; any other error, EEXIST among
  // them, is returned as it is.
  if (failure == EINVAL || failure == ENOSYS) {
    struct stat status;
    if (::lstat(from.c_str(), &status) != 0) {
      failure = errno;
    } else if (S_ISDIR(status.st_mode)) {
      failure = ENOSYS;
    } else if (::link(from.c_str(), to.c_str()) != 0) {
      failure = errno;
    } else {
      ::unlink(from.c_str());
      return true;
    }
  }
  if (error != nullptr) *error = failure;
  return false;
}

std::optional<PendingOutput> PendingOutput::Begin(const std::filesystem::path& target, Kind kind) {
  // A bare file name gets the current folder, keeping the temporary beside the target, on the file
  // system the rename needs.
  const std::filesystem::path folder =
      target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
  const std::string prefix = kHiddenWorkPrefix;
  if (kind == Kind::Folder) {
    auto made = TempFolder::Create(prefix, folder);
    if (!made) return std::nullopt;
    // Ownership of the folder passes to the pending output; once in place it
    // is an ordinary output folder, not a private one.
    std::filesystem::path path = made->Detach();
    ::chmod(path.c_str(), 0755);
    return PendingOutput(target, path, kind);
  }
  auto file = MakeTempFile(folder, prefix, ".part");
  if (!file) return std::nullopt;
  ::chmod(file->c_str(), 0644);
  return PendingOutput(target, *file, kind);
}

PendingOutput::PendingOutput(PendingOutput&& other) noexcept
    : target_(std::move(other.target_)),
      temp_(std::move(other.temp_)),
      kind_(other.kind_),
      committed_(other.committed_) {
  // Clearing the source's path keeps its destructor from deleting the output this object now owns.
  other.temp_.clear();
}

PendingOutput& PendingOutput::operator=(PendingOutput&& other) noexcept {
  if (this != &other) {
    // Any output this object still holds is deleted first, unless it was committed.
    Discard();
    target_ = std::move(other.target_);
    temp_ = std::move(other.temp_);
    kind_ = other.kind_;
    committed_ = other.committed_;
    other.temp_.clear();
  }
  return *this;
}

PendingOutput::~PendingOutput() { Discard(); }

void PendingOutput::Discard() {
  if (temp_.empty() || committed_) return;
  if (kind_ == Kind::Folder) {
    DeleteTree(temp_);
  } else {
    ::unlink(temp_.c_str());
  }
  temp_.clear();
}

bool PendingOutput::Commit() {
  // A repeated Commit reports the earlier success without moving again; with no temporary and no
  // commit it returns false.
  if (committed_ || temp_.empty()) return committed_;
  if (!MoveNoReplace(temp_, target_)) return false;
  committed_ = true;
  return true;
}

}  // namespace platform
