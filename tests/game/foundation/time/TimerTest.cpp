/*
 * Checks countdown timers whose trigger date is saved under the timer's name, and the manager
 * component that ticks them. A timer finds its saved date or, if automatic, arms itself; starting
 * it registers it with the manager, which ticks it at once and then every second. Remaining time
 * comes from the wall clock, while the passes are driven by the engine, so the fixture advances
 * both together. The manager has to exist before a timer is started.
 */
#include "game/foundation/time/Timer.h"

#include <gtest/gtest.h>

#include "engine/prefs/PlayerPrefs.h"
#include "game/foundation/time/TimerManager.h"
#include "tests/engine/prefs/PrefsTestSupport.h"
#include "tests/fixtures/TestWorld.h"

namespace {

using engine::DateTime;
using engine::LogType;
using game::Timer;
using game::TimerManager;

class TimerTest : public ::testing::Test {
 protected:
  TimerTest() {
    engine::IWallClock::SetCurrent(&clock);
    manager = w.engine().CreateGameObject("Timers")->AddComponent<TimerManager>();
  }
  ~TimerTest() override { engine::IWallClock::SetCurrent(nullptr); }
  // One real second passes, on the wall clock and the engine's clock.
  void Second() {
    // The wall clock moves first, so a tick run during the engine step already sees the new time.
    clock.AdvanceSeconds(1);
    w.StepSeconds(1, 0.25);
  }
  // Plants a trigger date as if an earlier run had armed the timer; a negative offset puts it in
  // the past. Call it before building the timer of that name.
  void SaveTrigger(const std::string& name, double secondsFromNow) {
    engine::PlayerPrefs::SetString(name, clock.Now().AddSeconds(secondsFromNow).ToRoundTripString());
  }

