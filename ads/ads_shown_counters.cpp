/*
 * Copies the orchestrator's static counters into one value, so a caller holds a snapshot that
 * later ads do not change; nothing here raises or resets the counters.
 */
#include "ads/ads_shown_counters.h"

#include "ads/ad_services.h"

namespace Kestrova::Ads {

AdsShownCounters AdsShownCounters::Current() {
  AdsShownCounters counters;
  counters.interstitials_shown = AdServices::interstitials_shown;
  counters.interstitial_videos_shown = AdServices::interstitial_videos_shown;
  counters.rewarded_videos_shown = AdServices::rewarded_videos_shown;
  counters.playables_shown = AdServices::playables_shown;
  counters.in_game_ads_shown = AdServices::in_game_ads_shown;
  counters.total_shown = AdServices::total_shown;
  return counters;
}

}  // namespace Kestrova::Ads
