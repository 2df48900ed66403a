/*
 * Starts a program through posix_spawn with its standard output on a pipe and its standard error
 * on /dev/null. It runs in the test's environment, with overrides replacing entries of the same
 * name. The parent keeps the pipe's read end as a stdio stream for ReadLine. Wait reaps the child
 * once and caches its status. Signal and ThreadCount act only before that, and the destructor
 * kills and reaps a child that was never waited for.
 */
#include "support/child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

extern char** environ;

namespace testsupport {
namespace {

// The test's environment with `overrides` set over it.
std::vector<std::string> ChildEnvironment(const std::vector<std::string>& overrides) {
  std::vector<std::string> entries;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string text = *entry;
    // The prefix up to and including '=', so that an override "PATH=x" replaces "PATH=..." but not
    // "PATHS=...". An entry with no '=' gives an empty prefix, which any override matches.
    const std::string name = text.substr(0, text.find('=') + 1);
    bool replaced = false;
    for (const std::string& override : overrides) replaced = replaced || override.rfind(name, 0) == 0;
    if (!replaced) entries.push_back(text);
  }
  entries.insert(entries.end(), overrides.begin(), overrides.end());
  return entries;
}

std::vector<char*> Pointers(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  for (std::string& text : strings) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

}  // namespace

std::optional<ChildProcess> ChildProcess::Start(const std::filesystem::path& program,
                                                const std::vector<std::string>& arguments,
                                                const std::vector<std::string>& environment) {
  int fds[2];
  // Both ends are close-on-exec so the child inherits neither; the dup2 below gives the child a
  // standard output without that flag.
  if (::pipe2(fds, O_CLOEXEC) != 0) return std::nullopt;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  std::vector<std::string> argv{program.string()};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  std::vector<std::string> envp = ChildEnvironment(environment);
  std::vector<char*> argvPointers = Pointers(argv);
  std::vector<char*> envpPointers = Pointers(envp);
  pid_t pid = -1;
  const int spawned = ::posix_spawn(&pid, argv[0].c_str(), &actions, nullptr, argvPointers.data(),
                                    envpPointers.data());
  // The parent closes its write end after the spawn, so that the read end reaches end of file once
  // the child's standard output closes.
  posix_spawn_file_actions_destroy(&actions);
  ::close(fds[1]);
  if (spawned != 0) {
    ::close(fds[0]);
    return std::nullopt;
  }
  return ChildProcess(pid, ::fdopen(fds[0], "r"));
}

ChildProcess::ChildProcess(ChildProcess&& other) noexcept
    : pid_(other.pid_), output_(other.output_), status_(other.status_) {
  other.pid_ = -1;
  other.output_ = nullptr;
}

ChildProcess::~ChildProcess() {
  if (pid_ > 0 && !status_) {
    ::kill(pid_, SIGKILL);
    Wait();
  }
  if (output_ != nullptr) std::fclose(output_);
}

std::optional<std::string> ChildProcess::ReadLine() {
  if (output_ == nullptr) return std::nullopt;
  std::string line;
  // Reads until a newline or end of file. A final line with no newline is still returned, and an
  // empty line before a newline is returned as an empty string.
  for (int c; (c = std::fgetc(output_)) != EOF;) {
    if (c == '\n') return line;
    line += static_cast<char>(c);
  }
  if (line.empty()) return std::nullopt;
  return line;
}

int ChildProcess::ThreadCount() const {
  if (pid_ <= 0 || status_) return 0;
  std::error_code error;
  int count = 0;
  // Each entry of /proc/<pid>/task is one thread; a read error stops the count.
  for (std::filesystem::directory_iterator task("/proc/" + std::to_string(pid_) + "/task", error), end;
       !error && task != end; task.increment(error)) {
    ++count;
  }
  return count;
}

bool ChildProcess::Signal(int signal) { return pid_ > 0 && !status_ && ::kill(pid_, signal) == 0; }

int ChildProcess::Wait() {
  if (status_) return *status_;
  int status = 0;
  // Retries when a signal interrupts the wait. Any other failure returns -1 and leaves the status
  // unset, so a later call tries again.
  while (::waitpid(pid_, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  status_ = status;
  return status;
}

}  // namespace testsupport
