#pragma once
// A program run from a test as a process of its own, for what only a
// separate process shows (being stopped by a signal, or killed): its
// standard output is read line by line as it comes, signals are sent to it,
// and its end is waited for. Its standard error goes nowhere.
#include <sys/types.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace testsupport {

class ChildProcess {
 public:
  // Starts `program` with `arguments`, in the test's environment with the
  // `environment` entries ("NAME=value") set over it. Nothing when it cannot
  // be started.
  static std::optional<ChildProcess> Start(const std::filesystem::path& program,
                                           const std::vector<std::string>& arguments,
                                           const std::vector<std::string>& environment = {});

  ChildProcess(ChildProcess&& other) noexcept;
  ChildProcess& operator=(ChildProcess&&) = delete;
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;
  // Kills and reaps a process still running.
  ~ChildProcess();

  // The next line of its standard output without the line end; nothing
  // once the output has ended.
  std::optional<std::string> ReadLine();
  bool Signal(int signal);
  // The number of threads the process runs now; 0 once it has ended.
  int ThreadCount() const;
  // Waits for the process to end and returns its wait status (waitpid).
  int Wait();

 private:
  ChildProcess(pid_t pid, std::FILE* output) : pid_(pid), output_(output) {}

  pid_t pid_ = -1;
  std::FILE* output_ = nullptr;
  std::optional<int> status_;
};

}  // namespace testsupport
