#pragma once
// Calendar dates and the wall clock.
//
// A DateTime is a count of 100-ns ticks since 0001-01-01 00:00:00 plus a kind: Utc (ticks
// count UTC time), Local (ticks count the wall-clock time of the machine's time zone, TZ) or
// Unspecified (a wall-clock time of no known zone; where an instant is needed it counts as
// local). The default value is the smallest date, 0001-01-01 00:00, Unspecified.
// The range is 0001-01-01 to 9999-12-31 23:59:59.9999999; arithmetic clamps to it.
//
// Round-trip text ("o"): yyyy-MM-ddTHH:mm:ss.fffffff and then "Z" for Utc, "+hh:mm"/"-hh:mm"
// (the local zone's offset at that instant) for Local, nothing for Unspecified; always seven
// decimals, so the ticks survive. Reading: "Z" gives Utc; an offset gives the instant, turned
// into this machine's local time (Local); no suffix gives Unspecified. The reader also takes
// 0-7 decimals; anything else (spaces, other separators, out-of-range fields) fails.
//
// Arithmetic:
// - AddTicks/AddSeconds/AddMinutes/AddHours/AddDays move the tick count and keep the kind
//   (on a Local date that is wall-clock arithmetic, as the count is wall-clock time).
// - AddLocalDays(n) on a Local or Unspecified date: n calendar days later at the same local
//   time of day, through mktime with tm_isdst = -1 (a time that falls in a DST gap moves on
//   by the gap). On a Utc date it is AddDays.
// - SecondsBetween / DaysBetween: whole seconds / whole 24-hour days from one instant to
//   another (both turned into UTC first), the fraction dropped, negative once passed.
// - ==, != compare ticks and kind; <, <=, >, >= compare ticks only.
// Local conversions use localtime_r, mktime and timegm: they read TZ (call tzset after
// changing it). A local time that occurs twice (clocks set back) resolves as mktime chooses.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class DateTimeKind { Unspecified = 0, Utc = 1, Local = 2 };

class DateTime {
 public:
  static constexpr std::int64_t TicksPerMillisecond = 10'000;
  static constexpr std::int64_t TicksPerSecond = 10'000'000;
  static constexpr std::int64_t TicksPerMinute = 60 * TicksPerSecond;
  static constexpr std::int64_t TicksPerHour = 60 * TicksPerMinute;
  static constexpr std::int64_t TicksPerDay = 24 * TicksPerHour;
  static constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999
  static constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000;  // 1970-01-01

  constexpr DateTime() = default;
  // Ticks outside the range are clamped to it.
  constexpr DateTime(std::int64_t ticks, DateTimeKind kind)
      : _ticks(ticks < 0 ? 0 : (ticks > MaxTicks ? MaxTicks : ticks)), _kind(kind) {}
  // A calendar date and time; nullopt when a field is out of range.
  static std::optional<DateTime> FromParts(int year, int month, int day, int hour = 0, int minute = 0,
                                           int second = 0, std::int64_t fractionTicks = 0,
                                           DateTimeKind kind = DateTimeKind::Unspecified);
  // Seconds since 1970-01-01 UTC as a Utc date.
  static DateTime FromUnixSeconds(std::int64_t seconds);

  static constexpr DateTime MinValue() { return DateTime(); }
  static constexpr DateTime MaxValue() { return DateTime(MaxTicks, DateTimeKind::Unspecified); }

  constexpr std::int64_t Ticks() const { return _ticks; }
  constexpr DateTimeKind Kind() const { return _kind; }
  int Year() const;
  int Month() const;
  int Day() const;
  int Hour() const { return static_cast<int>(_ticks / TicksPerHour % 24); }
  int Minute() const { return static_cast<int>(_ticks / TicksPerMinute % 60); }
  int Second() const { return static_cast<int>(_ticks / TicksPerSecond % 60); }
  int Millisecond() const { return static_cast<int>(_ticks / TicksPerMillisecond % 1000); }
  // 0 Sunday .. 6 Saturday.
  int DayOfWeek() const { return static_cast<int>((_ticks / TicksPerDay + 1) % 7); }
  std::int64_t TimeOfDayTicks() const { return _ticks % TicksPerDay; }
  // Midnight of the same day, same kind.
  DateTime Date() const { return DateTime(_ticks - TimeOfDayTicks(), _kind); }

  DateTime AddTicks(std::int64_t ticks) const;
  DateTime AddSeconds(double seconds) const;
  DateTime AddMinutes(double minutes) const;
  DateTime AddHours(double hours) const;
  DateTime AddDays(double days) const;
  DateTime AddLocalDays(int days) const;
  DateTime WithKind(DateTimeKind kind) const { return DateTime(_ticks, kind); }

  // Utc stays; Local and Unspecified are read as local time.
  DateTime ToUniversalTime() const;
  // Local stays; Utc is turned into local time; Unspecified is read as local time (same
  // ticks, Local kind).
  DateTime ToLocalTime() const;
  // The local zone's offset from UTC at this instant, in seconds (Utc: at that UTC instant;
  // Local or Unspecified: at that local time).
  std::int64_t LocalUtcOffsetSeconds() const;

  std::string ToRoundTripString() const;
  static std::optional<DateTime> ParseRoundTrip(std::string_view text);

  static std::int64_t SecondsBetween(const DateTime& from, const DateTime& to);
  static std::int64_t DaysBetween(const DateTime& from, const DateTime& to);

  friend constexpr bool operator==(const DateTime& a, const DateTime& b) {
    return a._ticks == b._ticks && a._kind == b._kind;
  }
  friend constexpr bool operator!=(const DateTime& a, const DateTime& b) { return !(a == b); }
  friend constexpr bool operator<(const DateTime& a, const DateTime& b) { return a._ticks < b._ticks; }
  friend constexpr bool operator<=(const DateTime& a, const DateTime& b) { return a._ticks <= b._ticks; }
  friend constexpr bool operator>(const DateTime& a, const DateTime& b) { return a._ticks > b._ticks; }
  friend constexpr bool operator>=(const DateTime& a, const DateTime& b) { return a._ticks >= b._ticks; }

 private:
  std::int64_t _ticks = 0;
  DateTimeKind _kind = DateTimeKind::Unspecified;
};

// Where the present date comes from. The game uses the system clock; tests inject a manual one.
class IWallClock {
 public:
  virtual ~IWallClock() = default;
  virtual DateTime UtcNow() const = 0;
  // The present local time (Local kind).
  DateTime Now() const { return UtcNow().ToLocalTime(); }

  // The clock the game reads (not owned). Null resets to the system clock.
  static void SetCurrent(IWallClock* clock);
  static IWallClock& Current();
};

class SystemWallClock : public IWallClock {
 public:
  DateTime UtcNow() const override;
};

class ManualWallClock : public IWallClock {
 public:
  explicit ManualWallClock(DateTime utcNow = DateTime(DateTime::UnixEpochTicks, DateTimeKind::Utc))
      : _utcNow(utcNow.ToUniversalTime()) {}
  DateTime UtcNow() const override { return _utcNow; }
  // Any kind; stored as the UTC instant.
  void Set(DateTime now) { _utcNow = now.ToUniversalTime(); }
  void AdvanceSeconds(double seconds) { _utcNow = _utcNow.AddSeconds(seconds); }

 private:
  DateTime _utcNow;
};

}  // namespace engine
