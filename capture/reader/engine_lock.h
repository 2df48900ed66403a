#pragma once
// EngineLock: the lock behind the engine's FreeType lock, the one lock all
// engine contexts share (engine_context.h). The engine takes it around
// glyph advances and font loading, thousands of times a page, nearly always
// with no other thread near it. std::mutex pays two atomic read-modify-write
// instructions and two library calls for each lock and unlock; this lock
// pays one atomic exchange to lock and a plain store to unlock, and, while
// the process has a single thread, plain loads and stores only (as the C
// library's own mutex does then).
//
// A thread that finds the lock held spins a little, then sleeps on the lock
// word until the holder wakes it. The unlock reads whether anyone sleeps
// without a fence after its store, so in a narrow race a sleeper is not
// woken: each sleep therefore ends by itself after at most
// kLongestSleepNanoseconds and the sleeper looks again. A missed wake-up
// costs that much time, never a deadlock. Not recursive; not fair.
#include <sys/single_threaded.h>

#include <atomic>

namespace capture {

class EngineLock {
 public:
  static constexpr long kLongestSleepNanoseconds = 1'000'000;

  EngineLock() = default;
  EngineLock(const EngineLock&) = delete;
  EngineLock& operator=(const EngineLock&) = delete;

  void Lock() noexcept {
    // No other thread exists to see the word or to race for it.
    if (__libc_single_threaded && held_.load(std::memory_order_relaxed) == 0) {
      held_.store(1, std::memory_order_relaxed);
      return;
    }
    if (held_.exchange(1, std::memory_order_acquire) != 0) LockWhenHeld();
  }

  void Unlock() noexcept {
    held_.store(0, std::memory_order_release);
    if (sleepers_.load(std::memory_order_relaxed) != 0) WakeOne();
  }

 private:
  void LockWhenHeld() noexcept;
  void WakeOne() noexcept;

  std::atomic<int> held_{0};      // 1 while a thread holds the lock
  std::atomic<int> sleepers_{0};  // threads asleep on held_, or about to be
};

}  // namespace capture
