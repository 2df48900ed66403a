/*
 * Runs a piece of work in a forked child and reports its processor time and peak memory. The child
 * times the work and writes one line to a pipe, either "ok" with the seconds or "error" with the
 * reason. The parent reads to end of file, reaps the child with wait4 to get its resource usage,
 * and turns the line into a ChildRunResult.
 */
#include "child_run.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "processor_time.h"

namespace bench {
namespace {

void WriteAll(int fd, const std::string& text) {
  size_t written = 0;
  while (written < text.size()) {
    const ssize_t n = write(fd, text.data() + written, text.size() - written);
    // On a failed or empty write the report is left short, and the parent may then report that
    // there is no report from the child.
    if (n <= 0) return;
    written += static_cast<size_t>(n);
  }
}

std::string ReadAll(int fd) {
  std::string text;
  char buffer[4096];
  ssize_t n;
  while ((n = read(fd, buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<size_t>(n));
  return text;
}

[[noreturn]] void RunChild(int fd,
                           const std::function<std::string(const std::function<void()>&)>& work) {
  double start = ProcessorSeconds();
  // Calling startClock moves the start to that moment, so set-up done before the call is not
  // counted.
  const std::string failure = work([&start] { start = ProcessorSeconds(); });
  const double cpu = ProcessorSeconds() - start;
  char line[64];
  std::snprintf(line, sizeof line, "%.6f\n", cpu);
  WriteAll(fd, failure.empty() ? std::string("ok ") + line : "error " + failure);
  close(fd);
  // No destructors or exit handlers of the parent's copy of the program.
  _exit(0);
}

}  // namespace

ChildRunResult RunInChild(
    const std::function<std::string(const std::function<void()>& startClock)>& work) {
  ChildRunResult result;
  int fds[2];
  if (pipe(fds) != 0) {
    result.error = "cannot make a pipe";
    return result;
  }
  // Flushes stdio first, so output still buffered is not written twice, once by each process.
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child < 0) {
    close(fds[0]);
    close(fds[1]);
    result.error = "cannot fork";
    return result;
  }
  if (child == 0) {
    close(fds[0]);
    RunChild(fds[1], work);
  }
  // The parent closes its own write end. Otherwise ReadAll would never see end of file.
  close(fds[1]);
  const std::string report = ReadAll(fds[0]);
  close(fds[0]);
  int status = 0;
  rusage usage{};
  if (wait4(child, &status, 0, &usage) != child) {
    result.error = "lost the child process";
    return result;
  }
  // ru_maxrss is taken as kilobytes and divided by 1024 to give megabytes.
  result.peakMegabytes = usage.ru_maxrss / 1024.0;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    result.error = "the child process ended abnormally";
  } else if (report.rfind("ok ", 0) == 0) {
    result.succeeded = true;
    result.cpuSeconds = std::strtod(report.c_str() + 3, nullptr);
  } else {
    // substr(6) keeps the reason that follows "error ".
    result.error = report.rfind("error ", 0) == 0 ? report.substr(6) : "no report from the child";
  }
  return result;
}

}  // namespace bench
