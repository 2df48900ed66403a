#pragma once
// Output written under a temporary name beside its target and moved into
// place only on success, so that a failed or stopped conversion never leaves
// a partial file behind and never replaces something that already exists.
#include <filesystem>
#include <optional>

namespace platform {

// Renames `from` to `to` unless something of the name `to` exists, in one
// step where the file system allows it. False, moving nothing, when the
// target exists or the rename fails; `error` (when given) then holds the
// errno value: EEXIST for a name that is taken, ENAMETOOLONG for a name the
// file system cannot hold.
bool MoveNoReplace(const std::filesystem::path& from, const std::filesystem::path& to,
                   int* error = nullptr);

// The prefix of the hidden names the program's pending outputs and staging
// places take beside an output: short, and the same whatever the output's
// name, so that a name the folder can hold never fails for the length of
// its temporary companion. Private folders under it are found by
// RemoveAbandonedPrivateFolders.
inline constexpr const char* kHiddenWorkPrefix = ".sheetmill-";

class PendingOutput {
 public:
  enum class Kind { File, Folder };

  // Reserves a hidden temporary name in the target's folder (an empty file,
  // or an empty folder for Kind::Folder), short whatever the target's name.
  // Nothing when the folder is missing or not writable.
  static std::optional<PendingOutput> Begin(const std::filesystem::path& target, Kind kind);

  PendingOutput(PendingOutput&& other) noexcept;
  PendingOutput& operator=(PendingOutput&& other) noexcept;
  PendingOutput(const PendingOutput&) = delete;
  PendingOutput& operator=(const PendingOutput&) = delete;
  // Deletes the temporary output unless it was committed.
  ~PendingOutput();

  // Where the writer puts its output.
  const std::filesystem::path& temp_path() const { return temp_; }
  const std::filesystem::path& target() const { return target_; }

  // Moves the output to its target. Fails, leaving the output in its
  // temporary place, when something of the target's name already exists.
  bool Commit();

 private:
  PendingOutput(std::filesystem::path target, std::filesystem::path temp, Kind kind)
      : target_(std::move(target)), temp_(std::move(temp)), kind_(kind) {}
  void Discard();

  std::filesystem::path target_;
  std::filesystem::path temp_;
  Kind kind_ = Kind::File;
  bool committed_ = false;
};

}  // namespace platform
