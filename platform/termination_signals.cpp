/*
 * Turns SIGINT and SIGTERM into bytes on a pipe that is set up once per process. The handler
 * writes each signal's number to the pipe, and TakeTerminationRequests drains it. TerminationWatch
 * polls that pipe on its own thread beside a second quit pipe. Its destructor writes to the quit
 * pipe and then joins the thread.
 */
#include "platform/termination_signals.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

namespace platform {
namespace {

int writeEnd = -1;

// Only async-signal-safe calls here: one write, errno kept.
void OnTerminationSignal(int signal) {
  // The interrupted code may read errno right after, so the write must not change it.
  const int saved = errno;
  const char byte = static_cast<char>(signal);
  [[maybe_unused]] const ssize_t written = write(writeEnd, &byte, 1);
  errno = saved;
}

int SetUp() {
  int ends[2];
  // O_NONBLOCK on both ends: with a full pipe, the handler's write fails instead of blocking, and
  // bytes already pending still report a request.
  if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) return -1;
  writeEnd = ends[1];
  struct sigaction action {};
  action.sa_handler = OnTerminationSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  if (sigaction(SIGINT, &action, nullptr) != 0 || sigaction(SIGTERM, &action, nullptr) != 0) return -1;
  return ends[0];
}

}  // namespace

int CatchTerminationSignals() {
  // A static local, so the pipe and handlers are set up at most once, even from several threads.
  static const int readEnd = SetUp();
  return readEnd;
}

int TakeTerminationRequests(int fd) {
  if (fd < 0) return 0;
  int last = 0;
  char buffer[64];
  // Reads until the non-blocking pipe is empty (EAGAIN) or closed, keeping only the last byte.
  for (;;) {
    const ssize_t got = read(fd, buffer, sizeof buffer);
    if (got > 0) {
      last = static_cast<unsigned char>(buffer[got - 1]);
      continue;
    }
    if (got < 0 && errno == EINTR) continue;
    return last;
  }
}

TerminationWatch::TerminationWatch(std::function<void(int)> onRequest)
    : onRequest_(std::move(onRequest)) {
  const int requests = CatchTerminationSignals();
  int quit[2];
  // On failure no thread starts, so Watching() is false and onRequest_ is never called.
  if (requests < 0 || pipe2(quit, O_CLOEXEC) != 0) return;
  quitRead_ = quit[0];
  quitWrite_ = quit[1];
  watcher_ = std::thread([this, requests] { Watch(requests); });
}

TerminationWatch::~TerminationWatch() {
  if (watcher_.joinable()) {
    const char byte = 0;
    // A retry on EINTR; the byte wakes the watcher's poll so that join cannot wait forever.
    while (write(quitWrite_, &byte, 1) < 0 && errno == EINTR) {
    }
    watcher_.join();
  }
  if (quitRead_ >= 0) close(quitRead_);
  if (quitWrite_ >= 0) close(quitWrite_);
}

int TerminationWatch::Received() const {
  const std::lock_guard<std::mutex> guard(mutex_);
  return received_;
}

void TerminationWatch::Watch(int requests) {
  pollfd waiting[2] = {{requests, POLLIN, 0}, {quitRead_, POLLIN, 0}};
  for (;;) {
    if (poll(waiting, 2, -1) < 0) {
      if (errno == EINTR) continue;
      return;
    }
    // Quitting is checked first, so a request pending at shutdown is not passed on.
    if (waiting[1].revents != 0) return;
    if (const int signal = TakeTerminationRequests(requests)) {
      {
        const std::lock_guard<std::mutex> guard(mutex_);
        received_ = signal;
      }
      if (onRequest_) onRequest_(signal);
    }
  }
}

void EndBySignal(int signal) {
  ::signal(signal, SIG_DFL);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, signal);
  // The signal may be blocked in this thread; raise would then leave it pending.
  pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
  raise(signal);
  // Reached only if raise returns; SIGTERM (15) would give exit code 143.
  _exit(128 + signal);
}

}  // namespace platform
