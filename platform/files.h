#pragma once
// Files and folders: whole-file writers, existence tests and folder-tree
// deletion that never follows symbolic links. Paths are UTF-8.
#include <cstddef>
#include <filesystem>
#include <functional>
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

// Where WriteWholeFileFrom's producer hands its bytes, piece by piece; false
// once a write has failed.
using ByteSink = std::function<bool(std::string_view bytes)>;

// WriteWholeFile for content too large to hold at once: `produce` hands the
// file's bytes to the sink in order and returns false when it cannot (the
// file is then not written). The same guarantees as WriteWholeFile.
bool WriteWholeFileFrom(const std::filesystem::path& path,
                        const std::function<bool(const ByteSink& sink)>& produce);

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
