#pragma once
// The one place where a conversion's output comes into being. The writer
// writes into a staging place of the file's own; only a file that ended as
// done is moved to its output path, and never over anything that exists by
// then: the move takes the first free name of the output's names at the
// moment it is made. A failed or stopped file leaves nothing behind, and
// nothing the conversion did not make is ever deleted.
//
// The staging place is a hidden private folder beside the output, so that
// the final move is a rename on the same file system. Its name and the
// name of the writer's output inside it are short and do not depend on the
// output's name, so that any output name the folder can hold can be
// written.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "platform/temp_folder.h"

class OutputStaging {
 public:
  enum class Kind { File, Folder };

  // Nothing, with the reason in `failure`, when the staging place cannot
  // be made (a missing or read-only output folder) or the output's name is
  // longer than the folder's file system allows.
  static std::optional<OutputStaging> Begin(const std::filesystem::path& outputPath, Kind kind,
                                            std::string& failure);

  OutputStaging(OutputStaging&&) = default;
  OutputStaging& operator=(OutputStaging&&) = default;
  // Deletes the staging place with whatever is still in it.
  ~OutputStaging() = default;

  // Where the writer puts the output (file, or an existing folder).
  const std::filesystem::path& WriterPath() const { return writerPath_; }
  const std::filesystem::path& OutputPath() const { return outputPath_; }

  // The output's names in the order they are tried: number 0 is the output
  // path, then each next one; an empty path ends them.
  using NameSequence = std::function<std::filesystem::path(int number)>;

  // Moves the output to the first name of `names` that is free when the
  // move is made, each tried in one step that never replaces anything, and
  // returns where it went. Nothing, moving nothing, with the reason in
  // `failure`, when the writer made no output, no name is free, a name is
  // too long for the file system, or the move fails.
  std::optional<std::filesystem::path> Commit(const NameSequence& names, std::string& failure);

 private:
  OutputStaging(platform::TempFolder folder, std::filesystem::path outputPath,
                std::filesystem::path writerPath)
      : folder_(std::move(folder)),
        outputPath_(std::move(outputPath)),
        writerPath_(std::move(writerPath)) {}

  platform::TempFolder folder_;
  std::filesystem::path outputPath_;
  std::filesystem::path writerPath_;
};
