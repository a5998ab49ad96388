/*
 * Checks dates, durations and clocks against values worked out by hand, mostly as tables of cases
 * run through one loop. Dates are built from parts or parsed from text, then compared by value, by
 * text or by the tick difference between them. The last two tests change state shared by the whole
 * process, the installed device clock and the TZ variable, and put a usable value back before they
 * end.
 */
#include "platform/core/clock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace lip {
namespace {

// Here frac counts ten-millionths of a second and offset counts minutes east of UTC, so -330 means
// -05:30. Parts that make no date fail the calling test but still return a default DateTime, so
// the rest of a case table can be built.
DateTime At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int64_t frac = 0, int offset = 0) {
  std::optional<DateTime> t = DateTime::FromParts(y, mo, d, h, mi, s, frac, offset);
  EXPECT_TRUE(t.has_value()) << y << "-" << mo << "-" << d;
  return t.value_or(DateTime{});
}

TEST(RoundTripText, FormatsSevenDigitsAndTheOffsetAndParsesBack) {
  struct Case {
    DateTime t;
    const char* text;
  };
  // The value 42 must print as .0000042, padded on the left to seven digits. The last two rows are
  // the first and last moments of years 1 and 9999.
  const Case cases[] = {
      {At(2026, 12, 23, 6, 41, 28, 1234567), "2026-12-23T06:41:28.1234567+00:00"},
      {At(2026, 3, 1, 23, 5, 9, 42, -330), "2026-03-01T23:05:09.0000042-05:30"},
      {At(2024, 2, 29, 12, 0, 0, 0, 60), "2024-02-29T12:00:00.0000000+01:00"},
      {DateTime{}, "0001-01-01T00:00:00.0000000+00:00"},
      {At(9999, 12, 31, 23, 59, 59, 9999999, 14 * 60), "9999-12-31T23:59:59.9999999+14:00"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatRoundTrip(c.t), c.text);
    std::optional<DateTime> back = ParseRoundTrip(c.text);
    ASSERT_TRUE(back.has_value()) << c.text;
    EXPECT_EQ(*back, c.t) << c.text;
  }
}

TEST(RoundTripText, AcceptsZShortFractionsAndAnyOffset) {
  struct Case {
    const char* text;
    DateTime expected;
  };
  // A short fraction is scaled by its place, not read as a plain count: .5 is 5000000 and .123 is
  // 1230000. The sign of an offset covers its minutes too, so -11:45 is -(11 * 60 + 45) = -705.
  const Case cases[] = {
      {"2026-12-23T06:41:28.1234567Z", At(2026, 12, 23, 6, 41, 28, 1234567)},
      {"2026-12-23T06:41:28Z", At(2026, 12, 23, 6, 41, 28)},
      {"2026-12-23T06:41:28.5+09:00", At(2026, 12, 23, 6, 41, 28, 5000000, 540)},
      {"2026-12-23T06:41:28.123-11:45", At(2026, 12, 23, 6, 41, 28, 1230000, -705)},
  };
  for (const Case& c : cases) {
    std::optional<DateTime> t = ParseRoundTrip(c.text);
    ASSERT_TRUE(t.has_value()) << c.text;
    EXPECT_EQ(*t, c.expected) << c.text;
  }
}

TEST(RoundTripText, RejectsBadText) {
  // Most entries break a single rule: no offset, month 13, 29 February in a common year, hour 24,
  // eight fraction digits, a dot without digits. +15:00 is refused although +14:00 is accepted
  // above, and trailing text, even one space, spoils an otherwise good value.
  for (const char* text :
       {"", "2026-12-23", "2026-12-23T06:41:28.1234567", "2026-13-01T00:00:00Z", "2026-02-29T00:00:00Z",
        "2026-04-31T00:00:00Z", "2026-12-23T24:00:00Z", "2026-12-23T06:60:00Z",
        "2026-12-23T06:41:28.12345678Z", "2026-12-23T06:41:28.Z", "2026-12-23T06:41:28+15:00",
        "2026-12-23T06:41:28+05:60", "2026-12-23T06:41:28+0530", "2026-12-23T06:41:28Z ",
        "2026-12-23 06:41:28Z", "0000-01-01T00:00:00Z", "26-12-23T06:41:28Z",
        "2026-12-23T06:41:28.1234567+00:00junk", "not a date"})
    EXPECT_FALSE(ParseRoundTrip(text).has_value()) << '"' << text << '"';
}

