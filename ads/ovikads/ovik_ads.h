#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/ovikads/conversion_model.h"
#include "ads/ovikads/interface_native_bridge.h"
#include "ads/ovikads/one_shot_signal.h"
#include "ads/ovikads/ovik_ads_event.h"
#include "engine/callback_list.h"
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/type_builder.h"
#include "engine/worker_task.h"

namespace Kestrova::OvikAdsPackage {

// The game's side of the maker's house-ad SDK: one live component on a persistent scene object,
// with static state. It forwards the game's requests to the platform back end `ovikAds` and turns
// every message of the SDK (an engine message to this component's object, named after its
// receiver) into one of 38 static events carrying an OvikAdsEvent with the message text. Loads,
// shows and panel requests go out only after Init; settings go out at once. The five static
// filter and campaign operations wait for Init and then run on the main thread in call order.
//
// A later copy on another object removes its own object. Main thread; listeners may join and leave
// the events from any thread.
class OvikAds : public engine::Component {
  ENGINE_CLASS(OvikAds, engine::Component)

 public:
  using Event = engine::SharedCallbackList<const OvikAdsEvent&>;
  using Receiver = void (OvikAds::*)(const std::string&);

  // One native receiver: its message name, the event it raises and that event's id.
  struct ReceiverRow {
    const char* message;
    Receiver receiver;
    Event* event;
    OvikAdsEvent::eventId id;
  };

  // The back end (none: every operation does nothing and the readers answer their defaults).
  static std::shared_ptr<InterfaceNativeBridge> ovikAds;
  static bool is_initialized;
  // Set to true by Init.
  static OneShotSignal<bool> initialization_completion;
  static engine::Handle<OvikAds> instance;

  static Event OnInterstitialLoaded;
  static Event OnInterstitialOpened;
  static Event OnInterstitialClicked;
  static Event OnInterstitialClosed;
  static Event OnInterstitialNoFill;
  static Event OnInterstitialError;
  static Event OnInterstitialCached;
  static Event OnInterstitialVideoLoaded;
  static Event OnInterstitialVideoOpened;
  static Event OnInterstitialVideoClosed;
  static Event OnInterstitialVideoCompleted;
  static Event OnInterstitialVideoClicked;
  static Event OnInterstitialVideoNoFill;
  static Event OnInterstitialVideoError;
  static Event OnInterstitialVideoCached;
  static Event OnRewardedVideoLoaded;
  static Event OnRewardedVideoOpened;
  static Event OnRewardedVideoClosed;
  static Event OnRewardedVideoCompleted;
  static Event OnRewardedVideoClicked;
  static Event OnRewardedVideoNoFill;
  static Event OnRewardedVideoError;
  static Event OnRewardedVideoCached;
  static Event OnPlayableLoaded;
  static Event OnPlayableOpened;
  static Event OnPlayableClosed;
  static Event OnPlayableCompleted;
  static Event OnPlayableClicked;
  static Event OnPlayableNoFill;
  static Event OnPlayableError;
  static Event OnPlayableCached;
  static Event OnPanelLoaded;
  static Event OnPanelShow;
  static Event OnPanelClick;
  static Event OnPanelNoFill;
  static Event OnPanelError;
  static Event OnConversionModelUpdate;
  static Event OnLoggedNativeMessage;

  // The 38 receivers in event-id order.
  static const std::vector<ReceiverRow>& Receivers();
  static void Describe(engine::ComponentBuilder<OvikAds>& d);

  // Native receivers: each raises its event with the message text, when the event has listeners.
  void OnInterstitialLoadedCallback(const std::string& _message);
  void OnInterstitialOpenedCallback(const std::string& _message);
  void OnInterstitialClickedCallback(const std::string& _message);
  void OnInterstitialClosedCallback(const std::string& _message);
  void OnInterstitialNoFillCallback(const std::string& _message);
  void OnInterstitialErrorCallback(const std::string& _message);
  void OnInterstitialCachedCallback(const std::string& _message);
  void OnInterstitialVideoLoadedCallback(const std::string& _message);
  void OnInterstitialVideoOpenedCallback(const std::string& _message);
  void OnInterstitialVideoClosedCallback(const std::string& _message);
  void OnInterstitialVideoCompletedCallback(const std::string& _message);
  void OnInterstitialVideoClickedCallback(const std::string& _message);
  void OnInterstitialVideoNoFillCallback(const std::string& _message);
  void OnInterstitialVideoErrorCallback(const std::string& _message);
  void OnInterstitialVideoCachedCallback(const std::string& _message);
  void OnRewardedVideoLoadedCallback(const std::string& _message);
  void OnRewardedVideoOpenedCallback(const std::string& _message);
  void OnRewardedVideoClosedCallback(const std::string& _message);
  void OnRewardedVideoCompletedCallback(const std::string& _message);
  void OnRewardedVideoClickedCallback(const std::string& _message);
  void OnRewardedVideoNoFillCallback(const std::string& _message);
  void OnRewardedVideoErrorCallback(const std::string& _message);
  void OnRewardedVideoCachedCallback(const std::string& _message);
  void OnPlayableLoadedCallback(const std::string& _message);
  void OnPlayableOpenedCallback(const std::string& _message);
  void OnPlayableClosedCallback(const std::string& _message);
  void OnPlayableCompletedCallback(const std::string& _message);
  void OnPlayableClickedCallback(const std::string& _message);
  void OnPlayableNoFillCallback(const std::string& _message);
  void OnPlayableErrorCallback(const std::string& _message);
  void OnPlayableCachedCallback(const std::string& _message);
  void OnPanelLoadedCallback(const std::string& _message);
  void OnPanelShowCallback(const std::string& _message);
  void OnPanelClickCallback(const std::string& _message);
  void OnPanelNoFillCallback(const std::string& _message);
  void OnPanelErrorCallback(const std::string& _message);
  void OnConversionModelUpdateCallback(const std::string& _message);
  void OnLoggedNativeMessageCallback(const std::string& _message);

