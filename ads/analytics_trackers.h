#pragma once

namespace Kestrova::Ads {

// The analytics destinations of ad events, as flags; a mask names several (bitwise or).
enum class Trackers : int {
  none = 0,
  firebase = 1,
  singular = 2,
  ovikpulse = 4,
};

constexpr Trackers operator|(Trackers a, Trackers b) {
  return static_cast<Trackers>(static_cast<int>(a) | static_cast<int>(b));
}
// True when every flag of `flag` is in `mask`.
constexpr bool HasTracker(Trackers mask, Trackers flag) {
  return (static_cast<int>(mask) & static_cast<int>(flag)) == static_cast<int>(flag);
}

}  // namespace Kestrova::Ads
