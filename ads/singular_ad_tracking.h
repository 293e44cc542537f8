#pragma once

#include <string>

#include "ads/i_on_track_ad_day_impression_events.h"
#include "ads/i_on_track_ad_impression_event.h"

namespace Kestrova::Ads {

// The attribution destination of the analytics helper (flag 2): the connector's ad events and,
// with revenue data, a revenue report (sent even before the SDK has started).
class SingularAdTracking : public IOnTrackAdImpressionEvent, public IOnTrackAdDayImpressionEvents {
 public:
  // Registration when the application loads: joins the day list, then the impression list.
  static void Init();

  Trackers GetTracker() override { return Trackers::singular; }
  void TrackAdImpressionEvent(const std::string& ad_network_title, const std::string& ad_type,
                              const std::string& ad_impression_count, const std::string& keyword,
                              const ImpressionData* impression_data) override;
  void TrackAdDayImpressionEvents(int days_since_install, const std::string& ad_network_title,
                                  const std::string& ad_type, const std::string& ad_impression_count) override;
};

}  // namespace Kestrova::Ads
