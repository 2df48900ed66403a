#pragma once
// The program's settings: text values by name, kept per user in the file
// $XDG_CONFIG_HOME/Quillmoor Software/Sheetmill.conf (default ~/.config),
// one "name=value" line each. Every failure is silent: a value that cannot
// be read reads as the empty text, which callers take as "use the default".
#include <string>

// The stored value of `name`, whole; the empty text when the value or the
// file is missing or unreadable. A read never creates a folder or a file.
// `wow64` is accepted for the callers' sake and has no effect here.
std::u16string ReadSettingString(const std::u16string& name, bool wow64);

// Stores `text` under `name`, replacing an earlier value. The text is kept up
// to its first NUL (callers may pass a NUL-padded buffer) and otherwise whole,
// however long. Creates the folder and the file when missing; the file is
// replaced in one step, so a failed write leaves the old settings intact.
// Returns false when the settings could not be written.
bool WriteSettingString(bool wow64, const std::u16string& name, const std::u16string& text);

// False: there is no 32-bit-on-64-bit registry view to choose on this system.
bool IsWow64();

// True when anything (file or folder) exists at `path`; false for the empty path.
bool FileExists(const std::u16string& path);
