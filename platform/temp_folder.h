#pragma once
// Private temporary work: every conversion, render or download gets its own
// folder, made with mkdtemp (mode 0700) under the user's temporary folder
// and deleted with everything in it when the owner lets go of it.
//
// A private folder's name ends with the id of the process that made it
// ("<prefix><pid>-XXXXXX"), so that what a killed process left behind can
// be told from the folders of a process still at work, and removed.
#include <filesystem>
#include <optional>
#include <string_view>

namespace platform {

class TempFolder {
 public:
  // Makes a new private folder named "<prefix><pid>-XXXXXX" under the
  // temporary folder (or under `parent` when given). Nothing when it cannot
  // be made.
  static std::optional<TempFolder> Create(std::string_view prefix,
                                          const std::filesystem::path& parent = {});

  TempFolder(TempFolder&& other) noexcept;
  TempFolder& operator=(TempFolder&& other) noexcept;
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  ~TempFolder();

  const std::filesystem::path& path() const { return path_; }

  // Gives up ownership: the folder stays when this object goes.
  std::filesystem::path Detach();

 private:
  explicit TempFolder(std::filesystem::path path) : path_(std::move(path)) {}
  void Release();

  std::filesystem::path path_;
};

// Deletes the private folders in `folder` whose process no longer exists:
// the folders named as TempFolder::Create names them under a prefix that
// starts with "sheetmill-" (the program's temporary folders) or with "."
// (the hidden staging places beside outputs), that are still private
// (mode 0700) and belong to this user. Anything else is left alone.
void RemoveAbandonedPrivateFolders(const std::filesystem::path& folder);

// Makes a new empty file "<prefix>XXXXXX<suffix>" in `folder` with mkstemps
// (mode 0600) and returns its path; nothing when it cannot be made.
std::optional<std::filesystem::path> MakeTempFile(const std::filesystem::path& folder,
                                                  std::string_view prefix,
                                                  std::string_view suffix);

// Makes sure `folder` is a private folder of this user: made (with its
// missing parents) with mode 0700 when absent; an existing one is accepted
// only when it is a real folder (not a symbolic link) owned by this user,
// and is given mode 0700. False when it cannot be made or is not ours.
bool EnsurePrivateFolder(const std::filesystem::path& folder);

}  // namespace platform
