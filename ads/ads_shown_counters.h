#pragma once

namespace Kestrova::Ads {

// The ads shown since start-up, by kind, as the ad orchestrator counts them.
struct AdsShownCounters {
  int interstitials_shown = 0;
  int interstitial_videos_shown = 0;
  int rewarded_videos_shown = 0;
  int playables_shown = 0;
  int in_game_ads_shown = 0;
  int total_shown = 0;

  // The orchestrator's current counters.
  static AdsShownCounters Current();
};

}  // namespace Kestrova::Ads
