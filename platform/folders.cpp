/*
 * Finds the user's folders from environment variables, the XDG user-dirs file and the password
 * database. HOME is preferred, with the password entry as a fallback. XDG variables count only
 * when they hold an absolute path. DocumentsFolder depends on ConfigFolder to find user-dirs.dirs.
 */
#include "platform/folders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <system_error>

#include "platform/files.h"

namespace platform {
namespace {

std::string EnvOrEmpty(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::string(value) : std::string();
}

std::filesystem::path HomeFolder() {
  std::string home = EnvOrEmpty("HOME");
  if (home.empty()) {
    // When both are missing, home stays empty and the derived folders become relative paths such
    // as "Documents".
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) home = pw->pw_dir;
  }
  return home;
}

// Reads XDG_DOCUMENTS_DIR from user-dirs.dirs: a line of the form
// XDG_DOCUMENTS_DIR="$HOME/Documents" (only $HOME is expanded there).
std::filesystem::path XdgDocumentsFolder() {
  std::string text;
  if (!ReadWholeFile(ConfigFolder() / "user-dirs.dirs", text)) return {};
  const std::string key = "XDG_DOCUMENTS_DIR=\"";
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(start, end - start);
    start = end + 1;
    // Prefix test only: an indented or commented-out line does not match.
    if (line.rfind(key, 0) != 0) continue;
    const size_t close = line.find('"', key.size());
    // A line with no closing quote ends the search, even if a later line would match.
    if (close == std::string::npos) return {};
    std::string value = line.substr(key.size(), close - key.size());
    // Example: "$HOME/Documents" with HOME=/home/u gives "/home/u/Documents"; substr(5) drops the
    // five characters of "$HOME".
    if (value.rfind("$HOME", 0) == 0) value = HomeFolder().string() + value.substr(5);
    // An empty or relative value is rejected, so DocumentsFolder falls back to $HOME/Documents.
    if (value.empty() || value[0] != '/') return {};
    return value;
  }
  return {};
}

}  // namespace

std::filesystem::path ProgramFolder() {
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  // When /proc/self/exe cannot be read, the working directory is used instead.
  if (ec) return std::filesystem::current_path(ec);
  return exe.parent_path();
}

std::filesystem::path DocumentsFolder() {
  if (auto xdg = XdgDocumentsFolder(); !xdg.empty()) return xdg;
  return HomeFolder() / "Documents";
}

std::filesystem::path ConfigFolder() {
  const std::string xdg = EnvOrEmpty("XDG_CONFIG_HOME");
  if (!xdg.empty() && xdg[0] == '/') return xdg;
  return HomeFolder() / ".config";
}

std::filesystem::path CacheFolder() {
  const std::string xdg = EnvOrEmpty("XDG_CACHE_HOME");
  if (!xdg.empty() && xdg[0] == '/') return xdg;
  return HomeFolder() / ".cache";
}

std::filesystem::path TempRootFolder() {
  const std::string tmp = EnvOrEmpty("TMPDIR");
  // TMPDIR must name an existing folder (a link to one counts); otherwise /tmp is used.
  if (!tmp.empty() && IsFolder(tmp)) return tmp;
  return "/tmp";
}

}  // namespace platform
