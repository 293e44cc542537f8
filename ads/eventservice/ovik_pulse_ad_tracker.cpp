/*
 * Forwards ad impressions from the analytics helper's list to the event client, with the session's
 * total of shown ads in place of the helper's own count.
 */
#include "ads/eventservice/ovik_pulse_ad_tracker.h"

#include <memory>

#include "ads/ad_services.h"
#include "ads/analytics_helper.h"
#include "ads/eventservice/ovik_pulse_wrapper.h"

namespace Kestrova::OvikPulsePackage {

void OvikPulseAdTracker::Init() {
  Ads::AnalyticsHelper::onTrackAdImpressionEvents.push_back(std::make_shared<OvikPulseAdTracker>());
}

void OvikPulseAdTracker::TrackAdImpressionEvent(const std::string& _ad_network_title, const std::string& _ad_type,
                                                const std::string&, const std::string& _keyword,
                                                const Ads::ImpressionData* _impression_data) {
  // The helper's count is the network's own; the event counts every full-screen ad of the session.
  const int shown = Ads::AdServices::total_shown;
  // Source, value and currency exist only with impression data; without it the shorter overload
  // sends just network, type, count and keyword. The pointer is read during this call and not
  // stored.
  if (_impression_data) {
    OvikPulseWrapper::TrackAdImpression(_ad_network_title, _impression_data->ad_source, _ad_type, shown, _keyword,
                                        _impression_data->value, _impression_data->currency);
    return;
  }
  OvikPulseWrapper::TrackAdImpression(_ad_network_title, _ad_type, shown, _keyword);
}

}  // namespace Kestrova::OvikPulsePackage
