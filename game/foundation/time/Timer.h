#pragma once
// A named countdown to a saved moment, ticked once per real second by TimerManager.
//
// - The trigger date is a DateTimeStorageData under the timer's name (made on first use,
//   saving on every change); a timer never armed reads the smallest date.
// - Seconds(): whole seconds (fraction dropped) from the present moment to the trigger date,
//   both as absolute instants (a local date is placed by its offset, an unspecified one counts
//   as local), so it does not depend on the time zone; negative once the date has passed.
// - Re-arming: next = local now + delayInSeconds; logs "Timer {0} invoked at {1}"; saves it.
// - Constructor, in order: keeps the arguments; SetDelay (which re-arms at once when the
//   trigger date's year is at least two before the present year, as for a timer never armed,
//   and the timer re-arms automatically); InitEvents (the trigger's first handler re-arms an
//   automatic timer); registers with the manager when autoStartTimer.
// - Tick(): s = Seconds(); s >= 1 raises timerUpdateAction(s); otherwise raises
//   timerTriggerAction and then re-arms again when automatic (so an automatic timer re-arms
//   twice, both to now + delay), or else leaves the manager. Returns s.
// - GetFormatedTime(format): the format over (hours of the day part 0..23, minutes, seconds)
//   of Seconds(); whole days are dropped, so 25 hours shows 1 hour.
// Destroying a timer takes it out of the manager. Main thread only.

#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/time/DateTime.h"
#include "game/foundation/storage/DateTimeStorageData.h"

namespace game {

class Timer {
 public:
  Timer(std::string timerName, int delayInSeconds, bool autoRegisterNextTrigger, bool autoStartTimer);
  virtual ~Timer();
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;

  std::string timerName = "timerUniqueName";
  int delayInSeconds = 60;
  bool autoRegisterNextTrigger = false;
  bool autoStartTimer = false;
  engine::Event<> timerTriggerAction;
  engine::Event<int> timerUpdateAction;

  void SetDelay(int delay);
  engine::DateTime TriggerDate();
  int Seconds();
  void SetNextTriggerTime(engine::DateTime date);

  void Start();
  void Stop();
  bool IsStarted() const;

  int Tick() { return SecondsToTrigger(); }
  int SecondsToTrigger();
  std::string GetFormatedTime(const std::string& format);

 protected:
  void InitEvents();

 private:
  DateTimeStorageData& NextTimerTrigger();
  void RegisterNextTrigger();

  std::unique_ptr<DateTimeStorageData> nextTimerTrigger;
};

}  // namespace game
