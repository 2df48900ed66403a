#pragma once
// Files and folders: whole-file writers, existence tests and folder-tree
// deletion that never follows symbolic links. Paths are UTF-8.
#include <cstddef>
#include <filesystem>
#include <string_view>

namespace platform {

// Makes `path` hold exactly `bytes`. The bytes are written to a new hidden
// file beside the target, which then takes the target's name, so that a
// failure (a full disk included) leaves an existing file as it was and no
// partial file behind; a replaced file keeps its permissions, and a
// symbolic link keeps pointing at the file it names. What is not an
// ordinary file (a device, a pipe) is written in place. False when the
// file cannot be created or any write, the final close or the move fails.
bool WriteWholeFile(const std::filesystem::path& path, std::string_view bytes);

// Appends `bytes` to `path`, creating it when missing. False on any failure.
bool AppendToFile(const std::filesystem::path& path, std::string_view bytes);

// Reads a whole file; false when it cannot be opened or read.
bool ReadWholeFile(const std::filesystem::path& path, std::string& bytes);

// True when anything exists under `path`: a file, a folder, or a symbolic
// link (even a dangling one). False for the empty path.
bool PathExists(const std::filesystem::path& path);

// True when `path` is a folder (a symbolic link to one counts).
bool IsFolder(const std::filesystem::path& path);

// Creates one folder; an existing folder is no error.
bool CreateFolder(const std::filesystem::path& path);

// The longest name, in bytes, that an entry of `folder` can have on its
// file system; 255 when the folder cannot be asked.
std::size_t LongestNameIn(const std::filesystem::path& folder);

// Deletes a folder with everything in it. Symbolic links are removed as
// links, never followed. Entries that cannot be deleted stay (and keep their
// folder); a folder that cannot be listed is left alone.
void DeleteTree(const std::filesystem::path& folder);

// Copies one file, replacing an existing target. False on any failure.
bool CopyFileReplacing(const std::filesystem::path& from, const std::filesystem::path& to);

}  // namespace platform
