#pragma once
// The one place where a conversion's output comes into being. The writer
// writes into a staging place of the file's own; only a file that ended as
// done is moved to its output path, and only when nothing of that name
// exists by then. A failed or stopped file leaves nothing behind, and
// nothing the conversion did not make is ever deleted.
//
// The staging place is a hidden private folder beside the output
// (".report.xlsx.XXXXXX"), so that the final move is a rename on the same
// file system; the writer's output is the entry of the output's own name
// inside it (a folder made ready for the folder outputs).
#include <filesystem>
#include <optional>

#include "platform/temp_folder.h"

class OutputStaging {
 public:
  enum class Kind { File, Folder };

  // Nothing when the staging place cannot be made (a missing or read-only
  // output folder).
  static std::optional<OutputStaging> Begin(const std::filesystem::path& outputPath, Kind kind);

  OutputStaging(OutputStaging&&) = default;
  OutputStaging& operator=(OutputStaging&&) = default;
  // Deletes the staging place with whatever is still in it.
  ~OutputStaging() = default;

  // Where the writer puts the output (file, or an existing folder).
  const std::filesystem::path& WriterPath() const { return writerPath_; }
  const std::filesystem::path& OutputPath() const { return outputPath_; }

  // Moves the output to its output path. False, moving nothing, when the
  // writer made no output or something of the output's name exists.
  bool Commit();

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
