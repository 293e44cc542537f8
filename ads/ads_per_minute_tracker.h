#pragma once

#include <optional>
#include <vector>

#include "ads/ads_per_minute_tracker_data.h"

namespace Kestrova::Ads {

// Measures how many ads a new player has watched by 30, 60, 120 and 300 minutes of total play time
// and sends one analytics event at each mark. Only players whose first run happens with the tracker
// are measured. Static; driven by the main object. Main thread.
class AdsPerMinuteTracker {
 public:
  static constexpr const char* ADS_OVER_TIME_SAVEDATA_KEY = "AdsPerMinute";

  // Waits for the saved data; creates an enabled record on a first run, else restores the stored one
  // (none, empty or unreadable: off for good).
  static void Init();
  // Initialises when not yet initialised; else sends the event of the lowest unsent mark reached.
  static void Update();
  // Stores the record (also on pause and resume).
  static void OnApplicationQuit();

  static bool IsEnabled() { return data && data->enabled; }

  static std::vector<int> minutesToTrack;
  static bool initialized;
  static std::optional<AdsPerMinuteTrackerData> data;

  static void ResetForTests();

 private:
  static void TrySendAdsWatchedEventUnique(int minutes);
  static void SaveData();
};

}  // namespace Kestrova::Ads
