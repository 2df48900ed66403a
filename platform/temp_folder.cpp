#include "platform/temp_folder.h"

#include <stdlib.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/folders.h"

namespace platform {

std::optional<TempFolder> TempFolder::Create(std::string_view prefix,
                                             const std::filesystem::path& parent) {
  const std::filesystem::path base = parent.empty() ? TempRootFolder() : parent;
  std::string pattern = (base / (std::string(prefix) + "XXXXXX")).string();
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  if (::mkdtemp(buffer.data()) == nullptr) return std::nullopt;
  return TempFolder(std::filesystem::path(buffer.data()));
}

TempFolder::TempFolder(TempFolder&& other) noexcept : path_(std::move(other.path_)) {
  other.path_.clear();
}

TempFolder& TempFolder::operator=(TempFolder&& other) noexcept {
  if (this != &other) {
    Release();
    path_ = std::move(other.path_);
    other.path_.clear();
  }
  return *this;
}

TempFolder::~TempFolder() { Release(); }

std::filesystem::path TempFolder::Detach() {
  std::filesystem::path kept = std::move(path_);
  path_.clear();
  return kept;
}

void TempFolder::Release() {
  if (!path_.empty()) DeleteTree(path_);
  path_.clear();
}

std::optional<std::filesystem::path> MakeTempFile(const std::filesystem::path& folder,
                                                  std::string_view prefix,
                                                  std::string_view suffix) {
  std::string pattern = (folder / (std::string(prefix) + "XXXXXX" + std::string(suffix))).string();
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  const int fd = ::mkstemps(buffer.data(), static_cast<int>(suffix.size()));
  if (fd < 0) return std::nullopt;
  ::close(fd);
  return std::filesystem::path(buffer.data());
}

}  // namespace platform
