#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/ad_service.h"

namespace Kestrova::Ads {

// The SuperAwesome SDK's event values.
enum class SAEvent {
  adLoaded = 0,
  adEmpty = 1,
  adFailedToLoad = 2,
  adAlreadyLoaded = 3,
  adShown = 4,
  adFailedToShow = 5,
  adClicked = 6,
  adEnded = 7,
  adClosed = 8,
};

// The connector of the SuperAwesome kids-safe ad SDK: interstitials and rewarded videos. Each unit's
// key text lists numeric placement ids separated by ";" (the no-comp list for players over the kids
// protection limit); a load asks for one of them drawn at random, a show plays the first one the SDK
// has an ad for. The player's age only chooses the list: no privacy flags reach this SDK.
class SuperAwesomeWrapper : public AdService, public std::enable_shared_from_this<SuperAwesomeWrapper> {
 public:
  static constexpr const char* SDK_CLASS = "com.kestrova.standin.SuperAwesome";
  static constexpr const char* INTERSTITIAL_CLASS = "SAInterstitialAd";
  static constexpr const char* VIDEO_CLASS = "SAVideoAd";
  static constexpr const char* LISTENER_INTERFACE = "com.kestrova.standin.SuperAwesome$Listener";
  static constexpr const char* LISTENER_METHOD = "onEvent";

  SuperAwesomeWrapper();

  // Joins the orchestrator's connectors (the application's load-time registration).
  static void RegisterAdService();

  void SetData(const AppConfigAdNetwork& _data) override;
  void Init() override;
  bool LoadAd(const std::shared_ptr<AdData>& _ad, const AdPreferences* _ad_load_preferences) override;
  bool ShowAd(const std::shared_ptr<AdData>& _ad) override;

  // The unit's placement list for this player, one id drawn at random.
  int SelectKeyForLoad(const AdData& _ad) const;
  // The first id of the unit's list with an ad available; 0 when none has.
  int SelectKeyForShow(const AdData& _ad) const;
  void InterstitialEvent(int _placementId, SAEvent _event);
  void RewardedVideoEvent(int _placementId, SAEvent _event);

  // The ids of a ";"-separated list; a part that is not a 32-bit number is 0.
  static std::vector<int> ParseStringArrToIntArr(const std::string& _text);
  // The impression of an ad of the type at the configured rate; none without a rate.
  std::optional<ImpressionData> GetAdImpression(const std::string& _ad_type) const;

  bool completed = false;
  std::string app_key;

 private:
  // The placement list of a unit for this player (the no-comp list over the limit).
  static std::vector<int> Placements(const AdData& _ad);
  // Reports a load's end to the event service for the unit whose kids list holds the id.
  void TrackOvikpulseAdLoadEvent(int _placementId, const std::optional<std::string>& _reason);
  // The handling both formats share; `video` picks the format's column.
  void OnEvent(bool video, int _placementId, SAEvent _event);
};

}  // namespace Kestrova::Ads
