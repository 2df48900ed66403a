/*
 * Checks that a TerminationWatch hands each raised termination signal to its callback in order,
 * with Received reporting the latest one. It also checks that, with no watch, the value from
 * CatchTerminationSignals lets TakeTerminationRequests return the last pending signal and then 0.
 */
#include "platform/termination_signals.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>

namespace {

TEST(TerminationSignalsTest, AWatchHearsEachRequestWithItsSignal) {
  std::mutex mutex;
  std::condition_variable called;
  std::vector<int> heard;
  {
    platform::TerminationWatch watch([&](int signal) {
      const std::lock_guard<std::mutex> guard(mutex);
      heard.push_back(signal);
      called.notify_all();
    });
    ASSERT_TRUE(watch.Watching());
    EXPECT_EQ(watch.Received(), 0);
    for (const int signal : {SIGTERM, SIGINT}) {
      SCOPED_TRACE(signal);
      ASSERT_EQ(::raise(signal), 0);
      std::unique_lock<std::mutex> lock(mutex);
      // The callback is awaited under the mutex for up to ten seconds rather than checked at once,
      // so the check passes only once this signal is the last one heard.
      ASSERT_TRUE(called.wait_for(lock, std::chrono::seconds(10),
                                  [&] { return !heard.empty() && heard.back() == signal; }));
      lock.unlock();
      EXPECT_EQ(watch.Received(), signal);
    }
  }
  EXPECT_EQ(heard, (std::vector<int>{SIGTERM, SIGINT}));
  // Without a watch, a request waits in the pipe for its reader (the
  // window's event loop), which learns the last signal.
  const int requests = platform::CatchTerminationSignals();
  ASSERT_GE(requests, 0);
  ASSERT_EQ(::raise(SIGINT), 0);
  ASSERT_EQ(::raise(SIGTERM), 0);
  // Two requests are pending, and one take reports the later one, SIGTERM, and leaves none, so the
  // next take gives 0.
  EXPECT_EQ(platform::TakeTerminationRequests(requests), SIGTERM);
  EXPECT_EQ(platform::TakeTerminationRequests(requests), 0);
}

}  // namespace
