#pragma once

#include <string>
#include <vector>

namespace Kestrova::Ads {

// Stands in for the ready ad units and their connectors while none are configured: scripts what
// AdServices answers and how a shown ad ends. Installed with AdServices::SetTestHook.
struct AdServicesTestHook {
  bool can_show = false;    // CanShowAd answers this (only in STATE_ENABLED)
  bool shows = false;       // ShowAd starts showing (when CanShowAd agrees)
  bool completed = false;   // the shown ad ends completed
  int frames_open = 1;      // per-frame steps of the orchestrator that the ad stays open (at least 1)
  // The requests seen: "CanShowAd(keyword,skipNoFill)" and "ShowAd(keyword)", oldest first.
  std::vector<std::string> requests;
};

}  // namespace Kestrova::Ads
