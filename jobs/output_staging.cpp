/*
 * Begin checks the output name against the longest name the folder allows. It then makes a hidden
 * temporary folder beside the output and sets a fixed writer path, "output", inside it, creating
 * that as a folder for folder outputs. Commit tries the caller's names in order, moving the
 * writer's output with a move that never replaces anything, and skips names that are taken. The
 * staging object owns the temporary folder.
 */
#include "jobs/output_staging.h"

#include <cerrno>
#include <cstring>

#include "platform/files.h"
#include "platform/pending_output.h"

namespace {

// Names tried for one output before the folder counts as full of them.
constexpr int kMostNamesTried = 10000;

std::string TooLong(const std::filesystem::path& path) {
  return "the output's name is too long for its folder: " + path.filename().string();
}

}  // namespace

std::optional<OutputStaging> OutputStaging::Begin(const std::filesystem::path& outputPath,
                                                  Kind kind, std::string& failure) {
  const std::filesystem::path name = outputPath.filename();
  // A bare file name has no parent, so the current folder "." stands in.
  const std::filesystem::path parent =
      outputPath.has_parent_path() ? outputPath.parent_path() : std::filesystem::path(".");
  if (name.empty()) {
    failure = "the output has no name: " + outputPath.string();
    return std::nullopt;
  }
  // Compared in native units of the name. A name that is too long is refused here, before any
  // folder is made.
  if (platform::LongestNameIn(parent) < name.native().size()) {
    failure = TooLong(outputPath);
    return std::nullopt;
  }
  std::optional<platform::TempFolder> folder =
      platform::TempFolder::Create(platform::kHiddenWorkPrefix, parent);
  if (!folder) {
    failure = "cannot write into the folder " + parent.string();
    return std::nullopt;
  }
  std::filesystem::path writerPath = folder->path() / "output";
  // Folder outputs get their folder now, since the writer expects it to exist. File outputs are
  // left for the writer to create.
  if (kind == Kind::Folder && !platform::CreateFolder(writerPath)) {
    failure = "cannot write into the folder " + parent.string();
    return std::nullopt;
  }
  return OutputStaging(std::move(*folder), outputPath, std::move(writerPath));
}

std::optional<std::filesystem::path> OutputStaging::Commit(const NameSequence& names,
                                                           std::string& failure) {
  // Nothing at the writer path means the writer produced nothing, and nothing is moved.
  if (!platform::PathExists(writerPath_)) {
    failure = "the writer left no output";
    return std::nullopt;
  }
  for (int number = 0; number < kMostNamesTried; ++number) {
    const std::filesystem::path candidate = names(number);
    // An empty path ends the sequence early, and the "every name is taken" failure below follows.
    if (candidate.empty()) break;
    int error = 0;
    if (platform::MoveNoReplace(writerPath_, candidate, &error)) return candidate;
    // EEXIST or ENOTEMPTY means a file or a non-empty folder holds the name, so the next number is
    // tried. Any other error ends Commit.
    if (error == EEXIST || error == ENOTEMPTY) continue;
    failure = error == ENAMETOOLONG
                  ? TooLong(candidate)
                  : "the output could not be put in place as " + candidate.string() + " (" +
                        std::strerror(error) + ")";
    return std::nullopt;
  }
  // Reached when the names ran out or all 10000 tried were taken.
  failure = "the output could not be put in place as " + outputPath_.string() +
            " (every name for it is taken)";
  return std::nullopt;
}
