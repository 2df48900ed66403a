#pragma once
// Runs an external checking tool (xmllint, unzip, python3) from a test with
// fixed arguments and collects what it printed.
#include <filesystem>
#include <string>

namespace testsupport {

struct CommandResult {
  int exitCode = -1;   // -1 when the command could not be run or was killed
  std::string output;  // standard output and standard error together
};

// Runs `command` through /bin/sh.
CommandResult RunCommand(const std::string& command);

// The path in single quotes for the shell.
std::string ShellQuote(const std::filesystem::path& path);

}  // namespace testsupport
