#include "jobs/output_staging.h"

#include "platform/files.h"
#include "platform/pending_output.h"

std::optional<OutputStaging> OutputStaging::Begin(const std::filesystem::path& outputPath,
                                                  Kind kind) {
  const std::filesystem::path name = outputPath.filename();
  if (name.empty()) return std::nullopt;
  const std::filesystem::path parent =
      outputPath.has_parent_path() ? outputPath.parent_path() : std::filesystem::path(".");
  std::optional<platform::TempFolder> folder =
      platform::TempFolder::Create("." + name.string() + ".", parent);
  if (!folder) return std::nullopt;
  std::filesystem::path writerPath = folder->path() / name;
  if (kind == Kind::Folder && !platform::CreateFolder(writerPath)) return std::nullopt;
  return OutputStaging(std::move(*folder), outputPath, std::move(writerPath));
}

bool OutputStaging::Commit() {
  return platform::PathExists(writerPath_) && platform::MoveNoReplace(writerPath_, outputPath_);
}
