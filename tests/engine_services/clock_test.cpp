/*
 * Checks date arithmetic, the settable clock and the seeded random source against fixed values.
 * Dates are compared as counts of 100-nanosecond ticks, as calendar parts and as text, and are
 * packed into 64 bits and read back. The clock is frozen first and then advanced by hand, so its
 * readings are exact until it is handed back to system time.
 */
#include "engine/clock.h"

#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <stdexcept>

#include "engine/date_time.h"
#include "engine/random_source.h"

namespace {

using engine::DateTime;

TEST(DateTimeTest, TicksCountHundredNanosecondsSinceYearOne) {
  EXPECT_EQ(DateTime::FromParts(1970, 1, 1).Ticks(), DateTime::kUnixEpochTicks);
  EXPECT_EQ(DateTime::FromParts(2020, 1, 1).Ticks(), 637134336000000000LL);
  // A millisecond is 10000 ticks, so 9999 more after .999 reach the last tick of the year 9999.
  EXPECT_EQ(DateTime::FromParts(9999, 12, 31, 23, 59, 59, 999).Ticks() + 9999, DateTime::kMaxTicks);
  const DateTime leap = DateTime::FromParts(2024, 2, 29, 13, 45, 7, 250);
  EXPECT_EQ(leap.Year(), 2024);
  EXPECT_EQ(leap.Month(), 2);
  EXPECT_EQ(leap.Day(), 29);
  EXPECT_EQ(leap.Hour(), 13);
  EXPECT_EQ(leap.Minute(), 45);
  EXPECT_EQ(leap.Second(), 7);
  EXPECT_EQ(leap.Millisecond(), 250);
  EXPECT_EQ(leap.DayOfWeek(), 4);  // a Thursday
  // 86400 seconds are one day, which here carries over the day, the month and the year at once.
  EXPECT_EQ(DateTime::FromParts(2000, 12, 31).AddSeconds(86400).ToIsoString(), "2001-01-01T00:00:00.0000000");
  EXPECT_THROW(DateTime::FromParts(2023, 2, 29), std::out_of_range);
  EXPECT_FALSE(DateTime::IsValidDate(2024, 13, 1));
}

TEST(DateTimeTest, UnixSecondsAndThePackedFormReadBack) {
  const DateTime utc = DateTime::FromUnixSeconds(1700000000.5);
  EXPECT_DOUBLE_EQ(utc.ToUnixSeconds(), 1700000000.5);
  EXPECT_EQ(DateTime::FromBinary(utc.ToBinary()), utc);
  EXPECT_EQ(DateTime::FromBinary(utc.ToBinary()).GetKind(), DateTime::Kind::Utc);

  const std::int64_t offset = 2 * 3600 * DateTime::kTicksPerSecond;
  const DateTime local(utc.Ticks() + offset, DateTime::Kind::Local);
  const std::int64_t packed = local.ToBinary(offset);
  EXPECT_LT(packed, 0) << "the top bit marks a local time";
  // The mask clears the top two bits, which hold the kind, and leaves the 62 bits of ticks. The
  // two-hour offset has been taken off again, so they equal the UTC ticks.
  EXPECT_EQ(packed & 0x3FFFFFFFFFFFFFFFLL, utc.Ticks()) << "the instant is stored in UTC";
  EXPECT_EQ(DateTime::FromBinary(packed, offset), local);
  EXPECT_EQ(DateTime::FromBinary(0).Year(), 1);
}

TEST(ClockTest, FrozenClockMovesOnlyWhenAdvanced) {
  engine::Clock clock;
  clock.SetUtcNow(DateTime::FromParts(2024, 6, 1, 12, 0, 0, 0, DateTime::Kind::Utc));
  clock.SetLocalOffset(-5 * 3600 * DateTime::kTicksPerSecond);
  clock.SetSecondsSinceStart(10.0);
  // 12:00 UTC with an offset of minus five hours is 07:00 local.
  EXPECT_EQ(clock.Now().Hour(), 7);
  EXPECT_EQ(clock.Now().GetKind(), DateTime::Kind::Local);
  EXPECT_EQ(clock.MillisecondsSinceStart(), 10000);
  clock.Advance(1.25);
  EXPECT_EQ(clock.UtcNow().ToIsoString(), "2024-06-01T12:00:01.2500000");
  EXPECT_DOUBLE_EQ(clock.SecondsSinceStart(), 11.25);
  clock.SetFrameTime(0.02f, 0.025f);
  EXPECT_EQ(clock.FrameTime(), 0.02f);
  EXPECT_EQ(clock.UnscaledFrameTime(), 0.025f);
  clock.UseSystemTime();
  EXPECT_GT(clock.UtcNow().Year(), 2023);
}

TEST(RandomSourceTest, SeededSourcesRepeatAndStayInRange) {
  engine::RandomSource a(1234), b(1234);
  std::set<int> seen;
  for (int i = 0; i < 1000; ++i) {
    const int x = a.Range(3, 7);
    EXPECT_EQ(x, b.Range(3, 7));
    ASSERT_GE(x, 3);
    ASSERT_LT(x, 7);
    seen.insert(x);
    const double d = a.NextDouble();
    EXPECT_EQ(d, b.NextDouble());
    ASSERT_GE(d, 0.0);
    ASSERT_LT(d, 1.0);
    const float f = a.Range(-1.0f, 1.0f);
    // The second source must make the same draws in the same order, or the two fall out of step in
    // the next round.
    b.Range(-1.0f, 1.0f);
    ASSERT_GE(f, -1.0f);
    ASSERT_LE(f, 1.0f);
  }
  EXPECT_EQ(seen, (std::set<int>{3, 4, 5, 6}));
  // An empty or reversed range gives the lower bound.
  EXPECT_EQ(a.Range(5, 5), 5);
  EXPECT_EQ(a.Range(5, 2), 5);
  // The width of this range, 4294967295, does not fit an int, so the subtraction must be done in a
  // wider type.
  const int wide = a.Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
  EXPECT_LT(wide, std::numeric_limits<int>::max());
}

}  // namespace
