/*
 * Runs shell commands for test tools, capturing their combined output, and quotes paths for those
 * commands.
 */
#include "support/run_command.h"

#include <stdio.h>
#include <sys/wait.h>

namespace testsupport {

CommandResult RunCommand(const std::string& command) {
  CommandResult result;
  // Standard error is sent into the pipe, so the output holds both streams.
  FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return result;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) result.output.append(buffer, n);
  const int status = ::pclose(pipe);
  // A command killed by a signal, or a failing pclose, leaves exitCode at -1.
  if (status != -1 && WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
  return result;
}

std::string ShellQuote(const std::filesystem::path& path) {
  std::string quoted = "'";
  for (const char c : path.string()) {
    // A quote is closed, escaped and reopened: it's becomes 'it'\''s'.
    if (c == '\'') {
      quoted += "'\\''";
    } else {
      quoted += c;
    }
  }
  return quoted + "'";
}

}  // namespace testsupport
