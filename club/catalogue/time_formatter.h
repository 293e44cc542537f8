#pragma once

#include <chrono>
#include <string>

namespace Kestrova::Subscription::Catalogue {

// The short time texts of the club's video controls ("2d 5h", "3h 7m", "4m 9s", "59s").
class TimeFormatter {
 public:
  using TimeSpan = std::chrono::milliseconds;

  // Whether the text of `current` may differ from that of `previous`: their minutes or seconds differ.
  static bool ShouldUpdateTimeString(TimeSpan previous, TimeSpan current);
  // The two largest non-zero components from days down, each component truncated towards zero (a
  // negative span keeps its sign on every component, so less than a minute below zero reads "-5s").
  static std::string FormatTimespanToString(TimeSpan timespan);
};

}  // namespace Kestrova::Subscription::Catalogue
