#include "capture/devices/interpretation_watchdog.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

namespace capture {
namespace {

// The thread that watches the interpretations of one calling thread.
class Watchdog {
 public:
  Watchdog() : thread_([this] { Run(); }) {}
  ~Watchdog() {
    {
      const std::lock_guard<std::mutex> guard(mutex_);
      stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
  }
  Watchdog(const Watchdog&) = delete;
  Watchdog& operator=(const Watchdog&) = delete;

  // Only a watchdog asleep is woken: one still looking sees the watch at
  // its next look.
  void Add(InterpretationWatch& watch) {
    bool asleep = false;
    {
      const std::lock_guard<std::mutex> guard(mutex_);
      watches_.push_back(&watch);
      asleep = asleep_;
    }
    if (asleep) wake_.notify_all();
  }

  // Stops watching; the watch's cut is final once this returns.
  void Remove(InterpretationWatch& watch) {
    const std::lock_guard<std::mutex> guard(mutex_);
    watches_.erase(std::remove(watches_.begin(), watches_.end(), &watch), watches_.end());
  }

 private:
  // Looks every 50 milliseconds while it watches something, and for a
  // while after its last watch ended: the pages of a document come one
  // after the other with some work between them, and waking the thread for
  // every page (a few milliseconds each) cost more than all its looks. Then
  // it sleeps until a watch comes. A cut comes at most a look late, far
  // sooner than anyone waiting on a cancel notices.
  void Run() {
    std::unique_lock<std::mutex> lock(mutex_);
    int idleLooks = 0;
    while (!stopping_) {
      if (watches_.empty() && idleLooks >= kIdleLooksBeforeSleep) {
        asleep_ = true;
        wake_.wait(lock, [this] { return stopping_ || !watches_.empty(); });
        asleep_ = false;
        idleLooks = 0;
        continue;
      }
      if (wake_.wait_for(lock, kLookInterval, [this] { return stopping_; })) break;
      idleLooks = watches_.empty() ? idleLooks + 1 : 0;
      for (InterpretationWatch* watch : watches_) Look(*watch);
    }
  }

  // Cuts the interpretation short when it was cancelled or has read more
  // operators than its budget; a cut watch is not looked at again.
  static void Look(InterpretationWatch& watch) {
    if (watch.cut != PageCut::None) return;
    // The engine counts operators in a plain int that another thread may
    // read (its cookie is made for that); a torn read only delays a cut.
    const int64_t operators = reinterpret_cast<volatile int&>(watch.cookie.progress);
    if (watch.limits.cancel != nullptr && watch.limits.cancel->load(std::memory_order_relaxed)) {
      watch.cut = PageCut::Cancelled;
    } else if (operators > watch.limits.maxOperators) {
      watch.cut = PageCut::TooManyOperations;
    } else {
      return;
    }
    reinterpret_cast<volatile int&>(watch.cookie.abort) = 1;
  }

  static constexpr std::chrono::milliseconds kLookInterval{50};
  // Looks that found nothing to watch before the thread sleeps: a fifth of
  // a second.
  static constexpr int kIdleLooksBeforeSleep = 4;

  std::mutex mutex_;
  std::condition_variable wake_;
  bool stopping_ = false;
  bool asleep_ = false;  // waiting for a watch, not looking
  std::vector<InterpretationWatch*> watches_;
  std::thread thread_;  // last: started once the rest is set
};

// The calling thread's watchdog, made with its first watch and ended with
// the thread. A forked child has none of its parent's threads: it leaves
// the parent's watchdog alone (its lock may have been held at the fork) and
// makes its own.
class WatchdogHolder {
 public:
  ~WatchdogHolder() {
    if (watchdog_ != nullptr && owner_ == getpid()) delete watchdog_;
  }

  Watchdog& Get() {
    const pid_t process = getpid();
    if (watchdog_ == nullptr || owner_ != process) {
      watchdog_ = new Watchdog;
      owner_ = process;
    }
    return *watchdog_;
  }

 private:
  Watchdog* watchdog_ = nullptr;
  pid_t owner_ = 0;
};

thread_local WatchdogHolder watchdogOfThread;

}  // namespace

InterpretationWatch::InterpretationWatch(fz_cookie& watched, const PaintingLimits& watchedLimits)
    : cookie(watched), limits(watchedLimits) {
  watchdogOfThread.Get().Add(*this);
  watched_ = true;
}

PageCut InterpretationWatch::Finish() {
  if (watched_) {
    watchdogOfThread.Get().Remove(*this);
    watched_ = false;
  }
  return cut;
}

}  // namespace capture
