/*
 * Compares the present moment with the last saved visit, once per run, and updates the visit
 * counters from the result. The four saved values live in one VisitState built on first use, and
 * nowDayType doubles as the mark that the work is done. Count getters trigger the computation; the
 * setters and date accessors do not.
 */
#include "game/foundation/time/DailyVisit.h"

#include <limits>
#include <memory>

#include "engine/prefs/PlayerPrefs.h"
#include "game/foundation/storage/DateTimeStorageData.h"
#include "game/foundation/storage/IntStorageData.h"

namespace game {

namespace {

struct VisitState {
  DateTimeStorageData firstVisit{DailyVisit::FirstVisitKey};
  DateTimeStorageData lastVisit{DailyVisit::LastVisitKey};
  IntStorageData numberDaysVisited{DailyVisit::NumberDaysVisitedKey, 0, true};
  IntStorageData numberDaysVisitedInARow{DailyVisit::NumberDaysVisitedInARowKey, 1, true};
};

// Holding the state behind a pointer lets Reset destroy it, so the next State() call loads the
// saved values afresh.
std::unique_ptr<VisitState>& StateSlot() {
  static std::unique_ptr<VisitState> state;
  return state;
}

VisitState& State() {
  auto& slot = StateSlot();
  if (!slot) slot = std::make_unique<VisitState>();
  return *slot;
}

engine::DateTime Now() { return engine::IWallClock::Current().Now(); }

// An absent (or unreadable) date reads as the present moment.
engine::DateTime OrNow(DateTimeStorageData& date) {
  engine::DateTime value = date.Value();
  return value == engine::DateTime::MinValue() ? Now() : value;
}

// Text that cannot be parsed still counts as saved, so an unreadable date is not taken for a first
// run.
bool IsSaved(const char* key) {
  return engine::PlayerPrefs::HasKey(key) && !engine::PlayerPrefs::GetString(key, "").empty();
}

}  // namespace

DayType DailyVisit::nowDayType = DayType::None;

void DailyVisit::SessionStarted() {
  if (!IsSaved(FirstVisitKey)) State().firstVisit.Value(Now());
  EnsureComputed();
}

void DailyVisit::EnsureComputed() {
  if (nowDayType != DayType::None) return;
  VisitState& state = State();
  // Replaces None at once, so later calls return early; the branches below override it when a day
  // or more has passed.
  nowDayType = DayType::Default;
  bool firstRun = !IsSaved(LastVisitKey);
  engine::DateTime now = Now();
  engine::DateTime last = firstRun ? now : OrNow(state.lastVisit);
  std::int64_t days = engine::DateTime::DaysBetween(last, now);
  // Must follow the span calculation, which needs the old date. It is saved on every run, so runs
  // at 0, 20 and 40 hours all give Default.
  state.lastVisit.Value(now);
  if (firstRun) {
    state.numberDaysVisited.Value(1);
    state.numberDaysVisitedInARow.Value(0);
  } else if (days == 1) {
    // After a first run (visited 1, in a row 0), a run 30 hours later gives 2 and 1; another 50
    // hours after that gives 3 and 1.
    nowDayType = DayType::DayInARow;
    state.numberDaysVisited.Value(state.numberDaysVisited.Value() + 1);
    state.numberDaysVisitedInARow.Value(state.numberDaysVisitedInARow.Value() + 1);
  } else if (days >= 2) {
    nowDayType = DayType::DaiInARowFail;
    state.numberDaysVisited.Value(state.numberDaysVisited.Value() + 1);
    state.numberDaysVisitedInARow.Value(1);
  }
}

DayType DailyVisit::CurrentDayType() {
  EnsureComputed();
  return nowDayType;
}

int DailyVisit::NumberDaysVisited() {
  EnsureComputed();
  return State().numberDaysVisited.Value();
}

// Does not compute first, so a count set before the run's first query can still be changed by
// EnsureComputed.
void DailyVisit::NumberDaysVisited(int value) { State().numberDaysVisited.Value(value); }

int DailyVisit::NumberDaysVisitedInARow() {
  EnsureComputed();
  return State().numberDaysVisitedInARow.Value();
}

void DailyVisit::NumberDaysVisitedInARow(int value) { State().numberDaysVisitedInARow.Value(value); }

int DailyVisit::NumberDaysSinceTheFirstLaunch() {
  EnsureComputed();
  std::int64_t days = engine::DateTime::DaysBetween(FirstVisitDate(), LastVisitDate());
  // Clamps the 64-bit count to int's range; it is negative when the first date is a day or more
  // after the last.
  if (days > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (days < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(days);
}

engine::DateTime DailyVisit::FirstVisitDate() { return OrNow(State().firstVisit); }
void DailyVisit::FirstVisitDate(engine::DateTime date) { State().firstVisit.Value(date); }
engine::DateTime DailyVisit::LastVisitDate() { return OrNow(State().lastVisit); }
void DailyVisit::LastVisitDate(engine::DateTime date) { State().lastVisit.Value(date); }

void DailyVisit::Reset() {
  // Drops only what is in memory; the preferences stay, so the next computation starts from the
  // saved dates and counts.
  StateSlot().reset();
  nowDayType = DayType::None;
}

}  // namespace game
