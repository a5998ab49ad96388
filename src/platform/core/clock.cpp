#include "platform/core/clock.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include "platform/core/core_state.h"

namespace lip {
namespace {

// Days of 0001-01-01 relative to 1970-01-01, and the last tick of 9999-12-31.
constexpr int64_t kDaysBeforeUnixEpoch = 719162;
constexpr int64_t kMaxTicks = 3652059 * kTicksPerDay - 1;
constexpr int kMaxOffsetMinutes = 14 * 60;

// Civil dates to days since 1970-01-01 and back, in the proleptic Gregorian calendar
// (H. Hinnant's algorithms: exact for every year, no tables).
constexpr int64_t DaysFromCivil(int64_t y, int m, int d) {
  // January and February count as the last months of the year before, which puts the leap day at
  // the year's end. For 1970-01-01, y becomes 1969, so era is 4, yoe 369, doy 306 and doe 135080;
  // 4 * 146097 + 135080 - 719468 gives day 0.
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

struct Civil {
  int year, month, day;
};

constexpr Civil CivilFromDays(int64_t z) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  // Taking out the leap days first keeps the last day of a leap year from spilling into the next.
  // Day 0 has doe 135080, so this is (135080 - 92 + 3 - 0) / 365 = 369.
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  return {static_cast<int>(yoe + era * 400 + (m <= 2)), m, d};
}
static_assert(DaysFromCivil(1, 1, 1) == -kDaysBeforeUnixEpoch);

// The month must already be 1 to 12, since it indexes the table. February has 28 days in 1900 and
// 29 in 2000.
constexpr int DaysInMonth(int year, int month) {
  constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[month - 1];
}

Civil CivilOf(int64_t localTicks) { return CivilFromDays(localTicks / kTicksPerDay - kDaysBeforeUnixEpoch); }

// Reads exactly `digits` decimal digits at `pos`, advancing it.
std::optional<int> Digits(std::string_view text, size_t& pos, int digits) {
  if (pos + digits > text.size()) return std::nullopt;
  int v = 0;
  for (int i = 0; i < digits; ++i) {
    const char c = text[pos + i];
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + (c - '0');
  }
  // The position moves only after every digit was good, so a failed read leaves it where it was.
  pos += digits;
  return v;
}

// Consumes the character only on a match, so the parser can also probe for an optional '.' or 'Z'.
bool Expect(std::string_view text, size_t& pos, char c) {
  if (pos >= text.size() || text[pos] != c) return false;
  ++pos;
  return true;
}

// Read and replaced on the main thread only, like everything the game touches.
std::shared_ptr<DeviceClock>& InstalledClock() {
  std::shared_ptr<DeviceClock>& clock = CoreShared().clock;
  if (!clock) clock = std::make_shared<SystemClock>();
  return clock;
}

}  // namespace

Duration Duration::FromSeconds(double seconds) {
  const double ticks = std::round(seconds * kTicksPerSecond);
  constexpr double kLimit = 9.2e18;  // inside int64, so a wild value saturates instead of overflowing
  return Duration(static_cast<int64_t>(std::clamp(ticks, -kLimit, kLimit)));
}

std::string Duration::ClockText() const {
  // The magnitude is taken in unsigned arithmetic because the smallest int64 has no positive
  // counterpart. Minus 90 minutes prints as -01:30:00.
  const uint64_t a = ticks_ < 0 ? 0 - static_cast<uint64_t>(ticks_) : static_cast<uint64_t>(ticks_);
  return fmt::format("{}{:02}:{:02}:{:02}", ticks_ < 0 ? "-" : "", a / kTicksPerHour % 24,
                     a / kTicksPerMinute % 60, a / kTicksPerSecond % 60);
}

std::optional<DateTime> DateTime::FromParts(int year, int month, int day, int hour, int minute, int second,
                                            int64_t fractionTicks, int offsetMinutes) {
  // The order matters: the month is checked before DaysInMonth uses it as an index.
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) ||
      hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || fractionTicks < 0 ||
      fractionTicks >= kTicksPerSecond || std::abs(offsetMinutes) > kMaxOffsetMinutes)
    return std::nullopt;
  const int64_t days = DaysFromCivil(year, month, day) + kDaysBeforeUnixEpoch;
  DateTime t;
  t.local_ = days * kTicksPerDay + hour * kTicksPerHour + minute * kTicksPerMinute +
             second * kTicksPerSecond + fractionTicks;
  t.offset_ = offsetMinutes;
  return t;
}

