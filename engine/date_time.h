#pragma once

#include <cstdint>
#include <string>

namespace engine {

// A calendar date and time counted in ticks of 100 ns since 0001-01-01 00:00 (proleptic Gregorian),
// tagged as UTC, local or unspecified.
class DateTime {
 public:
  enum class Kind { Unspecified, Utc, Local };

  static constexpr std::int64_t kTicksPerMillisecond = 10'000;
  static constexpr std::int64_t kTicksPerSecond = 10'000'000;
  static constexpr std::int64_t kTicksPerDay = 86'400 * kTicksPerSecond;
  // Ticks at 1970-01-01 00:00.
  static constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000;
  // Ticks at the last moment of 9999-12-31.
  static constexpr std::int64_t kMaxTicks = 3'155'378'975'999'999'999;

  DateTime() = default;
  explicit DateTime(std::int64_t ticks, Kind kind = Kind::Unspecified);

  // Throws std::out_of_range for an impossible date or time.
  static DateTime FromParts(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                            int millisecond = 0, Kind kind = Kind::Unspecified);
  static bool IsValidDate(int year, int month, int day);
  static int DaysInMonth(int year, int month);
  static DateTime FromUnixSeconds(double seconds, Kind kind = Kind::Utc);

  std::int64_t Ticks() const { return ticks_; }
  Kind GetKind() const { return kind_; }

  int Year() const;
  int Month() const;
  int Day() const;
  int Hour() const;
  int Minute() const;
  int Second() const;
  int Millisecond() const;
  int DayOfWeek() const;  // 0 = Sunday

  double ToUnixSeconds() const;
  DateTime AddSeconds(double seconds) const;
  DateTime AddTicks(std::int64_t ticks) const;
  // Seconds from `other` to this (ticks compared as they are, kinds ignored).
  double SecondsSince(const DateTime& other) const;

  // The packed 64-bit form: UTC ticks with kind bits on top (local dates store their UTC instant,
  // `local_offset_ticks` is the zone's offset at that time).
  std::int64_t ToBinary(std::int64_t local_offset_ticks = 0) const;
  static DateTime FromBinary(std::int64_t packed, std::int64_t local_offset_ticks = 0);

  // "yyyy-MM-ddTHH:mm:ss.fffffff" (for logs and tests).
  std::string ToIsoString() const;

  friend bool operator==(const DateTime& a, const DateTime& b) { return a.ticks_ == b.ticks_; }
  friend auto operator<=>(const DateTime& a, const DateTime& b) { return a.ticks_ <=> b.ticks_; }

 private:
  void Civil(int& year, int& month, int& day) const;

  std::int64_t ticks_ = 0;
  Kind kind_ = Kind::Unspecified;
};

}  // namespace engine
