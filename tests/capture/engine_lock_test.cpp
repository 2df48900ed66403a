#include "capture/reader/engine_lock.h"

#include <gtest/gtest.h>
#include <mupdf/fitz.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "capture/reader/engine_context.h"

namespace {

// Threads of different contexts take the FreeType lock, which also guards
// the engine's process-wide globals, through the contexts' own lock
// functions: the lock is the process's, so the threads' turns never overlap
// and no increment of the unguarded count is lost.
TEST(EngineLockTest, ContextsShareTheFreetypeLockAndTakeTurns) {
  constexpr int kThreads = 4;
  constexpr int kTurns = 50'000;
  const int lock = FZ_LOCK_FREETYPE;
  long count = 0;  // guarded by the lock alone
  std::atomic<int> inside{0};
  std::atomic<bool> overlapped{false};
  std::atomic<int> ready{0};  // the threads start their turns together
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&] {
      fz_context* ctx = NewEngineContext();
      ready.fetch_add(1);
      while (ready.load() < kThreads) std::this_thread::yield();
      ASSERT_NE(ctx, nullptr);
      for (int turn = 0; turn < kTurns; ++turn) {
        ctx->locks.lock(ctx->locks.user, lock);
        if (inside.fetch_add(1, std::memory_order_relaxed) != 0) overlapped = true;
        ++count;
        inside.fetch_sub(1, std::memory_order_relaxed);
        ctx->locks.unlock(ctx->locks.user, lock);
      }
      fz_drop_context(ctx);
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_FALSE(overlapped);
  EXPECT_EQ(count, long{kThreads} * kTurns);
}

// A thread that finds the lock held long past its spinning sleeps, and
// gets the lock once the holder lets go, not before; the lock then serves
// its holder again.
TEST(EngineLockTest, WaiterGetsTheLockOnlyAfterTheHolderLetsGo) {
  capture::EngineLock lock;
  lock.Lock();
  std::atomic<bool> released{false};
  std::atomic<bool> waiterStarted{false};
  bool releasedWhenTaken = false;
  std::thread waiter([&] {
    waiterStarted = true;
    lock.Lock();
    releasedWhenTaken = released;
    lock.Unlock();
  });
  while (!waiterStarted) std::this_thread::yield();
  // Long enough for the waiter to go to sleep on the lock.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  released = true;
  lock.Unlock();
  waiter.join();
  EXPECT_TRUE(releasedWhenTaken);
  lock.Lock();
  lock.Unlock();
}

}  // namespace