TEST(DateTime, DifferencesAreBetweenInstantsWhateverTheOffsets) {
  auto a = *ParseRoundTrip("2026-01-01T10:00:00.0000000+02:00");
  auto b = *ParseRoundTrip("2026-01-01T08:00:00.0000000Z");
  EXPECT_EQ((a - b).ticks(), 0);
  // 16:00 at -01:00 is 17:00 UTC on the 2nd, which is 33 hours after 08:00 UTC on the 1st.
  auto later = *ParseRoundTrip("2026-01-02T16:00:00.0000000-01:00");
  EXPECT_DOUBLE_EQ((later - a).TotalHours(), 33.0);
  EXPECT_DOUBLE_EQ((a - later).TotalHours(), -33.0);
}

TEST(DateTime, AddingTimeCrossesDaysMonthsAndLeapYears) {
  struct Case {
    DateTime from;
    Duration add;
    int year, month, day, hour;
  };
  // The same 24 hours from 28 February reach the 29th in 2024 but 1 March in 2023. The year 2000
  // is a leap year although it is a century, so one minute before 1 March is 23:59 on the 29th.
  const Case cases[] = {
      {At(2024, 2, 28, 12), Duration::FromHours(24), 2024, 2, 29, 12},
      {At(2023, 2, 28, 12), Duration::FromHours(24), 2023, 3, 1, 12},
      {At(2023, 12, 31, 23), Duration::FromHours(1), 2024, 1, 1, 0},
      {At(2000, 3, 1, 0), -Duration::FromMinutes(1), 2000, 2, 29, 23},
      {At(2026, 12, 23, 6), Duration::FromHours(26), 2026, 12, 24, 8},
  };
  for (const Case& c : cases) {
    DateTime t = c.from + c.add;
    EXPECT_EQ(t.Year(), c.year);
    EXPECT_EQ(t.Month(), c.month);
    EXPECT_EQ(t.Day(), c.day);
    EXPECT_EQ(t.Hour(), c.hour);
    EXPECT_EQ(t - c.from, c.add);
  }
}

// The range takes in 1900, 2100, 2200 and 2300, which have no 29 February, and 2000, which has
// one.
TEST(DateTime, EveryDayOfFourCenturiesMapsToItsOwnDate) {
  // -1 means no date has been seen yet, so the first one has no neighbour to be compared with.
  int64_t previous = -1;
  for (int y = 1899; y <= 2300; ++y)
    for (int m = 1; m <= 12; ++m)
      for (int d = 1; d <= 31; ++d) {
        std::optional<DateTime> t = DateTime::FromParts(y, m, d, 0, 0, 0);
        // Days run to 31 in each month, and FromParts itself filters out dates such as 30
        // February. A real day refused by mistake would show up as a two-day gap at the next date.
        if (!t) continue;
        ASSERT_EQ(t->Year() * 10000 + t->Month() * 100 + t->Day(), y * 10000 + m * 100 + d);
        if (previous >= 0) {
          ASSERT_EQ(t->localTicks() - previous, kTicksPerDay) << y << "-" << m << "-" << d;
        }
        previous = t->localTicks();
      }
}

