#pragma once
// A request to end the program from outside (SIGINT from a terminal, SIGTERM
// from the session or a process manager), turned into a readable pipe so
// that an event loop can close the program in order instead of dying in the
// middle of its work. A program without an event loop (a converting tool)
// watches the pipe with a TerminationWatch. One reader per process: the
// requests go to whoever reads the pipe first.
#include <functional>
#include <mutex>
#include <thread>

namespace platform {

// Starts catching SIGINT and SIGTERM. Each one that arrives writes one byte,
// its number, to a pipe; the reading end (non-blocking) is returned, -1 when
// the pipe or the handlers cannot be set up. Later calls return the same
// descriptor.
int CatchTerminationSignals();

// Reads every pending byte from `fd`; the number of the last signal that
// asked (SIGINT or SIGTERM), 0 when none was pending.
int TakeTerminationRequests(int fd);

// Calls `onRequest(signal)` on a thread of its own for each request that
// arrives while it lives; starts catching the signals when that was not
// done yet. Its end waits for a call in progress.
class TerminationWatch {
 public:
  explicit TerminationWatch(std::function<void(int signal)> onRequest);
  ~TerminationWatch();
  TerminationWatch(const TerminationWatch&) = delete;
  TerminationWatch& operator=(const TerminationWatch&) = delete;

  // False when the signals cannot be caught: nothing is ever called.
  bool Watching() const { return watcher_.joinable(); }
  // The last signal that asked, 0 while none came.
  int Received() const;

 private:
  void Watch(int requests);

  std::function<void(int)> onRequest_;
  int quitRead_ = -1;
  int quitWrite_ = -1;
  int received_ = 0;  // written by the watcher thread before it calls back
  mutable std::mutex mutex_;
  std::thread watcher_;
};

// Ends the process by `signal` with its default action, as if it had never
// been caught, so that the parent sees how the process ended.
[[noreturn]] void EndBySignal(int signal);

}  // namespace platform