  // Hands the back end this object's name (it registers the receivers' message names for it).
  void InitNativeBridge();
  // Once: starts the SDK, then releases the waiting operations.
  void Init();

  // Settings and tracking, forwarded while there is a back end.
  void SetDebugMode(bool _status);
  void SetCacheIdleTimeout(int _limit);
  void SetCacheFailedTimeout(int _limit);
  void SetCacheHandleTimeout(int _limit);
  void SetConnectionSpeedLimit(int _limit);
  void SetConnectionTimeout(int _limit);
  void SetSpeedTestPacketUrl(const std::string& _url);
  void SetSpeedTestPacketSize(int _size);
  void SetVastUrl(const std::string& _url);
  void SetCacheStaticLimit(int _limit);
  void SetCacheVideoLimit(int _limit);
  void SetCachePanelLimit(int _limit);
  void SetCachedAdsQueueLimit(int _limit);
  void SetAutoCacheStaticState(bool _state);
  void SetAutoCacheVideoState(bool _state);
  void SetAutoCachePanelState(bool _state);
  void SetCachedAdsQueueState(bool _state);
  void InterstitialVideoDuration(int _duration);
  void SetCloseableVideo(bool _state);
  void SetCampaignCappingState(bool _state);
  void SetCreativeCappingState(bool _state);
  void SetGameCappingState(bool _state);
  void SetCampaignInRowCappingState(bool _state);
  void SetCreativeInRowCappingState(bool _state);
  void SetGameInRowCappingState(bool _state);
  void SetCampaignMaxLoadsCappingState(bool _state);
  void SetCreativeMaxLoadsCappingState(bool _state);
  void SetGameMaxLoadsCappingState(bool _state);
  void SetCampaignsCappedByAdType(bool _state);
  void SetCreativeCappedByAdType(bool _state);
  void SetGamesCappedByAdType(bool _state);
  void SetCampaignsInRowLimit(int _limit);
  void SetCreativeInRowLimit(int _limit);
  void SetGameInRowLimit(int _limit);
  void SetCappingPerCampaign(int _limit);
  void SetCappingPerCreative(int _limit);
  void SetCappingPerGame(int _limit);
  void SetInstallTrackingUrl(const std::string& _url);
  void SetSingularEnabled(bool _enabled);
  void Print(const std::string& _tag, const std::string& _message);
  void TrackInstall();
  void initSharedData(const std::string& _suite_name);

  // Ads, forwarded once initialised.
  void LoadInterstitial();
  void ShowInterstitial();
  void ShowCachedInterstitial();
  void LoadInterstitialVideo();
  void ShowInterstitialVideo();
  void ShowCachedInterstitialVideo();
  void LoadRewardedVideo();
  void ShowRewardedVideo();
  void ShowCachedRewardedVideo();
  void LoadPlayable();
  void ShowPlayable();
  void ShowCachedPlayable();
  void LoadPanel();
  // Passes the orchestrator's panel offset of this moment.
  void ShowPanel(bool _animated);
  void HidePanel(bool _animated);

  // None without a back end; needs no initialisation.
  std::optional<ConversionModel> GetConversionModel();

  // Without a back end they end at once; otherwise they wait for Init. A failure is logged as an
  // unhandled exception.
  static void AddFilter(const std::string& _filter);
  static void RemoveFilter(const std::string& _filter);
  static void SetTargetAdCampaign(const std::string& _campaign_id);
  // Without a back end done at once with an empty list (text); otherwise done once Init has run,
  // with the back end's answer, or faulted with its failure.
  static engine::Task<std::vector<std::string>> GetFilters();
  static engine::Task<std::string> GetTargetAdCampaign();

  static void ResetForTests();

 protected:
  void OnCreate() override;

 private:
  void Receive(OvikAdsEvent::eventId id, const std::string& message);
  void setEventCallbacks();
  EventCallbackDelegate Delegate(OvikAdsEvent::eventId id);
  static OvikAdsEvent parseEvent(OvikAdsEvent::eventId id, const std::string& message);
};

}  // namespace Kestrova::OvikAdsPackage
