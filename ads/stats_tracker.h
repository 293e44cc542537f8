#pragma once

#include <string>

namespace Kestrova::Ads {

// The ad tracker request: one GET of the URL that AdService::TrackEvent builds, with the platform,
// bundle id and app version added when the URL's query lacks them. Sent without waiting for the
// answer, and only while the configuration's `ad_tracker_enabled` is on. Main thread.
class StatsTracker {
 public:
  static void CallUrl(const std::string& _url);
};

}  // namespace Kestrova::Ads
