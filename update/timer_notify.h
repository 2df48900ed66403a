#pragma once
// Periodic callbacks on the GUI thread without a window of their own. An
// object derives from FCTimerNotify, implements OnTimer and starts its timer
// with a period in milliseconds. One process-wide registry maps each running
// timer's id to its object; the one timer procedure looks the id up and calls
// the object, so a tick of a timer already stopped is ignored.
//
// Timers are periodic: a one-shot use kills its timer in its first OnTimer.
// Every timer object is made, started, stopped and destroyed on the thread
// that runs the Qt event loop (the GUI thread); the registry has no lock.
#include <cstddef>
#include <cstdint>

class FCTimerNotify {
 public:
  FCTimerNotify();
  virtual ~FCTimerNotify();
  FCTimerNotify(const FCTimerNotify&) = delete;
  FCTimerNotify& operator=(const FCTimerNotify&) = delete;

  // Starts the timer, or restarts a running one with the new period (it then
  // fires under a new id; the old id no longer fires).
  void SetTimer(unsigned milliseconds);

  // Stops the timer; nothing when none is running.
  void KillTimer();

  // The running timer's id; 0 when no timer runs.
  std::uintptr_t timer_id() const { return timer_id_; }

  virtual void OnTimer() = 0;

 private:
  std::uintptr_t timer_id_ = 0;
};

// The timer procedure every tick goes through: calls the object that owns
// `timer_id`, or nothing when no running timer has that id (or no registry
// exists).
void TimerProc(std::uintptr_t timer_id);

// What the registry holds, for checks: whether it exists, how many running
// timers it maps, the object under an id (null when none), and the number of
// live timer objects.
bool TimerRegistryExists();
std::size_t TimerRegistrySize();
FCTimerNotify* TimerRegistryLookup(std::uintptr_t timer_id);
int LiveTimerObjects();
