// Dates, durations and the device clock. Only the daily calendar reads the device clock, and only
// through DeviceClock, so tests and headless runs can set it. Time is counted in 100 ns ticks (int64),
// the resolution of the round-trip text, so writing and reading a date loses nothing.
#pragma once

#include <compare>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace lip {

inline constexpr int64_t kTicksPerSecond = 10'000'000;
inline constexpr int64_t kTicksPerMinute = 60 * kTicksPerSecond;
inline constexpr int64_t kTicksPerHour = 60 * kTicksPerMinute;
inline constexpr int64_t kTicksPerDay = 24 * kTicksPerHour;

class Duration {
 public:
  constexpr Duration() = default;
  static constexpr Duration FromTicks(int64_t ticks) { return Duration(ticks); }
  static constexpr Duration FromDays(int64_t days) { return Duration(days * kTicksPerDay); }
  static constexpr Duration FromHours(int64_t hours) { return Duration(hours * kTicksPerHour); }
  static constexpr Duration FromMinutes(int64_t minutes) { return Duration(minutes * kTicksPerMinute); }
  // Rounded to the nearest tick (frame times arrive as seconds).
  static Duration FromSeconds(double seconds);

  constexpr int64_t ticks() const { return ticks_; }
  double TotalDays() const { return static_cast<double>(ticks_) / kTicksPerDay; }
  double TotalHours() const { return static_cast<double>(ticks_) / kTicksPerHour; }
  double TotalSeconds() const { return static_cast<double>(ticks_) / kTicksPerSecond; }

  // Components, each truncated toward zero and carrying the duration's sign: 26 h is 1 day and 2 hours.
  constexpr int64_t Days() const { return ticks_ / kTicksPerDay; }
  constexpr int Hours() const { return static_cast<int>(ticks_ / kTicksPerHour % 24); }
  constexpr int Minutes() const { return static_cast<int>(ticks_ / kTicksPerMinute % 60); }
  constexpr int Seconds() const { return static_cast<int>(ticks_ / kTicksPerSecond % 60); }

  // "hh:mm:ss" of the hours, minutes and seconds components (whole days are not shown); a negative
  // duration gets a leading "-".
  std::string ClockText() const;

  constexpr Duration operator+(Duration o) const { return Duration(ticks_ + o.ticks_); }
  constexpr Duration operator-(Duration o) const { return Duration(ticks_ - o.ticks_); }
  constexpr Duration operator-() const { return Duration(-ticks_); }
  constexpr Duration& operator+=(Duration o) { return ticks_ += o.ticks_, *this; }
  constexpr auto operator<=>(const Duration&) const = default;

 private:
  constexpr explicit Duration(int64_t ticks) : ticks_(ticks) {}
  int64_t ticks_ = 0;
};

// A local date and time with its offset from UTC, years 1 to 9999. Differences and order are those of
// the instants, so a claim written in another time zone (or before a daylight-saving change) still
// measures true hours.
class DateTime {
 public:
  // 0001-01-01T00:00:00+00:00, the earliest date.
  constexpr DateTime() = default;
  // Nullopt for a date or time that does not exist (month 13, 30 February, offset beyond 14 h).
  static std::optional<DateTime> FromParts(int year, int month, int day, int hour, int minute, int second,
                                           int64_t fractionTicks = 0, int offsetMinutes = 0);
  static DateTime FromLocalTicks(int64_t localTicks, int offsetMinutes);

  // Ticks since 0001-01-01T00:00 of the local wall clock, and of UTC.
  constexpr int64_t localTicks() const { return local_; }
  constexpr int offsetMinutes() const { return offset_; }
  constexpr int64_t UtcTicks() const { return local_ - offset_ * kTicksPerMinute; }

  int Year() const;
  int Month() const;
  int Day() const;
  int Hour() const { return static_cast<int>(local_ / kTicksPerHour % 24); }
  int Minute() const { return static_cast<int>(local_ / kTicksPerMinute % 60); }
  int Second() const { return static_cast<int>(local_ / kTicksPerSecond % 60); }
  int64_t FractionTicks() const { return local_ % kTicksPerSecond; }

  DateTime operator+(Duration d) const { return FromLocalTicks(local_ + d.ticks(), offset_); }
  DateTime operator-(Duration d) const { return FromLocalTicks(local_ - d.ticks(), offset_); }
  Duration operator-(const DateTime& o) const { return Duration::FromTicks(UtcTicks() - o.UtcTicks()); }
  // Same wall clock and same offset; use the difference to compare instants.
  bool operator==(const DateTime&) const = default;

 private:
  int64_t local_ = 0;
  int offset_ = 0;
};

// The round-trip text "O": "2026-12-23T06:41:28.1234567+00:00", seven fractional digits and the offset.
std::string FormatRoundTrip(const DateTime& t);
// Reads what FormatRoundTrip writes, with 1 to 7 fractional digits (or none) and "Z" or any offset up to
// 14 hours; anything else (a missing zone, a date that does not exist, trailing text) gives nullopt.
std::optional<DateTime> ParseRoundTrip(std::string_view text);

class DeviceClock {
 public:
  virtual ~DeviceClock() = default;
  // The device's local date and time with its current offset.
  virtual DateTime Now() const = 0;
};

// The operating system's clock and time zone.
class SystemClock : public DeviceClock {
 public:
  DateTime Now() const override;
};

// A clock that reads what it was set to, for tests and headless runs.
class FixedClock : public DeviceClock {
 public:
  explicit FixedClock(DateTime now = {}) : now_(now) {}
  DateTime Now() const override { return now_; }
  void Set(DateTime now) { now_ = now; }
  void Advance(Duration d) { now_ = now_ + d; }

 private:
  DateTime now_;
};

// The clock the game reads; the system clock until another is installed (nullptr restores it).
DeviceClock& GetDeviceClock();
void InstallDeviceClock(std::shared_ptr<DeviceClock> clock);

}  // namespace lip
