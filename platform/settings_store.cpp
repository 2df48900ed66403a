#include "platform/settings_store.h"

#include <cstdio>
#include <mutex>
#include <optional>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/files.h"
#include "platform/folders.h"
#include "platform/temp_folder.h"
#include "platform/unicode.h"

namespace {

namespace fs = std::filesystem;

// Read-modify-write of the file is one step for every thread of the process.
std::mutex& SettingsMutex() {
  static std::mutex mutex;
  return mutex;
}

fs::path SettingsFolder() { return platform::ConfigFolder() / "Quillmoor Software"; }

fs::path SettingsFile() { return SettingsFolder() / "Sheetmill.conf"; }

// Names and values are written with backslash escapes for the backslash,
// line breaks and "=", so that every line splits at its first bare "=".
std::string Escape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '=': out += "\\="; break;
      default: out += c;
    }
  }
  return out;
}

std::string Unescape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\' || i + 1 == text.size()) {
      out += text[i];
      continue;
    }
    const char next = text[++i];
    out += next == 'n' ? '\n' : next == 'r' ? '\r' : next;
  }
  return out;
}

// One line of the file. Lines that hold no "name=value" are kept verbatim so
// that a write never drops what a person added by hand.
struct SettingsLine {
  std::string raw;
  std::optional<std::string> name;  // unescaped
  std::string value;                // unescaped
};

std::optional<size_t> FindBareEquals(std::string_view line) {
  for (size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '\\') {
      ++i;
    } else if (line[i] == '=') {
      return i;
    }
  }
  return std::nullopt;
}

std::vector<SettingsLine> ParseSettings(std::string_view text) {
  std::vector<SettingsLine> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    SettingsLine parsed{std::string(line), std::nullopt, {}};
    if (const auto equals = FindBareEquals(line)) {
      parsed.name = Unescape(line.substr(0, *equals));
      parsed.value = Unescape(line.substr(*equals + 1));
    }
    lines.push_back(std::move(parsed));
  }
  return lines;
}

std::string FormatSettings(const std::vector<SettingsLine>& lines) {
  std::string text;
  for (const SettingsLine& line : lines) {
    text += line.raw;
    text += '\n';
  }
  return text;
}

// The lines of the file; none when it is missing, nothing when it exists but
// cannot be read (a write must then not replace it and lose its values).
std::optional<std::vector<SettingsLine>> LoadSettings() {
  const fs::path file = SettingsFile();
  std::string text;
  if (platform::ReadWholeFile(file, text)) return ParseSettings(text);
  if (!platform::PathExists(file)) return std::vector<SettingsLine>{};
  return std::nullopt;
}

// Writes the new contents beside the file and renames them into place.
bool ReplaceSettingsFile(const std::string& contents) {
  const fs::path folder = SettingsFolder();
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (!platform::IsFolder(folder)) return false;
  const auto temp = platform::MakeTempFile(folder, ".Sheetmill.conf.", "");
  if (!temp) return false;
  if (!platform::WriteWholeFile(*temp, contents) ||
      std::rename(temp->c_str(), SettingsFile().c_str()) != 0) {
    fs::remove(*temp, ec);
    return false;
  }
  return true;
}

std::u16string UpToFirstNul(const std::u16string& text) {
  return text.substr(0, text.find(u'\0'));
}

}  // namespace

std::u16string ReadSettingString(const std::u16string& name, bool /*wow64*/) {
  const std::string wanted = platform::Utf16ToUtf8Lenient(name);
  std::lock_guard lock(SettingsMutex());
  std::u16string found;
  const auto lines = LoadSettings();
  if (!lines) return found;
  for (const SettingsLine& line : *lines) {
    if (line.name == wanted) found = platform::Utf8ToUtf16Lenient(line.value);
  }
  return found;
}

bool WriteSettingString(bool /*wow64*/, const std::u16string& name, const std::u16string& text) {
  const std::string key = platform::Utf16ToUtf8Lenient(name);
  const std::string value = platform::Utf16ToUtf8Lenient(UpToFirstNul(text));
  const std::string raw = Escape(key) + "=" + Escape(value);

  std::lock_guard lock(SettingsMutex());
  auto lines = LoadSettings();
  if (!lines) return false;
  bool replaced = false;
  std::vector<SettingsLine> updated;
  updated.reserve(lines->size() + 1);
  for (SettingsLine& line : *lines) {
    if (line.name != key) {
      updated.push_back(std::move(line));
    } else if (!replaced) {
      // The first line of the name takes the new value; later duplicates go.
      updated.push_back({raw, key, value});
      replaced = true;
    }
  }
  if (!replaced) updated.push_back({raw, key, value});
  return ReplaceSettingsFile(FormatSettings(updated));
}

bool IsWow64() { return false; }

bool FileExists(const std::u16string& path) {
  if (path.empty()) return false;
  return platform::PathExists(fs::path(platform::Utf16ToUtf8Lenient(path)));
}
