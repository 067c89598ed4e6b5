#pragma once
// Classifies each run by the days since the previous one and counts visit days.
//
// Saved: "firstVisit", "lastVisit" (plain round-trip dates; absent reads as the present moment),
// "numberDaysVisited" (encrypted int, default 0), "numberDaysVisitedInARow" (encrypted int,
// default 1). The present moment is IWallClock::Current().Now().
//
// The day type is computed once per run, the first time any operation asks:
//   span = now - "lastVisit", days = its whole 24-hour days; then now is saved as "lastVisit";
//   no "lastVisit" saved before (the first run):  visited 1, in a row 0, Default
//   days == 1:                                     DayInARow, visited + 1, in a row + 1
//   days >= 2:                                     DaiInARowFail, visited + 1, in a row 1
//   otherwise (under 24 h, or a clock set back):   Default, nothing changes
// Days are 24-hour periods, not calendar days: 23 hours later is Default, 25 hours DayInARow.
// A "lastVisit" that cannot be read counts as the present moment (nothing changes).
//
// The state is the run's: Reset() forgets it (a new run, for tests).

#include "engine/time/DateTime.h"
#include "game/foundation/time/DayType.h"

namespace game {

class DailyVisit {
 public:
  static constexpr const char* FirstVisitKey = "firstVisit";
  static constexpr const char* LastVisitKey = "lastVisit";
  static constexpr const char* NumberDaysVisitedKey = "numberDaysVisited";
  static constexpr const char* NumberDaysVisitedInARowKey = "numberDaysVisitedInARow";

  // The type of this run; None until computed.
  static DayType nowDayType;

  // At start-up: on the first run of the installation (no "firstVisit" saved yet) saves the
  // present moment as "firstVisit"; then computes the day type.
  static void SessionStarted();

  static DayType CurrentDayType();
  static int NumberDaysVisited();
  static void NumberDaysVisited(int value);
  static int NumberDaysVisitedInARow();
  static void NumberDaysVisitedInARow(int value);
  // Whole days from "firstVisit" to "lastVisit".
  static int NumberDaysSinceTheFirstLaunch();

  static engine::DateTime FirstVisitDate();
  static void FirstVisitDate(engine::DateTime date);
  static engine::DateTime LastVisitDate();
  static void LastVisitDate(engine::DateTime date);

  static void Reset();

 private:
  static void EnsureComputed();
};

}  // namespace game