DateTime DateTime::FromLocalTicks(int64_t localTicks, int offsetMinutes) {
  DateTime t;
  // Dates stay inside years 1..9999 (an extreme debug offset must not make an unprintable date).
  t.local_ = std::clamp<int64_t>(localTicks, 0, kMaxTicks);
  t.offset_ = std::clamp(offsetMinutes, -kMaxOffsetMinutes, kMaxOffsetMinutes);
  return t;
}

int DateTime::Year() const { return CivilOf(local_).year; }
int DateTime::Month() const { return CivilOf(local_).month; }
int DateTime::Day() const { return CivilOf(local_).day; }

std::string FormatRoundTrip(const DateTime& t) {
  const Civil c = CivilOf(t.localTicks());
  // The sign is printed from the whole offset, so -30 minutes becomes -00:30 and keeps its minus
  // although the hour part is 0.
  const int offset = std::abs(t.offsetMinutes());
  return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:07}{}{:02}:{:02}", c.year, c.month, c.day,
                     t.Hour(), t.Minute(), t.Second(), t.FractionTicks(), t.offsetMinutes() < 0 ? '-' : '+',
                     offset / 60, offset % 60);
}

std::optional<DateTime> ParseRoundTrip(std::string_view text) {
  size_t pos = 0;
  auto year = Digits(text, pos, 4);
  if (!year || !Expect(text, pos, '-')) return std::nullopt;
  auto month = Digits(text, pos, 2);
  if (!month || !Expect(text, pos, '-')) return std::nullopt;
  auto day = Digits(text, pos, 2);
  if (!day || !Expect(text, pos, 'T')) return std::nullopt;
  auto hour = Digits(text, pos, 2);
  if (!hour || !Expect(text, pos, ':')) return std::nullopt;
  auto minute = Digits(text, pos, 2);
  if (!minute || !Expect(text, pos, ':')) return std::nullopt;
  auto second = Digits(text, pos, 2);
  if (!second) return std::nullopt;

  int64_t fraction = 0;
  if (Expect(text, pos, '.')) {
    int digits = 0;
    while (digits < 7 && pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
      fraction = fraction * 10 + (text[pos++] - '0');
      ++digits;
    }
    if (digits == 0) return std::nullopt;
    // Missing digits are zeros on the right: ".5" is read as 5 and scaled to 5000000 ticks. An
    // eighth digit stays unread and fails the zone check below.
    for (int i = digits; i < 7; ++i) fraction *= 10;
  }

  int offset = 0;
  if (!Expect(text, pos, 'Z')) {
    if (pos >= text.size() || (text[pos] != '+' && text[pos] != '-')) return std::nullopt;
    const int sign = text[pos++] == '-' ? -1 : 1;
    auto oh = Digits(text, pos, 2);
    if (!oh || !Expect(text, pos, ':')) return std::nullopt;
    auto om = Digits(text, pos, 2);
    // Checked here because the sum would hide it: +05:75 would become 375 minutes, which FromParts
    // accepts.
    if (!om || *om > 59) return std::nullopt;
    offset = sign * (*oh * 60 + *om);
  }
  if (pos != text.size()) return std::nullopt;
  return DateTime::FromParts(*year, *month, *day, *hour, *minute, *second, fraction, offset);
}

DateTime SystemClock::Now() const {
  using Ticks = std::chrono::duration<int64_t, std::ratio<1, kTicksPerSecond>>;
  const auto now = std::chrono::system_clock::now();
  const int64_t unixTicks = std::chrono::duration_cast<Ticks>(now.time_since_epoch()).count();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  // The offset can change with daylight saving, so it is taken from the same reading as the ticks.
  // Two hours east gives 7200 / 60 = 120 minutes.
  const int offsetMinutes = static_cast<int>(local.tm_gmtoff / 60);
  const int64_t utcTicks = unixTicks + kDaysBeforeUnixEpoch * kTicksPerDay;
  return DateTime::FromLocalTicks(utcTicks + offsetMinutes * kTicksPerMinute, offsetMinutes);
}

// The reference does not keep the clock alive: installing another may destroy it, so fetch it
// again rather than storing it.
DeviceClock& GetDeviceClock() { return *InstalledClock(); }

void InstallDeviceClock(std::shared_ptr<DeviceClock> clock) {
  InstalledClock() = clock ? std::move(clock) : std::make_shared<SystemClock>();
}

}  // namespace lip
