/*
 * Turns play time into at most one analytics event per Update call, using a static record that
 * survives between runs as text in SavedData. Update first drives Init until the saved data is
 * ready, then compares the play time with the sorted marks. Sending a mark also records it and
 * saves the record, so the same mark is not sent again after a restart.
 */
#include "ads/ads_per_minute_tracker.h"

#include <algorithm>
#include <string>

#include "core/firebase_analytics_events.h"
#include "core/saved_data.h"
#include "engine/engine.h"
#include "engine/engine_startup.h"
#include "engine/log.h"

namespace Kestrova::Ads {

namespace {
std::vector<int> DefaultMinutes() { return {30, 60, 120, 300}; }
}  // namespace

std::vector<int> AdsPerMinuteTracker::minutesToTrack = DefaultMinutes();
bool AdsPerMinuteTracker::initialized = false;
std::optional<AdsPerMinuteTrackerData> AdsPerMinuteTracker::data;

void AdsPerMinuteTracker::Init() {
  if (!SavedData::initialized || initialized) return;
  if (SavedData::first_run) {
    engine::Engine::Current().log().Log("User first run, AdsPerMinuteTracker will be enabled.");
    data = AdsPerMinuteTrackerData(true);
  } else {
    // An absent or unreadable record leaves data empty, yet initialized still becomes true below,
    // so the load is not tried again.
    const std::string stored = SavedData::GetJSON(ADS_OVER_TIME_SAVEDATA_KEY, "");
    if (!stored.empty()) data = AdsPerMinuteTrackerData::FromSavedDataString(stored);
  }
  // Update takes the first match, so the marks must ascend: with {60, 30} at 65 minutes, 60 would
  // go first and 30 would then be skipped.
  std::sort(minutesToTrack.begin(), minutesToTrack.end());
  initialized = true;
}

void AdsPerMinuteTracker::Update() {
  if (!initialized) {
    Init();
    return;
  }
  if (!IsEnabled()) return;
  const double played_minutes = SavedData::total_play_time / 60.0;
  for (const int m : minutesToTrack) {
    // At 130 minutes with nothing sent, three successive calls send 30, 60 and 120; 300 waits.
    if (data->lastMinuteTracked < m && played_minutes >= m) {
      TrySendAdsWatchedEventUnique(m);
      return;
    }
  }
}

void AdsPerMinuteTracker::OnApplicationQuit() { SaveData(); }

void AdsPerMinuteTracker::TrySendAdsWatchedEventUnique(int minutes) {
  if (!SavedData::initialized) return;
  const std::string name = "ads_in_" + std::to_string(minutes) + "_mins";
  FirebaseAnalyticsEvents::LogEvent(name, {{"rewardedWatched", std::to_string(data->CurrentRewarded())},
                                           {"interstitialWatched", std::to_string(data->CurrentIntersitials())},
                                           {"playableWatched", std::to_string(data->CurrentPlayables())}});
  // Set before saving, so that the stored record already contains this mark.
  data->lastMinuteTracked = minutes;
  SaveData();
}

void AdsPerMinuteTracker::SaveData() {
  if (data) SavedData::SetJSON(ADS_OVER_TIME_SAVEDATA_KEY, data->ToSavedDataString());
}

void AdsPerMinuteTracker::ResetForTests() {
  minutesToTrack = DefaultMinutes();
  initialized = false;
  data.reset();
}

ENGINE_ON_STARTUP_RESET(&AdsPerMinuteTracker::ResetForTests);

}  // namespace Kestrova::Ads
