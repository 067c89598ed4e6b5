/*
 * Converts tick counts to calendar fields, zone times and text, and back. Calendar work goes
 * through day counts based on 1970, which DaysToYearOne shifts to the tick origin in year 1. Zone
 * work goes through whole Unix seconds and the C library, and the ticks below a second are put
 * back afterwards. Sums that might leave the date range are formed in long double and end in
 * ClampTicks. The clock pointer is the one mutable global here, and Current reads it on each call.
 */
#include "engine/time/DateTime.h"

#include <cerrno>
#include <cmath>
#include <ctime>

namespace engine {

namespace {

// Days since 1970-01-01 of a proleptic Gregorian date.
constexpr std::int64_t DaysFromCivil(std::int64_t y, int m, int d) {
  // Counts years from March, so the leap day is the last day of its year and January and February
  // belong to the year before. 1970-01-01 becomes year 1969, era 4, yoe 369, doy 306, and the sum
  // 719468 cancels to day 0.
  y -= m <= 2 ? 1 : 0;
  // Division truncates toward zero, so negative years are shifted by 399 first to land in the era
  // below.
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const std::int64_t yoe = y - era * 400;
  const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

struct Civil {
  std::int64_t year;
  int month;
  int day;
};

// Inverse of DaysFromCivil, with the same March-based years inside 400-year eras of 146097 days.
constexpr Civil CivilFromDays(std::int64_t z) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const std::int64_t doe = z - era * 146097;
  // The corrections take out the leap days counted so far, so that dividing by 365 cannot run into
  // the next year early.
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const std::int64_t mp = (5 * doy + 2) / 153;
  const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  // mp counts from March = 0, so 10 and 11 are January and February, and the return adds back the
  // year they were moved from.
  const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  return {yoe + era * 400 + (m <= 2 ? 1 : 0), m, d};
}

constexpr std::int64_t DaysToYearOne = -DaysFromCivil(1, 1, 1);  // 719162
// Ties the calendar formula to the epoch constant in the header; changing either alone stops the
// build.
static_assert(DaysToYearOne * DateTime::TicksPerDay == DateTime::UnixEpochTicks);

// Ticks are never negative in a DateTime, so plain division already gives the right day.
Civil CivilOf(std::int64_t ticks) { return CivilFromDays(ticks / DateTime::TicksPerDay - DaysToYearOne); }

// The month must be 1 to 12, as it indexes the table unchecked; FromParts tests it before calling.
int DaysInMonth(std::int64_t year, int month) {
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : days[month - 1];
}

// Rounds down where plain division rounds toward zero: one tick before 1970 is second -1, not
// second 0.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  std::int64_t q = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

std::int64_t ClampTicks(long double ticks) {
  // Written as a negated test so that NaN also gives 0. Both limits are tested before the cast,
  // because converting an out-of-range value to an integer is undefined.
  if (!(ticks > 0)) return 0;
  if (ticks > static_cast<long double>(DateTime::MaxTicks)) return DateTime::MaxTicks;
  return static_cast<std::int64_t>(ticks);
}

// Drops the ticks below a second, which callers add back themselves. The -1 in tm_isdst leaves it
// to mktime to work out whether summer time applies.
std::tm TmOfWallTicks(std::int64_t ticks) {
  Civil c = CivilOf(ticks);
  std::int64_t secondOfDay = ticks % DateTime::TicksPerDay / DateTime::TicksPerSecond;
  std::tm t{};
  t.tm_year = static_cast<int>(c.year - 1900);
  t.tm_mon = c.month - 1;
  t.tm_mday = c.day;
  t.tm_hour = static_cast<int>(secondOfDay / 3600);
  t.tm_min = static_cast<int>(secondOfDay / 60 % 60);
  t.tm_sec = static_cast<int>(secondOfDay % 60);
  t.tm_isdst = -1;
  return t;
}

// UTC seconds since 1970 of a local broken-down time (mktime); the offset 0 if mktime fails.
std::int64_t UnixSecondsOfLocal(std::tm t) {
  // mktime rewrites its argument, so the fallback needs the untouched fields.
  std::tm copy = t;
  // -1 is also the valid result for one second before 1970, so errno, cleared here, tells failure
  // from that instant.
  errno = 0;
  std::time_t r = std::mktime(&t);
  if (r == static_cast<std::time_t>(-1) && errno != 0) return static_cast<std::int64_t>(timegm(&copy));
  return static_cast<std::int64_t>(r);
}

// The local zone's offset in seconds at a UTC instant (seconds since 1970).
std::int64_t OffsetAtUnixSeconds(std::int64_t unixSeconds) {
  std::time_t t = static_cast<std::time_t>(unixSeconds);
  std::tm local{};
  if (!localtime_r(&t, &local)) return 0;
  // Seconds east of UTC, with summer time included when it applies at that instant.
  return local.tm_gmtoff;
}

std::int64_t LocalTicksToUtcTicks(std::int64_t localTicks) {
  std::int64_t unixSeconds = UnixSecondsOfLocal(TmOfWallTicks(localTicks));
  long double utc = static_cast<long double>(unixSeconds) * DateTime::TicksPerSecond + DateTime::UnixEpochTicks +
                    localTicks % DateTime::TicksPerSecond;
  return ClampTicks(utc);
}

std::int64_t UtcTicksToLocalTicks(std::int64_t utcTicks) {
  // Rounding down keeps an instant before 1970 in its own second when the offset is looked up.
  std::int64_t unixSeconds = FloorDiv(utcTicks - DateTime::UnixEpochTicks, DateTime::TicksPerSecond);
  return ClampTicks(static_cast<long double>(utcTicks) +
                    static_cast<long double>(OffsetAtUnixSeconds(unixSeconds)) * DateTime::TicksPerSecond);
}

// Digits are collected lowest first and then written in reverse, padded with zeros: 7 at width 2
// gives "07". The value must not be negative, and digits beyond the width are dropped.
void AppendDigits(std::string& out, std::int64_t value, int width) {
  char buffer[24];
  int n = 0;
  for (int i = 0; i < width; ++i) {
    buffer[n++] = static_cast<char>('0' + value % 10);
    value /= 10;
  }
  while (n > 0) out.push_back(buffer[--n]);
}

// Reads exactly `width` digits at `pos`.
bool ReadDigits(std::string_view text, std::size_t& pos, int width, int& value) {
  // On failure pos stays where it was, but value may already hold some of the digits.
  if (pos + static_cast<std::size_t>(width) > text.size()) return false;
  value = 0;
  for (int i = 0; i < width; ++i) {
    char c = text[pos + static_cast<std::size_t>(i)];
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  pos += static_cast<std::size_t>(width);
  return true;
}

bool Expect(std::string_view text, std::size_t& pos, char c) {
  if (pos >= text.size() || text[pos] != c) return false;
  ++pos;
  return true;
}

// Null means the system clock. The pointer is not owned, so an injected clock must be reset before
// it is destroyed.
IWallClock* g_clock = nullptr;

}  // namespace

std::optional<DateTime> DateTime::FromParts(int year, int month, int day, int hour, int minute, int second,
                                            std::int64_t fractionTicks, DateTimeKind kind) {
  // The month test comes before DaysInMonth, and short-circuiting keeps a bad month out of its
  // table.
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) ||
      hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || fractionTicks < 0 ||
      fractionTicks >= TicksPerSecond) {
    return std::nullopt;
  }
  std::int64_t days = DaysFromCivil(year, month, day) + DaysToYearOne;
  std::int64_t ticks = days * TicksPerDay + hour * TicksPerHour + minute * TicksPerMinute +
                       second * TicksPerSecond + fractionTicks;
  return DateTime(ticks, kind);
}

