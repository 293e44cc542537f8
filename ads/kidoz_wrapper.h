#pragma once

#include <memory>
#include <optional>
#include <string>

#include "ads/ad_service.h"

namespace Kestrova::Ads {

// The connector of the Kidoz kids ad SDK: interstitials and rewarded videos from the SDK's single
// interstitial and single rewarded slot. No placement ids and no privacy flags: the player's age only
// chooses which pair of credentials of the configuration is used.
class KidozWrapper : public AdService, public std::enable_shared_from_this<KidozWrapper> {
 public:
  static constexpr const char* SDK_CLASS = "com.kestrova.standin.Kidoz";
  static constexpr const char* LISTENER_INTERFACE = "com.kestrova.standin.Kidoz$Listener";

  KidozWrapper();

  // Joins the orchestrator's connectors (the application's load-time registration).
  static void RegisterAdService();

  void SetData(const AppConfigAdNetwork& _data) override;
  void Init() override;
  bool LoadAd(const std::shared_ptr<AdData>& _ad, const AdPreferences* _ad_load_preferences) override;
  bool ShowAd(const std::shared_ptr<AdData>& _ad) override;

  // The SDK's events.
  void InterstitialOpened();
  void InterstitialClosed();
  void InterstitialLoaded();
  void InterstitialFailedToLoad();
  void InterstitialNoFill();
  void RewardedVideoCompleted();
  void RewardedVideoStarted();
  void RewardedVideoOpened();
  void RewardedVideoClosed();
  void RewardedVideoLoaded();
  void RewardedVideoFailedToLoad();
  void RewardedVideoNoFill();

  // The impression of an ad of the type at the configured rate; none without a rate.
  std::optional<ImpressionData> GetImpressionData(const std::string& _ad_type) const;

  bool completed = false;
  std::string dev_id;
  std::string token;
  std::shared_ptr<AdData> lastInterstitialLoad;
  std::shared_ptr<AdData> lastRewardedLoad;

 private:
  void TrackOvikpulseAdLoadEvent(const std::shared_ptr<AdData>& _ad, const std::optional<std::string>& _reason) const;
  bool Show(const std::shared_ptr<AdData>& _ad, bool video);
};

}  // namespace Kestrova::Ads
