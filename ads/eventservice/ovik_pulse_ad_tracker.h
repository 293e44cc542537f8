#pragma once

#include <string>

#include "ads/i_on_track_ad_impression_event.h"

namespace Kestrova::OvikPulsePackage {

// The event service's destination of ad impressions (flag 4): "ad_impression", counting the
// session's full-screen ads. Main thread.
class OvikPulseAdTracker : public Ads::IOnTrackAdImpressionEvent {
 public:
  // Load-time registration: joins AnalyticsHelper's impression list.
  static void Init();

  Ads::Trackers GetTracker() override { return Ads::Trackers::ovikpulse; }
  void TrackAdImpressionEvent(const std::string& _ad_network_title, const std::string& _ad_type,
                              const std::string& _ad_impression_count, const std::string& _keyword,
                              const Ads::ImpressionData* _impression_data) override;
};

}  // namespace Kestrova::OvikPulsePackage
