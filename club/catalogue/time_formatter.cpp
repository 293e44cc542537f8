/*
 * Cuts a span of milliseconds into days, hours, minutes and seconds, and writes the largest unit
 * above zero with the one just below it.
 */
#include "club/catalogue/time_formatter.h"

#include <cstdint>

namespace Kestrova::Subscription::Catalogue {

namespace {

struct Components {
  std::int64_t days, hours, minutes, seconds;
};

Components Split(TimeFormatter::TimeSpan span) {
  const std::int64_t total = span.count() / 1000;
  // 93,784,000 ms are 93,784 seconds, which split into 1 day, 2 hours, 3 minutes and 4 seconds and
  // read "1d 2h".
  return {total / 86400, (total / 3600) % 24, (total / 60) % 60, total % 60};
}

std::string Two(std::int64_t first, const char* firstUnit, std::int64_t second, const char* secondUnit) {
  std::string text = std::to_string(first) + firstUnit;
  // A zero second unit is left out, not replaced by a smaller one: 2 days and 5 minutes read "2d".
  if (second > 0) text += " " + std::to_string(second) + secondUnit;
  return text;
}

}  // namespace

bool TimeFormatter::ShouldUpdateTimeString(TimeSpan previous, TimeSpan current) {
  const Components a = Split(previous), b = Split(current);
  return a.minutes != b.minutes || a.seconds != b.seconds;
}

std::string TimeFormatter::FormatTimespanToString(TimeSpan timespan) {
  const Components c = Split(timespan);
  if (c.days > 0) return Two(c.days, "d", c.hours, "h");
  if (c.hours > 0) return Two(c.hours, "h", c.minutes, "m");
  if (c.minutes > 0) return Two(c.minutes, "m", c.seconds, "s");
  return std::to_string(c.seconds) + "s";
}

}  // namespace Kestrova::Subscription::Catalogue
