#pragma once

#include <string>

#include "ads/analytics_trackers.h"

namespace Kestrova::Ads {

// An analytics destination of the days-since-install of every impression, registered in
// AnalyticsHelper's day list.
class IOnTrackAdDayImpressionEvents {
 public:
  virtual ~IOnTrackAdDayImpressionEvents() = default;
  virtual Trackers GetTracker() = 0;
  virtual void TrackAdDayImpressionEvents(int days_since_install, const std::string& _ad_network_title,
                                          const std::string& _ad_type, const std::string& _ad_impression_count) = 0;
};

}  // namespace Kestrova::Ads
