#pragma once
// Ticks the registered timers once per second of real time (the time scale does not hold it),
// on a routine of its own object. A scene manager: Timer reaches it through Instance().
//
// - RegisterTimer(t) adds t once; when it added the first timer of an empty list it starts the
//   ticking routine, whose first pass runs inside this call.
// - UnregisterTimer(t) removes t; when the list becomes empty it stops the ticking.
// - Each pass ticks the timers by position, reading the list's length again after each tick
//   (a timer that leaves during its tick makes the one after it wait for the next pass), then
//   waits one real second. The routine ends when the list is empty.
// - A manager that was disabled with timers registered ticks again when it is enabled.
// The static Register / Unregister ignore a null timer; without a manager they do nothing
// (Register logs a warning).

#include <vector>

#include "engine/routine/Routine.h"
#include "engine/routine/RoutineScheduler.h"
#include "game/foundation/utility/Singletone.h"

namespace game {

class Timer;

class TimerManager : public Singletone<TimerManager> {
 public:
  TimerManager() {
    wantsFixedUpdate = false;
    wantsUpdate = false;
    wantsLateUpdate = false;
  }

  std::vector<Timer*> timers;

  static void Register(Timer* timer);
  static void Unregister(Timer* timer);

  void RegisterTimer(Timer* timer);
  void UnregisterTimer(Timer* timer);
  bool IsStarted(const Timer* timer) const;
  void StartTicker();
  void StopTicker();

  void OnEnable() override;

 private:
  static engine::Routine Ticking(TimerManager* self);
  engine::RoutineHandle _ticker{};
};

}  // namespace game