DateTime DateTime::FromUnixSeconds(std::int64_t seconds) {
  return DateTime(ClampTicks(static_cast<long double>(seconds) * TicksPerSecond + UnixEpochTicks), DateTimeKind::Utc);
}

int DateTime::Year() const { return static_cast<int>(CivilOf(_ticks).year); }
int DateTime::Month() const { return CivilOf(_ticks).month; }
int DateTime::Day() const { return CivilOf(_ticks).day; }

// Adding in long double means a huge count cannot overflow before it is clamped.
DateTime DateTime::AddTicks(std::int64_t ticks) const {
  return DateTime(ClampTicks(static_cast<long double>(_ticks) + static_cast<long double>(ticks)), _kind);
}

DateTime DateTime::AddSeconds(double seconds) const {
  // Without this, ClampTicks would turn NaN into the smallest date. Infinities need no test, since
  // they clamp to the ends of the range.
  if (std::isnan(seconds)) return *this;
  // Rounds to the nearest tick, so that 0.1 s is exactly 1000000 ticks despite its inexact binary
  // form.
  long double delta = std::roundl(static_cast<long double>(seconds) * TicksPerSecond);
  return DateTime(ClampTicks(static_cast<long double>(_ticks) + delta), _kind);
}
DateTime DateTime::AddMinutes(double minutes) const { return AddSeconds(minutes * 60.0); }
DateTime DateTime::AddHours(double hours) const { return AddSeconds(hours * 3600.0); }
DateTime DateTime::AddDays(double days) const { return AddSeconds(days * 86400.0); }

