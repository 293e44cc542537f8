#pragma once

#include <string>

#include "ads/analytics_trackers.h"
#include "ads/impression_data.h"

namespace Kestrova::Ads {

// An analytics destination of ad impressions, registered in AnalyticsHelper's impression list.
class IOnTrackAdImpressionEvent {
 public:
  virtual ~IOnTrackAdImpressionEvent() = default;
  virtual Trackers GetTracker() = 0;
  // `_impression_data` may be none.
  virtual void TrackAdImpressionEvent(const std::string& _ad_network_title, const std::string& _ad_type,
                                      const std::string& _ad_impression_count, const std::string& _keyword,
                                      const ImpressionData* _impression_data) = 0;
};

}  // namespace Kestrova::Ads
