/*
 * Checks dates as a tick count plus a kind (UTC, local or unspecified): calendar fields, limits,
 * round-trip text, time zones and the replaceable wall clock. Whatever depends on local time sets
 * TZ through a ScopedEnv first, because conversions, offsets in text and local-day arithmetic read
 * the zone in force when they run. Differences are taken between instants, so the daylight-saving
 * tests compare what the wall clock shows with the seconds that really pass. The clock test
 * installs its own clock and must take it out again before it ends.
 */
#include "engine/time/DateTime.h"

#include <gtest/gtest.h>

#include "tests/engine/prefs/PrefsTestSupport.h"

namespace {

using engine::DateTime;
using engine::DateTimeKind;
using prefs_test::ScopedEnv;

// Zones written as POSIX rules, so the tests need no zone database.
constexpr const char* Moscow = "MSK-3";
// POSIX offsets count westward, so CET-1 is one hour ahead of UTC. Summer time runs from the last
// Sunday of March to the last Sunday of October, ending at 03:00.
constexpr const char* Berlin = "CET-1CEST,M3.5.0,M10.5.0/3";
// A half-hour offset, which catches code that handles whole hours alone.
constexpr const char* Kolkata = "IST-5:30";

// Builds a date that must be valid: value() throws if the parts are refused. The fraction is in
// ticks of 100 ns, so 5000000 is half a second.
DateTime Make(int y, int mo, int d, int h, int mi, int s, DateTimeKind kind, std::int64_t fraction = 0) {
  return DateTime::FromParts(y, mo, d, h, mi, s, fraction, kind).value();
}

TEST(DateTimeTest, CalendarFieldsAndLimits) {
  DateTime smallest;
  EXPECT_EQ(smallest.Ticks(), 0);
  EXPECT_EQ(smallest.Kind(), DateTimeKind::Unspecified);
  EXPECT_EQ(smallest.Year(), 1);
  EXPECT_EQ(DateTime::MaxValue().ToRoundTripString(), "9999-12-31T23:59:59.9999999");
  EXPECT_EQ(Make(1970, 1, 1, 0, 0, 0, DateTimeKind::Utc).Ticks(), DateTime::UnixEpochTicks);
  DateTime leap = Make(2024, 2, 29, 13, 2, 7, DateTimeKind::Utc, 1234567);
  EXPECT_EQ(leap.Year(), 2024);
  EXPECT_EQ(leap.Month(), 2);
  EXPECT_EQ(leap.Day(), 29);
  EXPECT_EQ(leap.Hour(), 13);
  EXPECT_EQ(leap.Minute(), 2);
  EXPECT_EQ(leap.Second(), 7);
  EXPECT_EQ(leap.DayOfWeek(), 4);  // Thursday
  // 2023 is not a leap year, so its 29 February is refused instead of rolling over into March.
  EXPECT_FALSE(DateTime::FromParts(2023, 2, 29).has_value());
  EXPECT_FALSE(DateTime::FromParts(0, 1, 1).has_value());
  // Arithmetic past either end stops at the limit instead of wrapping or failing.
  EXPECT_EQ(DateTime::MaxValue().AddDays(1).Ticks(), DateTime::MaxTicks);
  EXPECT_EQ(smallest.AddSeconds(-1).Ticks(), 0);
}

TEST(DateTimeTest, RoundTripTextKeepsTicksAndKind) {
  ScopedEnv tz("TZ", Moscow);
  struct Case {
    DateTime date;
    const char* text;
  };
  // The suffix carries the kind: an offset for local, "Z" for UTC, nothing for unspecified. The
  // fraction is written with seven digits, so a single tick reads ".0000001".
  const Case cases[] = {
      {Make(2020, 5, 4, 13, 2, 7, DateTimeKind::Local, 1234567), "2020-05-04T13:02:07.1234567+03:00"},
      {Make(2020, 5, 4, 10, 2, 7, DateTimeKind::Utc, 1234567), "2020-05-04T10:02:07.1234567Z"},
      {Make(2020, 5, 4, 13, 2, 7, DateTimeKind::Unspecified, 1), "2020-05-04T13:02:07.0000001"},
      {DateTime(), "0001-01-01T00:00:00.0000000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(c.date.ToRoundTripString(), c.text);
    auto back = DateTime::ParseRoundTrip(c.text);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, c.date);  // same ticks and kind
  }
}

TEST(DateTimeTest, ReadingAnOffsetGivesThatInstantInLocalTime) {
  ScopedEnv tz("TZ", Kolkata);
  auto date = DateTime::ParseRoundTrip("2020-05-04T13:02:07.5+03:00");
  ASSERT_TRUE(date);
  EXPECT_EQ(date->Kind(), DateTimeKind::Local);
  // 13:02:07.5 at +03:00 is 10:02:07.5 UTC, and adding 5:30 for the zone in force gives
  // 15:32:07.5.
  EXPECT_EQ(*date, Make(2020, 5, 4, 15, 32, 7, DateTimeKind::Local, 5000000));
  EXPECT_EQ(date->ToRoundTripString(), "2020-05-04T15:32:07.5000000+05:30");
  EXPECT_EQ(date->ToUniversalTime(), Make(2020, 5, 4, 10, 2, 7, DateTimeKind::Utc, 5000000));
}

TEST(DateTimeTest, MalformedTextDoesNotParse) {
  // Parsing is strict: no surrounding text or spaces, two digits for the offset's hour, one to
  // seven fraction digits after a point, and no out-of-range field, including an offset of +15:00.
  for (const char* bad : {"", "2020-05-04", "2020-05-04 13:02:07", "2020-13-04T13:02:07", "2020-02-30T00:00:00",
                          "2020-05-04T24:00:00", "2020-05-04T13:02:07.", "2020-05-04T13:02:07.12345678",
                          "2020-05-04T13:02:07Zjunk", "2020-05-04T13:02:07+3:00", "2020-05-04T13:02:07+15:00",
                          " 2020-05-04T13:02:07", "garbage"}) {
    EXPECT_FALSE(DateTime::ParseRoundTrip(bad).has_value()) << bad;
  }
}

TEST(DateTimeTest, SecondsBetweenCountsRealTimeAcrossDaylightSaving) {
  ScopedEnv tz("TZ", Berlin);
  // 2021-03-28: clocks go from 02:00 to 03:00. Wall clock says two hours, one has passed.
  DateTime before = Make(2021, 3, 28, 1, 0, 0, DateTimeKind::Local);
  DateTime after = Make(2021, 3, 28, 3, 0, 0, DateTimeKind::Local);
  // 01:00 is still winter time, which is 00:00 UTC; 03:00 is already summer time, which is 01:00
  // UTC.
  EXPECT_EQ(DateTime::SecondsBetween(before, after), 3600);
  EXPECT_EQ(DateTime::SecondsBetween(after, before), -3600);
  EXPECT_EQ(DateTime::SecondsBetween(before, after.AddTicks(9'999'999)), 3600);  // fraction dropped
  // A UTC date against a local one: both as instants.
  EXPECT_EQ(DateTime::SecondsBetween(Make(2021, 3, 28, 0, 0, 0, DateTimeKind::Utc), after), 3600);
  // An unspecified date counts as local time.
  EXPECT_EQ(DateTime::SecondsBetween(before.WithKind(DateTimeKind::Unspecified), after), 3600);
}

TEST(DateTimeTest, SecondsToALocalDateDoNotDependOnTheZone) {
  DateTime utcNow = Make(2022, 6, 1, 12, 0, 0, DateTimeKind::Utc);
  // Evaluated inside each block below, so it converts with that block's zone. In Kolkata, 12:00
  // UTC becomes 17:30, plus five hours is 22:30+05:30, which is 17:00 UTC and so again five hours
  // away.
  auto trigger = [&] { return utcNow.ToLocalTime().AddHours(5); };
  std::int64_t inUtc, inKolkata;
  {
    ScopedEnv tz("TZ", "UTC0");
    inUtc = DateTime::SecondsBetween(utcNow, *DateTime::ParseRoundTrip(trigger().ToRoundTripString()));
  }
  {
    ScopedEnv tz("TZ", Kolkata);
    inKolkata = DateTime::SecondsBetween(utcNow, *DateTime::ParseRoundTrip(trigger().ToRoundTripString()));
  }
  EXPECT_EQ(inUtc, 5 * 3600);
  EXPECT_EQ(inKolkata, inUtc);
}

TEST(DateTimeTest, PlusOneLocalDayKeepsTheTimeOfDayAcrossDaylightSaving) {
  ScopedEnv tz("TZ", Berlin);
  struct Case {
    DateTime from;
    DateTime expected;
    std::int64_t realSeconds;
  };
  // In spring, 10:00 winter time is 09:00 UTC and 10:00 the next day is 08:00 UTC, 23 hours later.
  // In autumn the shift goes the other way and gives 25.
  const Case cases[] = {
      {Make(2021, 3, 27, 10, 0, 0, DateTimeKind::Local), Make(2021, 3, 28, 10, 0, 0, DateTimeKind::Local), 23 * 3600},
      {Make(2021, 10, 30, 10, 0, 0, DateTimeKind::Local), Make(2021, 10, 31, 10, 0, 0, DateTimeKind::Local),
       25 * 3600},
      // A time in the spring gap moves on by the gap.
      {Make(2021, 3, 27, 2, 30, 0, DateTimeKind::Local), Make(2021, 3, 28, 3, 30, 0, DateTimeKind::Local), 24 * 3600},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from.ToRoundTripString());
    DateTime next = c.from.AddLocalDays(1);
    EXPECT_EQ(next, c.expected);
    EXPECT_EQ(DateTime::SecondsBetween(c.from, next), c.realSeconds);
  }
  // UTC has no clock changes, so a local day is then a plain 24 hours.
  DateTime utc = Make(2021, 3, 27, 10, 0, 0, DateTimeKind::Utc);
  EXPECT_EQ(utc.AddLocalDays(1), utc.AddDays(1));
}

