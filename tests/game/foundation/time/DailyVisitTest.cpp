/*
 * Checks how a run is classified by the time since the previous visit, and how the visit counters
 * and saved dates follow from it. DailyVisit keeps its state in statics, so a new run is imitated
 * by moving a manual clock, resetting those statics and starting a session over the same saved
 * data. The classification is then cached until the next reset.
 */
#include "game/foundation/time/DailyVisit.h"

#include <gtest/gtest.h>

#include "engine/prefs/PlayerPrefs.h"
#include "tests/engine/prefs/PrefsTestSupport.h"
#include "tests/fixtures/TestWorld.h"

namespace {

using engine::DateTime;
using game::DailyVisit;
using game::DayType;

class DailyVisitTest : public ::testing::Test {
 protected:
  DailyVisitTest() {
    engine::IWallClock::SetCurrent(&clock);
    // The statics outlive a test, so they are cleared on both sides of it.
    DailyVisit::Reset();
  }
  ~DailyVisitTest() override {
    DailyVisit::Reset();
    engine::IWallClock::SetCurrent(nullptr);
  }
  // A new run of the game `hours` after the previous one, over the same saved data.
  DayType RunAfter(double hours) {
    clock.AdvanceSeconds(hours * 3600);
    // Without the reset the day type cached by the previous run would be returned again.
    DailyVisit::Reset();
    DailyVisit::SessionStarted();
    return DailyVisit::CurrentDayType();
  }

  prefs_test::ScopedEnv tz{"TZ", "MSK-3"};
  engine::ManualWallClock clock{*DateTime::FromParts(2024, 3, 1, 9, 0, 0, 0, engine::DateTimeKind::Utc)};
  testing_support::TestWorld w;
};

TEST_F(DailyVisitTest, DayTypesCountWholeTwentyFourHourDaysSinceThePreviousRun) {
  struct Case {
    double hoursLater;
    DayType type;
    int visited;
    int inARow;
  };
  // Hours count from the row before, and only whole days matter: 47.9 h is one day and extends the
  // row to 2, while 49 h is two days, so the row restarts at 1.
  const Case runs[] = {
      {0, DayType::Default, 1, 0},  // the first run: nothing saved
      {23, DayType::Default, 1, 0},
      {24, DayType::DayInARow, 2, 1},
      {47.9, DayType::DayInARow, 3, 2},
      {49, DayType::DaiInARowFail, 4, 1},
      {72, DayType::DaiInARowFail, 5, 1},
      {-5, DayType::Default, 5, 1},             // clock set back
      {0.0001, DayType::Default, 5, 1},         // under a second after the last visit
  };
  for (const Case& r : runs) {
    SCOPED_TRACE(r.hoursLater);
    EXPECT_EQ(RunAfter(r.hoursLater), r.type);
    EXPECT_EQ(DailyVisit::NumberDaysVisited(), r.visited);
    EXPECT_EQ(DailyVisit::NumberDaysVisitedInARow(), r.inARow);
    // Compared in UTC because the visit is kept as local time. It holds in the rows with the clock
    // set back too, so the date is replaced on each run.
    EXPECT_EQ(DailyVisit::LastVisitDate().ToUniversalTime().Ticks(), clock.UtcNow().Ticks());
  }
  // "lastVisit" is a plain local date with its offset.
  std::string saved = engine::PlayerPrefs::GetString(DailyVisit::LastVisitKey);
  EXPECT_EQ(saved.substr(saved.size() - 6), "+03:00");
  // The rows add up to 210 hours, and 210 / 24 gives 8 whole days. The dropped fractions do not
  // change that.
  EXPECT_EQ(DailyVisit::NumberDaysSinceTheFirstLaunch(), (23 + 24 + 47 + 49 + 72 - 5) / 24);
}

TEST_F(DailyVisitTest, TheDayTypeIsComputedOncePerRun) {
  EXPECT_EQ(DailyVisit::nowDayType, DayType::None);
  // Asking for a counter is enough to trigger the computation, as the day type checked before and
  // after shows.
  EXPECT_EQ(DailyVisit::NumberDaysVisited(), 1);
  EXPECT_EQ(DailyVisit::nowDayType, DayType::Default);
  // Thirty hours would make a new day in a new run, but here the cached type stands.
  clock.AdvanceSeconds(30 * 3600);
  EXPECT_EQ(DailyVisit::CurrentDayType(), DayType::Default);
  EXPECT_EQ(DailyVisit::NumberDaysVisited(), 1);
  EXPECT_FALSE(engine::PlayerPrefs::HasKey(DailyVisit::FirstVisitKey));  // only SessionStarted saves it
}

TEST_F(DailyVisitTest, AnUnreadableLastVisitChangesNothingButIsReplaced) {
  RunAfter(0);
  RunAfter(25);
  engine::PlayerPrefs::SetString(DailyVisit::LastVisitKey, "yesterday-ish");
  // Without a readable previous date no gap can be measured, so the counters keep the 2 and 1 left
  // by the second run.
  EXPECT_EQ(RunAfter(25), DayType::Default);
  EXPECT_EQ(DailyVisit::NumberDaysVisited(), 2);
  EXPECT_EQ(DailyVisit::NumberDaysVisitedInARow(), 1);
  EXPECT_TRUE(w.log().Contains(engine::LogType::Warning, "lastVisit"));
  EXPECT_TRUE(DateTime::ParseRoundTrip(engine::PlayerPrefs::GetString(DailyVisit::LastVisitKey)).has_value());
}

}  // namespace
