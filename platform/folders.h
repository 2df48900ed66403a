#pragma once
// Well-known folders of the running program and of the user.
#include <filesystem>

namespace platform {

// The folder of the running executable. Templates, OCR data and artwork are
// found beside it, in the build tree and in the installed tree alike.
std::filesystem::path ProgramFolder();

// The user's documents folder: the XDG documents folder, else $HOME/Documents.
std::filesystem::path DocumentsFolder();

// The user's configuration folder: $XDG_CONFIG_HOME, else $HOME/.config.
std::filesystem::path ConfigFolder();

// The user's cache folder: $XDG_CACHE_HOME, else $HOME/.cache.
std::filesystem::path CacheFolder();

// The user's temporary folder: $TMPDIR, else /tmp.
std::filesystem::path TempRootFolder();

}  // namespace platform
