#pragma once

#include <optional>
#include <string>

namespace Kestrova::Ads {

// The stored record of the ads-per-minute tracker: the totals of earlier runs and the highest
// play-time mark already reported.
class AdsPerMinuteTrackerData {
 public:
  explicit AdsPerMinuteTrackerData(bool _enabled) : enabled(_enabled) {}
  // From the stored text "enabled|lastMinuteTracked|interstitials|rewarded|playables"; none when it
  // has fewer than five parts or one of the first five is no integer (later parts are ignored).
  static std::optional<AdsPerMinuteTrackerData> FromSavedDataString(const std::string& text);

  // The totals of earlier runs plus this run's counters of the ad orchestrator.
  int CurrentIntersitials() const;
  int CurrentRewarded() const;
  int CurrentPlayables() const;

  // "{0}|{1}|{2}|{3}|{4}" with the current totals, so each saved record covers every run so far.
  std::string ToSavedDataString() const;

  bool enabled = false;
  int lastMinuteTracked = 0;
  int totalInterstitials = 0;
  int totalRewarded = 0;
  int totalPlayable = 0;
};

}  // namespace Kestrova::Ads