DateTime DateTime::AddLocalDays(int days) const {
  if (_kind == DateTimeKind::Utc) return AddDays(days);
  std::tm t = TmOfWallTicks(_ticks);
  // The day may run past the end of the month, since mktime normalises it: January 31 plus 1 is
  // day 32, read as February 1.
  t.tm_mday += days;
  t.tm_isdst = -1;
  std::int64_t unixSeconds = UnixSecondsOfLocal(t);
  // Goes back from the instant to wall time using the offset of the new day, which may differ from
  // that of the starting day.
  long double wall = (static_cast<long double>(unixSeconds) + OffsetAtUnixSeconds(unixSeconds)) * TicksPerSecond +
                     UnixEpochTicks + _ticks % TicksPerSecond;
  return DateTime(ClampTicks(wall), _kind);
}

DateTime DateTime::ToUniversalTime() const {
  if (_kind == DateTimeKind::Utc) return *this;
  return DateTime(LocalTicksToUtcTicks(_ticks), DateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime() const {
  if (_kind == DateTimeKind::Local) return *this;
  if (_kind == DateTimeKind::Unspecified) return DateTime(_ticks, DateTimeKind::Local);
  return DateTime(UtcTicksToLocalTicks(_ticks), DateTimeKind::Local);
}

std::int64_t DateTime::LocalUtcOffsetSeconds() const {
  if (_kind == DateTimeKind::Utc) {
    return OffsetAtUnixSeconds(FloorDiv(_ticks - UnixEpochTicks, TicksPerSecond));
  }
  // Wall time minus UTC: 12:00 local that is 10:00 UTC gives 7200.
  return FloorDiv(_ticks - LocalTicksToUtcTicks(_ticks), TicksPerSecond);
}

std::string DateTime::ToRoundTripString() const {
  Civil c = CivilOf(_ticks);
  std::string out;
  // 33 characters is the longest form: 27 up to the last decimal and 6 for the offset.
  out.reserve(33);
  AppendDigits(out, c.year, 4);
  out.push_back('-');
  AppendDigits(out, c.month, 2);
  out.push_back('-');
  AppendDigits(out, c.day, 2);
  out.push_back('T');
  AppendDigits(out, Hour(), 2);
  out.push_back(':');
  AppendDigits(out, Minute(), 2);
  out.push_back(':');
  AppendDigits(out, Second(), 2);
  out.push_back('.');
  AppendDigits(out, _ticks % TicksPerSecond, 7);
  if (_kind == DateTimeKind::Utc) {
    out.push_back('Z');
  } else if (_kind == DateTimeKind::Local) {
    std::int64_t offsetMinutes = LocalUtcOffsetSeconds() / 60;  // toward zero, as offsets with seconds print
    // The sign is written apart from the hours, otherwise an offset of -30 minutes, whose hour
    // part is 0, would lose it.
    out.push_back(offsetMinutes < 0 ? '-' : '+');
    if (offsetMinutes < 0) offsetMinutes = -offsetMinutes;
    AppendDigits(out, offsetMinutes / 60, 2);
    out.push_back(':');
    AppendDigits(out, offsetMinutes % 60, 2);
  }
  return out;
}

std::optional<DateTime> DateTime::ParseRoundTrip(std::string_view text) {
  std::size_t pos = 0;
  int year, month, day, hour, minute, second;
  if (!ReadDigits(text, pos, 4, year) || !Expect(text, pos, '-') || !ReadDigits(text, pos, 2, month) ||
      !Expect(text, pos, '-') || !ReadDigits(text, pos, 2, day) || !Expect(text, pos, 'T') ||
      !ReadDigits(text, pos, 2, hour) || !Expect(text, pos, ':') || !ReadDigits(text, pos, 2, minute) ||
      !Expect(text, pos, ':') || !ReadDigits(text, pos, 2, second)) {
    return std::nullopt;
  }
  std::int64_t fraction = 0;
  if (pos < text.size() && text[pos] == '.') {
    ++pos;
    int digits = 0;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
      if (++digits > 7) return std::nullopt;
      fraction = fraction * 10 + (text[pos] - '0');
      ++pos;
    }
    if (digits == 0) return std::nullopt;
    // Scales short fractions to ticks: ".5" reads as 5 and becomes 5000000.
    for (; digits < 7; ++digits) fraction *= 10;
  }
  auto wall = FromParts(year, month, day, hour, minute, second, fraction);
  if (!wall) return std::nullopt;
  // FromParts gave the Unspecified kind, which is right for text without a suffix.
  if (pos == text.size()) return wall;
  if (text[pos] == 'Z' && pos + 1 == text.size()) return wall->WithKind(DateTimeKind::Utc);
  if (text[pos] != '+' && text[pos] != '-') return std::nullopt;
  bool negative = text[pos] == '-';
  ++pos;
  int offsetHours, offsetMinutes;
  if (!ReadDigits(text, pos, 2, offsetHours) || !Expect(text, pos, ':') || !ReadDigits(text, pos, 2, offsetMinutes) ||
      pos != text.size() || offsetHours > 14 || offsetMinutes > 59) {
    return std::nullopt;
  }
  // The text is wall time at its own offset, so the offset is subtracted: 12:00+02:00 is 10:00
  // UTC.
  std::int64_t offsetTicks = (offsetHours * TicksPerHour + offsetMinutes * TicksPerMinute) * (negative ? -1 : 1);
  DateTime utc(ClampTicks(static_cast<long double>(wall->Ticks()) - offsetTicks), DateTimeKind::Utc);
  return utc.ToLocalTime();
}

std::int64_t DateTime::SecondsBetween(const DateTime& from, const DateTime& to) {
  // Converting both ends first lets dates of different kinds be compared. Division drops the
  // fraction toward zero, so -1.9 s gives -1.
  return (to.ToUniversalTime().Ticks() - from.ToUniversalTime().Ticks()) / TicksPerSecond;
}

std::int64_t DateTime::DaysBetween(const DateTime& from, const DateTime& to) {
  return (to.ToUniversalTime().Ticks() - from.ToUniversalTime().Ticks()) / TicksPerDay;
}

DateTime SystemWallClock::UtcNow() const {
  std::timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  // One tick is 100 ns, hence the division of the nanoseconds.
  long double ticks = static_cast<long double>(now.tv_sec) * DateTime::TicksPerSecond + now.tv_nsec / 100 +
                      DateTime::UnixEpochTicks;
  return DateTime(ClampTicks(ticks), DateTimeKind::Utc);
}

// Takes effect at the next Current call; a reference obtained earlier still refers to the former
// clock.
void IWallClock::SetCurrent(IWallClock* clock) { g_clock = clock; }

IWallClock& IWallClock::Current() {
  static SystemWallClock system;
  return g_clock ? *g_clock : system;
}

}  // namespace engine