TEST(Duration, ComponentsAndClockText) {
  struct Case {
    Duration d;
    int64_t days;
    int hours, minutes, seconds;
    const char* text;
  };
  // Components are cut toward zero: 3723.9 seconds is 1 h 2 min 3 s. A negative span carries the
  // sign in each nonzero part, so -90 minutes is -1 and -30, while the text has one minus. The
  // text leaves out whole days, so 26 hours reads 02:00:00.
  const Case cases[] = {
      {Duration::FromHours(26), 1, 2, 0, 0, "02:00:00"},
      {Duration::FromHours(24) - Duration::FromSeconds(1), 0, 23, 59, 59, "23:59:59"},
      {Duration::FromSeconds(3723.9), 0, 1, 2, 3, "01:02:03"},
      {-Duration::FromMinutes(90), 0, -1, -30, 0, "-01:30:00"},
      {Duration{}, 0, 0, 0, 0, "00:00:00"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.d.Days(), c.days) << c.text;
    EXPECT_EQ(c.d.Hours(), c.hours) << c.text;
    EXPECT_EQ(c.d.Minutes(), c.minutes) << c.text;
    EXPECT_EQ(c.d.Seconds(), c.seconds) << c.text;
    EXPECT_EQ(c.d.ClockText(), c.text);
  }
  EXPECT_DOUBLE_EQ(Duration::FromMinutes(90).TotalHours(), 1.5);
  EXPECT_DOUBLE_EQ(Duration::FromMinutes(90).TotalSeconds(), 5400.0);
  // A sixtieth of a second is 166666.67 ticks; cutting instead of rounding would give 166666.
  EXPECT_EQ(Duration::FromSeconds(1.0 / 60).ticks(), 166667) << "frame times round to the nearest tick";
}

TEST(DeviceClock, AnInstalledFixedClockIsWhatTheGameReads) {
  // The test keeps its own pointer to the installed clock so that it can move the time afterwards.
  auto fixed = std::make_shared<FixedClock>(At(2026, 12, 23, 6, 41, 28));
  InstallDeviceClock(fixed);
  EXPECT_EQ(GetDeviceClock().Now(), At(2026, 12, 23, 6, 41, 28));
  fixed->Advance(Duration::FromHours(30));
  EXPECT_EQ(FormatRoundTrip(GetDeviceClock().Now()), "2026-12-24T12:41:28.0000000+00:00");
  // Installing null brings the system clock back, which also keeps the fixed time from leaking
  // into later tests.
  InstallDeviceClock(nullptr);
  EXPECT_NE(dynamic_cast<SystemClock*>(&GetDeviceClock()), nullptr);
}

// The offset sign is easy to get backwards: POSIX "XYZ-5:30" is five and a half hours east of UTC.
TEST(DeviceClock, SystemClockGivesLocalTimeWithTheZoneOffset) {
  const char* old = std::getenv("TZ");
  // The text is copied because setenv may overwrite or free what getenv pointed to. After this,
  // old only tells whether TZ was set at all.
  const std::string saved = old ? old : "";
  setenv("TZ", "XYZ-5:30", 1);
  tzset();
  const DateTime now = SystemClock().Now();
  const std::time_t unixNow = std::time(nullptr);
  // An empty TZ is not the same as an unset one, so a variable that was absent has to be removed
  // rather than set to empty text.
  if (old)
    setenv("TZ", saved.c_str(), 1);
  else
    unsetenv("TZ");
  tzset();

  EXPECT_EQ(now.offsetMinutes(), 330);
  EXPECT_EQ(now.localTicks() - now.UtcTicks(), 330 * kTicksPerMinute);
  // DateTime ticks do not start in 1970, so the epoch's own ticks are subtracted before comparing
  // with Unix seconds.
  const int64_t unixEpoch = DateTime::FromParts(1970, 1, 1, 0, 0, 0)->UtcTicks();
  // The two clocks are read one after the other and time() drops the fraction, hence the two
  // seconds of tolerance.
  EXPECT_NEAR(static_cast<double>(now.UtcTicks() - unixEpoch) / kTicksPerSecond, static_cast<double>(unixNow),
              2.0);
}

}  // namespace
}  // namespace lip