  prefs_test::ScopedEnv tz{"TZ", "MSK-3"};
  engine::ManualWallClock clock{*DateTime::FromParts(2024, 3, 1, 9, 0, 0, 0, engine::DateTimeKind::Utc)};
  testing_support::TestWorld w;
  TimerManager* manager = nullptr;
};

TEST_F(TimerTest, AnAutomaticTimerNeverArmedArmsItselfAtOnce) {
  Timer timer("daily", 90, true, false);
  EXPECT_EQ(timer.Seconds(), 90);
  EXPECT_EQ(timer.TriggerDate().Kind(), engine::DateTimeKind::Local);
  // The clock stands at 09:00 UTC, which is 12:00 local time, and 90 seconds later is 12:01:30.
  EXPECT_EQ(w.log().Count(LogType::Info, "Timer daily invoked at 2024-03-01T12:01:30.0000000+03:00"), 1);

  Timer manual("manual", 90, false, false);  // not automatic: stays unarmed
  EXPECT_EQ(manual.TriggerDate(), DateTime::MinValue());
  // The unarmed date is the smallest possible one, so the remaining time is far below zero.
  EXPECT_LT(manual.Seconds(), 0);
}

TEST_F(TimerTest, ADatePassedWhileClosedTriggersOnTheFirstTickInsideTheRegistration) {
  SaveTrigger("offer", -3600);
  Timer timer("offer", 60, false, false);
  int triggers = 0;
  // Has to be attached before Start(), because the trigger fires inside that call.
  timer.timerTriggerAction.Add([&triggers] { ++triggers; });
  timer.Start();
  EXPECT_EQ(triggers, 1);
  EXPECT_FALSE(timer.IsStarted());  // a non-automatic timer leaves the manager
  EXPECT_TRUE(manager->timers.empty());
  EXPECT_EQ(manager->RunningRoutineCount(), 0);
}

TEST_F(TimerTest, AnAutomaticTriggerReArmsTwiceBothToNowPlusTheDelay) {
  SaveTrigger("chest", 2);
  Timer timer("chest", 30, true, false);
  std::vector<int> updates;
  int triggers = 0;
  timer.timerUpdateAction.Add([&updates](int s) { updates.push_back(s); });
  timer.timerTriggerAction.Add([&triggers] { ++triggers; });
  timer.Start();
  Second();
  EXPECT_EQ(triggers, 0);
  Second();
  // Start() reports 2 and the first second 1. The next pass triggers instead of reporting 0.
  EXPECT_EQ(updates, (std::vector<int>{2, 1}));
  EXPECT_EQ(triggers, 1);
  // The trigger comes at 12:00:02, so arming twice gives the same date, 30 seconds on, and the
  // timer does not drift.
  EXPECT_EQ(w.log().Count(LogType::Info, "Timer chest invoked at 2024-03-01T12:00:32.0000000+03:00"), 2);
  EXPECT_EQ(timer.Seconds(), 30);
  EXPECT_TRUE(timer.IsStarted());
}

TEST_F(TimerTest, ATimerThatLeavesDuringItsTickMakesTheNextOneWaitAPass) {
  SaveTrigger("first", 2);
  SaveTrigger("second", 100);
  // The last argument registers the timer during construction. The listener below is attached
  // afterwards, so it counts only later passes.
  Timer first("first", 60, false, true);
  Timer second("second", 60, false, true);
  int secondTicks = 0;
  second.timerUpdateAction.Add([&secondTicks](int) { ++secondTicks; });
  Second();  // pass: first 1 s left, second ticks
  EXPECT_EQ(secondTicks, 1);
  Second();  // pass: first triggers and leaves; second moved into its place is skipped
  EXPECT_FALSE(first.IsStarted());
  EXPECT_EQ(secondTicks, 1);
  Second();
  EXPECT_EQ(secondTicks, 2);
}

TEST_F(TimerTest, RegisteringTwiceKeepsOneEntryAndOneTickerAndTimeScaleZeroDoesNotHoldIt) {
  SaveTrigger("t", 100);
  Timer timer("t", 60, false, false);
  int ticks = 0;
  timer.timerUpdateAction.Add([&ticks](int) { ++ticks; });
  timer.Start();
  timer.Start();
  EXPECT_EQ(manager->timers.size(), 1u);
  EXPECT_EQ(manager->RunningRoutineCount(), 1);
  EXPECT_EQ(ticks, 1);
  w.engine().TimeData().timeScale = 0;
  Second();
  Second();
  EXPECT_EQ(ticks, 3);

  manager->setEnabled(false);  // a disabled manager stops; enabled again it goes on
  Second();
  EXPECT_EQ(ticks, 3);
  manager->setEnabled(true);
  // Enabling runs a pass at once, without waiting for the next second, and still leaves a single
  // ticker.
  EXPECT_EQ(ticks, 4);
  EXPECT_EQ(manager->RunningRoutineCount(), 1);
}

TEST_F(TimerTest, DestroyingATimerTakesItOutOfTheManager) {
  {
    Timer timer("gone", 60, true, true);
    EXPECT_EQ(manager->timers.size(), 1u);
  }
  EXPECT_TRUE(manager->timers.empty());
  Second();  // nothing dangles
}

TEST_F(TimerTest, FormattedTimeShowsTheHoursOfTheDayPart) {
  struct Case {
    double seconds;
    const char* text;
  };
  // Whole days are dropped: 25 hours is one day and one hour, so it shows 01. A negative rest
  // keeps its sign before the two padded digits.
  const Case cases[] = {{25 * 3600, "01:00:00"}, {59, "00:00:59"}, {-5, "00:00:-05"}, {3 * 3600 + 4 * 60 + 5, "03:04:05"}};
  for (const Case& c : cases) {
    SaveTrigger("fmt", c.seconds);
    // A new timer for each row, so that it picks up the date just saved under the shared name.
    Timer timer("fmt", 60, false, false);
    EXPECT_EQ(timer.GetFormatedTime("{0:D2}:{1:D2}:{2:D2}"), c.text);
  }
}

TEST_F(TimerTest, SecondsLeftDoNotDependOnTheTimeZone) {
  int before = 0;
  {
    prefs_test::ScopedEnv utc{"TZ", "UTC0"};
    Timer timer("zone", 7200, true, false);
    before = timer.Seconds();
  }
  prefs_test::ScopedEnv india{"TZ", "IST-5:30"};
  // Not automatic, so the 7200 can only come from the saved date. Its offset matters: the same
  // digits taken as Indian time would be 5.5 hours earlier and give -12600.
  Timer timer("zone", 7200, false, false);
  EXPECT_EQ(timer.Seconds(), before);
  EXPECT_EQ(before, 7200);
}

}  // namespace
