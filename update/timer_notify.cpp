#include "update/timer_notify.h"

#include <QObject>
#include <QTimerEvent>

#include <map>
#include <memory>

namespace {

// Receives the ticks of every timer: Qt's window-less timers belong to an
// object, and this one object stands for "no window".
class TickReceiver : public QObject {
 protected:
  void timerEvent(QTimerEvent* event) override { TimerProc(static_cast<std::uintptr_t>(event->timerId())); }
};

struct TimerRegistry {
  std::map<std::uintptr_t, FCTimerNotify*> timers;
  TickReceiver receiver;
};

TimerRegistry* g_registry = nullptr;
int g_live_objects = 0;

void StopSystemTimer(std::uintptr_t id) {
  if (g_registry != nullptr) g_registry->receiver.killTimer(static_cast<int>(id));
}

}  // namespace

FCTimerNotify::FCTimerNotify() {
  ++g_live_objects;
  if (g_registry == nullptr) g_registry = new TimerRegistry;
}

FCTimerNotify::~FCTimerNotify() {
  KillTimer();
  if (--g_live_objects == 0) {
    delete g_registry;
    g_registry = nullptr;
  }
}

void FCTimerNotify::SetTimer(unsigned milliseconds) {
  if (g_registry == nullptr) return;
  // The new timer is asked for before the old one is stopped, so that a
  // restarted timer always fires under an id of its own.
  const int id = g_registry->receiver.startTimer(static_cast<int>(milliseconds), Qt::CoarseTimer);
  KillTimer();
  if (id <= 0) return;  // no timer: OnTimer is never called
  timer_id_ = static_cast<std::uintptr_t>(id);
  g_registry->timers[timer_id_] = this;
}

void FCTimerNotify::KillTimer() {
  if (timer_id_ == 0) return;
  if (g_registry != nullptr) g_registry->timers.erase(timer_id_);
  StopSystemTimer(timer_id_);
  timer_id_ = 0;
}

void TimerProc(std::uintptr_t timer_id) {
  if (g_registry == nullptr) return;
  const auto found = g_registry->timers.find(timer_id);
  if (found != g_registry->timers.end()) found->second->OnTimer();
}

bool TimerRegistryExists() { return g_registry != nullptr; }

std::size_t TimerRegistrySize() { return g_registry == nullptr ? 0 : g_registry->timers.size(); }

FCTimerNotify* TimerRegistryLookup(std::uintptr_t timer_id) {
  if (g_registry == nullptr) return nullptr;
  const auto found = g_registry->timers.find(timer_id);
  return found == g_registry->timers.end() ? nullptr : found->second;
}

int LiveTimerObjects() { return g_live_objects; }
