/*
 * Tests the timer base class and the shared registry that maps running timer ids to their objects.
 * Each case runs as a lambda from a table. After each case the test requires that no timer object
 * remains and that the registry has been freed, so the last object to go must release it. The
 * cases cover a restart under a new id, killing an idle timer, an object never started, rebuilding
 * the registry after it was freed, and a kill from inside the tick.
 */
#include "update/timer_notify.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "update_test_support.h"

namespace {

using namespace std::chrono_literals;

// Counts ticks so that a case can see whether, and how often, OnTimer ran.
class CountingTimer : public FCTimerNotify {
 public:
  void OnTimer() override { ++ticks; }
  int ticks = 0;
};

struct TimerCase {
  const char* name;
  std::function<void()> run;
};

TEST(TimerNotifyTest, RegistryFollowsTheTimersThatRun) {
  // Starting from zero means the check after each case measures only that case's objects.
  ASSERT_EQ(LiveTimerObjects(), 0);
  const TimerCase cases[] = {
      {"a restarted timer has one entry, under its new id, and the old id is dead",
       [] {
         CountingTimer timer;
         // The first period of 10 seconds cannot fire during the case, so only the restarted 20 ms
         // timer can tick.
         timer.SetTimer(10000);
         const auto old_id = timer.timer_id();
         ASSERT_NE(old_id, 0u);
         timer.SetTimer(20);
         EXPECT_NE(timer.timer_id(), old_id);
         EXPECT_EQ(TimerRegistrySize(), 1u);
         EXPECT_EQ(TimerRegistryLookup(timer.timer_id()), &timer);
         EXPECT_EQ(TimerRegistryLookup(old_id), nullptr);
         // Delivering the dead id by hand must not reach the object.
         TimerProc(old_id);
         EXPECT_EQ(timer.ticks, 0);
         EXPECT_TRUE(testsupport::PumpUntil([&] { return timer.ticks >= 2; }));
       }},
      {"killing a timer that is not running changes nothing",
       [] {
         CountingTimer idle;
         CountingTimer running;
         running.SetTimer(10000);
         const auto id = running.timer_id();
         idle.KillTimer();
         EXPECT_EQ(idle.timer_id(), 0u);
         EXPECT_EQ(TimerRegistrySize(), 1u);
         EXPECT_EQ(TimerRegistryLookup(id), &running);
       }},
      {"an object never started is not mapped, and its end still counts",
       [] {
         auto timer = std::make_unique<CountingTimer>();
         EXPECT_EQ(LiveTimerObjects(), 1);
         EXPECT_EQ(TimerRegistrySize(), 0u);
         timer.reset();
         EXPECT_EQ(LiveTimerObjects(), 0);
       }},
      {"the last object frees the registry; a new one makes a fresh one that fires",
       [] {
         std::uintptr_t stale = 0;
         {
           CountingTimer first;
           first.SetTimer(10000);
           stale = first.timer_id();
           EXPECT_TRUE(TimerRegistryExists());
         }
         EXPECT_FALSE(TimerRegistryExists());
         TimerProc(stale);  // a tick after the registry went does nothing
         CountingTimer second;
         EXPECT_TRUE(TimerRegistryExists());
         EXPECT_EQ(TimerRegistrySize(), 0u);
         second.SetTimer(20);
         EXPECT_TRUE(testsupport::PumpUntil([&] { return second.ticks >= 1; }));
       }},
      {"a timer killed in its first tick fires once",
       [] {
         struct OneShot : FCTimerNotify {
           // The kill comes from inside OnTimer. Over 150 ms, fifteen times the 10 ms period, only
           // one tick may land, and the registry must then be empty.
           void OnTimer() override {
             ++ticks;
             KillTimer();
           }
           int ticks = 0;
         } once;
         once.SetTimer(10);
         testsupport::PumpFor(150ms);
         EXPECT_EQ(once.ticks, 1);
         EXPECT_EQ(TimerRegistrySize(), 0u);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.run();
    EXPECT_EQ(LiveTimerObjects(), 0);
    EXPECT_FALSE(TimerRegistryExists());
  }
}

}  // namespace
