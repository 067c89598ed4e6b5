/*
 * Counts down to a stored date and either re-arms or leaves the manager once that date is reached.
 * The time left is worked out from the clock on each call instead of being counted down, so late
 * or skipped ticks do not make it drift. Reads and writes of the date all pass through
 * NextTimerTrigger, which creates the storage on demand.
 */
#include "game/foundation/time/Timer.h"

#include <limits>

#include "engine/core/Debug.h"
#include "engine/text/Format.h"
#include "game/foundation/time/TimerManager.h"

namespace game {

Timer::Timer(std::string timerName, int delayInSeconds, bool autoRegisterNextTrigger, bool autoStartTimer)
    : timerName(std::move(timerName)),
      delayInSeconds(delayInSeconds),
      autoRegisterNextTrigger(autoRegisterNextTrigger),
      autoStartTimer(autoStartTimer) {
  SetDelay(delayInSeconds);
  InitEvents();
  if (autoStartTimer) Start();
}

Timer::~Timer() { TimerManager::Unregister(this); }

void Timer::SetDelay(int delay) {
  delayInSeconds = delay;
  int presentYear = engine::IWallClock::Current().Now().Year();
  // The flag is tested first, so a manual timer does not touch its storage here. In 2024 a date in
  // 2022 or earlier re-arms at once, while one in 2023 is left for the next tick. A date that is
  // still armed keeps its old moment, and the new delay counts from the next re-arm.
  if (autoRegisterNextTrigger && TriggerDate().Year() <= presentYear - 2) RegisterNextTrigger();
}

void Timer::InitEvents() {
  timerTriggerAction.Add([this] {
    if (autoRegisterNextTrigger) RegisterNextTrigger();
  });
}

DateTimeStorageData& Timer::NextTimerTrigger() {
  if (!nextTimerTrigger) nextTimerTrigger = std::make_unique<DateTimeStorageData>(timerName, true);
  return *nextTimerTrigger;
}

engine::DateTime Timer::TriggerDate() { return NextTimerTrigger().Value(); }

int Timer::Seconds() {
  std::int64_t s = engine::DateTime::SecondsBetween(engine::IWallClock::Current().UtcNow(), TriggerDate());
  // The difference is clamped before narrowing: the smallest date lies some 63 billion seconds
  // back, far outside the range of int.
  if (s > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (s < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(s);
}

void Timer::SetNextTriggerTime(engine::DateTime date) { NextTimerTrigger().Value(date); }

void Timer::RegisterNextTrigger() {
  engine::DateTime next = engine::IWallClock::Current().Now().AddSeconds(delayInSeconds);
  engine::Debug::Log(engine::Format("Timer {0} invoked at {1}", timerName, next.ToRoundTripString()));
  SetNextTriggerTime(next);
}

void Timer::Start() { TimerManager::Register(this); }
void Timer::Stop() { TimerManager::Unregister(this); }

bool Timer::IsStarted() const {
  TimerManager* manager = TimerManager::Instance();
  return manager && manager->IsStarted(this);
}

int Timer::SecondsToTrigger() {
  int s = Seconds();
  if (s >= 1) {
    timerUpdateAction.Raise(s);
  } else {
    timerTriggerAction.Raise();
    if (autoRegisterNextTrigger) {
      RegisterNextTrigger();
    } else {
      Stop();
    }
  }
  // This is the value read before any re-arm, so zero or less tells the caller that the timer
  // fired.
  return s;
}

std::string Timer::GetFormatedTime(const std::string& format) {
  int s = Seconds();
  // For 90061 seconds the arguments are 1, 1, 1, and for -90 they are 0, -1, -30.
  return engine::Format(format, s / 3600 % 24, s / 60 % 60, s % 60);
}

}  // namespace game
