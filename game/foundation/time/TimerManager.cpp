/*
 * Keeps a list of borrowed timer pointers and runs one ticking routine for as long as the list has
 * entries. Timers join and leave through the static calls, and a destroyed timer takes its own
 * pointer out.
 */
#include "game/foundation/time/TimerManager.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "game/foundation/time/Timer.h"

namespace game {

void TimerManager::Register(Timer* timer) {
  if (!timer) return;
  if (TimerManager* manager = Instance()) {
    manager->RegisterTimer(timer);
  } else {
    engine::Debug::LogWarning("No TimerManager is running; timer " + timer->timerName + " does not tick");
  }
}

void TimerManager::Unregister(Timer* timer) {
  if (!timer) return;
  if (TimerManager* manager = Instance()) manager->UnregisterTimer(timer);
}

void TimerManager::RegisterTimer(Timer* timer) {
  if (!timer || IsStarted(timer)) return;
  // The timer must be in the list before the ticker starts, because the routine ends at once on an
  // empty list.
  timers.push_back(timer);
  if (timers.size() == 1) StartTicker();
}

void TimerManager::UnregisterTimer(Timer* timer) {
  auto it = std::find(timers.begin(), timers.end(), timer);
  if (it == timers.end()) return;
  timers.erase(it);
  if (timers.empty()) StopTicker();
}

bool TimerManager::IsStarted(const Timer* timer) const {
  return std::find(timers.begin(), timers.end(), timer) != timers.end();
}

void TimerManager::StartTicker() { _ticker = StartCoroutine(Ticking(this)); }

void TimerManager::StopTicker() { StopAllCoroutines(); }

void TimerManager::OnEnable() {
  // Without the running check a second routine could start and tick each timer twice a second.
  if (!timers.empty() && !IsRoutineRunning(_ticker)) StartTicker();
}

engine::Routine TimerManager::Ticking(TimerManager* self) {
  while (!self->timers.empty()) {
    // An index is used because a tick may add or remove timers, which would invalidate iterators.
    for (std::size_t i = 0; i < self->timers.size(); ++i) self->timers[i]->Tick();
    co_await engine::RealSeconds(1);
  }
}

}  // namespace game
