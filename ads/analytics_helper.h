#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ads/analytics_trackers.h"
#include "ads/i_on_track_ad_day_impression_events.h"
#include "ads/i_on_track_ad_impression_event.h"
#include "ads/impression_data.h"

namespace Kestrova::Ads {

class AdLocation;

// The hub through which ad events reach the analytics services: counts every tracked event in the
// stored "total_ads_finished", fans a shown ad out to the registered impression and day listeners
// whose flag is in the caller's mask, and appends an impression's ad source to the tracker URL.
// The analytics packages add their listeners when the application loads. Static; main thread.
class AnalyticsHelper {
 public:
  static constexpr const char* TOTAL_ADS_SHOWED_SAVE_KEY = "total_ads_finished";
  static constexpr Trackers ALL_TRACKERS = Trackers::firebase | Trackers::singular | Trackers::ovikpulse;

  // Listeners in the order they were added; each is called in its own guard.
  static std::vector<std::shared_ptr<IOnTrackAdImpressionEvent>> onTrackAdImpressionEvents;
  static std::vector<std::shared_ptr<IOnTrackAdDayImpressionEvents>> onTrackAdDayImpressionEvents;

  static void IncreaseAdImpressionCounter();
  // A "show" (of anything but a panel) reaches the impression listeners, then the day listeners;
  // other events reach none. A failing listener is logged; the others still get the event.
  static void TrackAdImpressions(const std::string& _ad_network_title, const std::string& _ad_event_type,
                                 const AdLocation* _ad_location, const std::string& _ad_type,
                                 const ImpressionData* _impression_data, Trackers _trackers);
  // Appends "ad_source=" + the escaped source ("unknown" when empty) with the separator the URL's
  // query needs. False, the URL unchanged, when the URL is not absolute. Without impression data
  // or a URL nothing is appended (true).
  static bool AppendAdSourceParameterToURL(std::string& _url, const ImpressionData* _impression_data);

  static void ResetForTests();

 private:
  static void TrackAdImpressionEvent(const std::string& _ad_network_title, const std::string& _ad_type,
                                     const std::string& _ad_impression_count, const std::string& _keyword,
                                     Trackers _trackers, const ImpressionData* _impression_data);
  static void TrackAdDayImpressionEvents(const std::string& _ad_network_title, const std::string& _ad_type,
                                         const std::string& _ad_impression_count, Trackers _trackers);
};

}  // namespace Kestrova::Ads
