/*
 * Converts between a count of 100 ns ticks and calendar fields, Unix seconds, a packed 64-bit form
 * and text. DaysFromCivil goes from a date to a day count and Civil goes back, so the two must
 * agree on the leap-year rule. Results are built through the constructor that takes ticks, so a
 * sum or conversion that lands outside years 1 to 9999 throws there. The kind is carried along as
 * a tag and changes the stored number only in the packed form.
 */
#include "engine/date_time.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace engine {

namespace {

constexpr std::int64_t kKindLocalBit = static_cast<std::int64_t>(0x8000000000000000ULL);
constexpr std::int64_t kKindUtcBit = 0x4000000000000000LL;
// kMaxTicks is below 2^62, so a valid count leaves the top two bits free for the kind.
constexpr std::int64_t kTicksMask = 0x3FFFFFFFFFFFFFFFLL;

bool IsLeap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// Days from 0001-01-01 to the given date.
std::int64_t DaysFromCivil(int year, int month, int day) {
  static const int kCumulative[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
  const std::int64_t y = year - 1;
  // Days of the whole years before this one, with their leap days. For 2000-03-01, y is 1999:
  // 729635 + 499 - 19 + 4 = 730119; then 59 for January and February and 1 for the leap day give
  // 730179.
  std::int64_t days = y * 365 + y / 4 - y / 100 + y / 400;
  days += kCumulative[month - 1];
  if (month > 2 && IsLeap(year)) ++days;
  return days + day - 1;
}

}  // namespace

DateTime::DateTime(std::int64_t ticks, Kind kind) : ticks_(ticks), kind_(kind) {
  if (ticks < 0 || ticks > kMaxTicks) throw std::out_of_range("DateTime - ticks out of range");
}

bool DateTime::IsValidDate(int year, int month, int day) {
  return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
         day <= DaysInMonth(year, month);
}

int DateTime::DaysInMonth(int year, int month) {
  static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  return month == 2 && IsLeap(year) ? 29 : kDays[month - 1];
}

DateTime DateTime::FromParts(int year, int month, int day, int hour, int minute, int second,
                             int millisecond, Kind kind) {
  if (!IsValidDate(year, month, day)) throw std::out_of_range("DateTime - impossible date");
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 ||
      millisecond < 0 || millisecond > 999) {
    throw std::out_of_range("DateTime - impossible time");
  }
  const std::int64_t ticks = DaysFromCivil(year, month, day) * kTicksPerDay +
                             (hour * 3600LL + minute * 60LL + second) * kTicksPerSecond +
                             millisecond * kTicksPerMillisecond;
  return DateTime(ticks, kind);
}

DateTime DateTime::FromUnixSeconds(double seconds, Kind kind) {
  return DateTime(kUnixEpochTicks + static_cast<std::int64_t>(std::llround(seconds * kTicksPerSecond)),
                  kind);
}

void DateTime::Civil(int& year, int& month, int& day) const {
  std::int64_t days = ticks_ / kTicksPerDay;
  // 400-year cycles of 146097 days, 100-year of 36524, 4-year of 1461, years of 365.
  const std::int64_t n400 = days / 146097;
  days -= n400 * 146097;
  std::int64_t n100 = days / 36524;
  // The last day of a 400-year cycle, day 146096, divides to 4 because the cycle has one leap day
  // more than four plain centuries. It still belongs to the fourth century, so the index stays 3.
  if (n100 == 4) n100 = 3;
  days -= n100 * 36524;
  const std::int64_t n4 = days / 1461;
  days -= n4 * 1461;
  std::int64_t n1 = days / 365;
  // The same happens on the last day of a 4-year group that ends in a leap year: 1460 / 365 is 4,
  // yet the day is 31 December of the fourth year.
  if (n1 == 4) n1 = 3;
  days -= n1 * 365;
  year = static_cast<int>(n400 * 400 + n100 * 100 + n4 * 4 + n1 + 1);
  month = 1;
  while (days >= DaysInMonth(year, month)) {
    days -= DaysInMonth(year, month);
    ++month;
  }
  day = static_cast<int>(days) + 1;
}

int DateTime::Year() const {
  int y, m, d;
  Civil(y, m, d);
  return y;
}
int DateTime::Month() const {
  int y, m, d;
  Civil(y, m, d);
  return m;
}
int DateTime::Day() const {
  int y, m, d;
  Civil(y, m, d);
  return d;
}
int DateTime::Hour() const { return static_cast<int>(ticks_ / (3600 * kTicksPerSecond) % 24); }
int DateTime::Minute() const { return static_cast<int>(ticks_ / (60 * kTicksPerSecond) % 60); }
int DateTime::Second() const { return static_cast<int>(ticks_ / kTicksPerSecond % 60); }
int DateTime::Millisecond() const { return static_cast<int>(ticks_ / kTicksPerMillisecond % 1000); }
// 0001-01-01 was a Monday.
int DateTime::DayOfWeek() const { return static_cast<int>((ticks_ / kTicksPerDay + 1) % 7); }

// A double near 1.7 billion seconds moves in steps of about 0.24 microseconds, so a trip through
// Unix seconds can shift the value by a tick.
double DateTime::ToUnixSeconds() const {
  return static_cast<double>(ticks_ - kUnixEpochTicks) / static_cast<double>(kTicksPerSecond);
}

DateTime DateTime::AddSeconds(double seconds) const {
  return AddTicks(static_cast<std::int64_t>(std::llround(seconds * kTicksPerSecond)));
}

DateTime DateTime::AddTicks(std::int64_t ticks) const { return DateTime(ticks_ + ticks, kind_); }

double DateTime::SecondsSince(const DateTime& other) const {
  return static_cast<double>(ticks_ - other.ticks_) / static_cast<double>(kTicksPerSecond);
}

std::int64_t DateTime::ToBinary(std::int64_t local_offset_ticks) const {
  switch (kind_) {
    case Kind::Utc:
      return ticks_ | kKindUtcBit;
    case Kind::Local: {
      std::int64_t utc = ticks_ - local_offset_ticks;
      // A local time early in year 1 can fall before tick 0 in UTC. Adding 2^62 keeps the value
      // within 62 bits, and FromBinary takes it off again when given the same offset: ticks 0 with
      // an offset of one hour pack as 2^62 - 36000000000 and come back as 0.
      if (utc < 0) utc += 0x4000000000000000LL;
      return utc | kKindLocalBit;
    }
    case Kind::Unspecified:
      break;
  }
  return ticks_;
}

DateTime DateTime::FromBinary(std::int64_t packed, std::int64_t local_offset_ticks) {
  if (packed & kKindLocalBit) {
    std::int64_t ticks = (packed & kTicksMask) + local_offset_ticks;
    if (ticks > kMaxTicks) ticks -= 0x4000000000000000LL;
    if (ticks < 0) ticks = 0;
    return DateTime(ticks, Kind::Local);
  }
  if (packed & kKindUtcBit) return DateTime(packed & kTicksMask, Kind::Utc);
  return DateTime(packed & kTicksMask, Kind::Unspecified);
}

std::string DateTime::ToIsoString() const {
  int y, m, d;
  Civil(y, m, d);
  char text[40];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%07lld", y, m, d, Hour(), Minute(),
                Second(), static_cast<long long>(ticks_ % kTicksPerSecond));
  return text;
}

}  // namespace engine
