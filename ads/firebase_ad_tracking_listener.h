#pragma once

#include <string>

#include "ads/i_on_track_ad_day_impression_events.h"
#include "ads/i_on_track_ad_impression_event.h"

namespace Kestrova::Ads {

// The Firebase destination of the analytics helper (flag 1): the wrapper's ad events and, with
// revenue data, "ad_impression" in a currency the reports accept.
class FirebaseAdTrackingListener : public IOnTrackAdImpressionEvent, public IOnTrackAdDayImpressionEvents {
 public:
  static constexpr const char* DEFAULT_CURRENCY = "USD";

  // Registration when the application loads: joins the day list, then the impression list.
  static void Init();

  Trackers GetTracker() override { return Trackers::firebase; }
  void TrackAdImpressionEvent(const std::string& ad_network_title, const std::string& ad_type,
                              const std::string& ad_impression_count, const std::string& keyword,
                              const ImpressionData* impression_data) override;
  void TrackAdDayImpressionEvents(int days_since_install, const std::string& ad_network_title,
                                  const std::string& ad_type, const std::string& ad_impression_count) override;

  // The code in upper case when it is one of the accepted ones, else "USD".
  static std::string GetFirebaseCurrency(const std::string& currency);
};

}  // namespace Kestrova::Ads