TEST(DateTimeTest, WholeDaysBetweenUtcInstants) {
  // Counts full 24-hour spans, not changes of date: 5 days and 23 hours give 5, and two hours
  // across a month's end give 0.
  EXPECT_EQ(DateTime::DaysBetween(Make(2021, 1, 28, 10, 0, 0, DateTimeKind::Utc),
                                  Make(2021, 2, 3, 9, 0, 0, DateTimeKind::Utc)),
            5);
  EXPECT_EQ(DateTime::DaysBetween(Make(2021, 1, 31, 23, 0, 0, DateTimeKind::Utc),
                                  Make(2021, 2, 1, 1, 0, 0, DateTimeKind::Utc)),
            0);
}

TEST(WallClockTest, ManualClockIsInjectableAndSystemClockIsNearNow) {
  engine::ManualWallClock manual(Make(2020, 1, 1, 0, 0, 0, DateTimeKind::Utc));
  engine::IWallClock::SetCurrent(&manual);
  manual.AdvanceSeconds(90.5);
  EXPECT_EQ(engine::IWallClock::Current().UtcNow(), Make(2020, 1, 1, 0, 1, 30, DateTimeKind::Utc, 5000000));
  {
    ScopedEnv tz("TZ", Moscow);
    EXPECT_EQ(engine::IWallClock::Current().Now(), Make(2020, 1, 1, 3, 1, 30, DateTimeKind::Local, 5000000));
  }
  // The installed clock is a local variable, so it must be withdrawn before it goes out of scope.
  // After that, Current() falls back to the system clock.
  engine::IWallClock::SetCurrent(nullptr);
  DateTime now = engine::IWallClock::Current().UtcNow();
  EXPECT_EQ(now.Kind(), DateTimeKind::Utc);
  EXPECT_GE(now.Year(), 2024);
}

}  // namespace
