#include "capture/reader/engine_lock.h"

#include <linux/futex.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <ctime>

namespace capture {
namespace {

// Looks at a held lock this many times before sleeping: the engine holds
// its locks for a count change or an allocation, far shorter than a sleep.
constexpr int kSpinsBeforeSleep = 100;

int* WordOf(std::atomic<int>& word) { return reinterpret_cast<int*>(&word); }

void Pause() {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_ia32_pause();
#endif
}

}  // namespace

void EngineLock::LockWhenHeld() noexcept {
  for (int spin = 0; spin < kSpinsBeforeSleep; ++spin) {
    Pause();
    if (held_.load(std::memory_order_relaxed) == 0 &&
        held_.exchange(1, std::memory_order_acquire) == 0)
      return;
  }
  const timespec longest{0, kLongestSleepNanoseconds};
  for (;;) {
    sleepers_.fetch_add(1, std::memory_order_seq_cst);
    // Sleeps only while the word still says held; the kernel checks that
    // and sleeps as one step, so an unlock between the two is not lost.
    if (held_.load(std::memory_order_seq_cst) != 0)
      syscall(SYS_futex, WordOf(held_), FUTEX_WAIT_PRIVATE, 1, &longest, nullptr, 0);
    sleepers_.fetch_sub(1, std::memory_order_relaxed);
    if (held_.exchange(1, std::memory_order_acquire) == 0) return;
  }
}

void EngineLock::WakeOne() noexcept {
  syscall(SYS_futex, WordOf(held_), FUTEX_WAKE_PRIVATE, 1, nullptr, nullptr, 0);
}

}  // namespace capture
