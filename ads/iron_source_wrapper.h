#pragma once

#include <memory>
#include <optional>
#include <string>

#include "ads/ad_service.h"
#include "ads/iron_source_impression_data.h"
#include "engine/native_proxy.h"

namespace Kestrova::Ads {

// The connector of the ironSource mediation SDK, through which interstitials, rewarded videos and
// banners normally show: it hands the player's privacy state to the SDK and to every mediated
// network, loads and shows, turns the SDK's callbacks into unit states and tracking, decides when a
// rewarded video counts as completed and maps the SDK's revenue records.
class IronSourceWrapper : public AdService, public std::enable_shared_from_this<IronSourceWrapper> {
 public:
  static constexpr const char* SDK_CLASS = "com.ironsource.mediationsdk.IronSource";
  static constexpr const char* LISTENER_INTERFACE = "com.ironsource.mediationsdk.IronSource$Listener";
  static constexpr const char* SEGMENT_CLASS = "com.ironsource.mediationsdk.IronSourceSegment";
  // After a rewarded close, the frames through which the reward is still awaited.
  static constexpr int WAIT_ITERATION_LIMIT = 3;

  IronSourceWrapper();

  // Joins the orchestrator's connectors (the application's load-time registration).
  static void RegisterAdService();

  void SetData(const AppConfigAdNetwork& _data) override;
  void OnApplicationPause(bool _paused) override;
  void Init() override;
  bool LoadAd(const std::shared_ptr<AdData>& _ad, const AdPreferences* _ad_load_preferences) override;
  void HideBannerAd() override;
  bool ShowAd(const std::shared_ptr<AdData>& _ad) override;
  // The base's failure timer, then the end of a closed rewarded video once its reward is decided.
  void Update() override;
  void UpdateConversionValue() {}

  void UpdateUserSegment();

  // The SDK's callbacks.
  void InterstitialAdReadyEvent();
  void InterstitialAdLoadFailedEvent(int _error_code, const std::string& _description);
  void InterstitialAdOpenedEvent();
  void InterstitialAdShowSucceededEvent();
  void InterstitialAdShowFailedEvent();
  void InterstitialAdClickedEvent();
  void InterstitialAdClosedEvent();
  void RewardedVideoAdReadyEvent();
  void RewardedVideoAdAvailableEvent();
  void RewardedVideoAdUnavailableEvent();
  void RewardedVideoLoadFailedEvent(int _error_code, const std::string& _description);
  void RewardedVideoAdOpenedEvent();
  void RewardedVideoAdClickedEvent();
  void RewardedVideoAdRewardedEvent();
  void RewardedVideoAdShowFailedEvent();
  void RewardedVideoAdClosedEvent();
  void BannerAdLoadedEvent();
  void BannerAdLoadFailedEvent();
  void BannerAdClickedEvent();
  void BannerAdScreenPresentedEvent();
  void BannerAdScreenDismissedEvent();
  void BannerAdLeftApplicationEvent();
  void ImpressionSuccessEvent(const IronSourceImpressionData& _impression_data);
  void SegmentReceivedEvent(const std::string& _segment);
  void SdkInitializationCompletedEvent();

  std::string APP_KEY;
  bool completed = false;
  bool wait_for_reward = false;
  int iteration_count = 0;
  std::string last_shown_ad_type;
  bool impression_success_event_called = false;
  std::optional<ImpressionData> current_impression_data;
  std::shared_ptr<AdData> lastInterstitialLoad;
  std::shared_ptr<AdData> lastRewardedLoad;

 private:
  // One frame, then a second: a show without revenue data by then is tracked without it.
  void TrackAdShow(const std::string& _ad_type);
  void TrackOvikpulseAdLoadEvent(const std::shared_ptr<AdData>& _ad, const std::optional<std::string>& _reason) const;
  const ImpressionData* CurrentImpression() const {
    return current_impression_data ? &*current_impression_data : nullptr;
  }
  // Subscribes `_handler` to the SDK's event through the connector's listener.
  void Subscribe(const std::string& _event, engine::NativeProxy::Method _handler);

  std::shared_ptr<engine::NativeProxy> listener_;
};

}  // namespace Kestrova::Ads
