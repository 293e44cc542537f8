#pragma once

#include <string>
#include <vector>

#include "ads/ovikads/interface_native_bridge.h"
#include "engine/native_value.h"

namespace Kestrova::OvikAdsPackage {

// The Android back end: every operation is one static call of the SDK's bridge class
// (Utils::ANDROID_NATIVE_BRIDGE_CLASS) made on the bridge handle through the engine's native
// bridge, with its arguments in slot order and only while the handles it needs are there (else
// it does nothing and the readers answer their defaults). The callback setters do nothing: the
// SDK reaches the receivers by the names InitNativeBridge registers. A failure of a Java call
// reaches the caller.
class OvikAdsAndroid : public InterfaceNativeBridge {
 public:
  // In the editor nothing happens and the handles stay none. A Java failure half-way reaches the
  // caller; the handles stored until then stay.
  void InitNativeBridge(const std::string& _obj_name) override;
  void Init() override;
  void SetDebugMode(bool _status) override;
  void SetCacheIdleTimeout(int _limit) override;
  void SetCacheFailedTimeout(int _limit) override;
  void SetCacheHandleTimeout(int _limit) override;
  void SetConnectionSpeedLimit(int _limit) override;
  void SetConnectionTimeout(int _limit) override;
  void SetSpeedTestPacketUrl(const std::string& _url) override;
  void SetSpeedTestPacketSize(int _size) override;
  void SetVastUrl(const std::string& _url) override;
  void InitSharedData(const std::string& _suite_name) override;
  void AddFilter(const std::string& _filter) override;
  void RemoveFilter(const std::string& _filter) override;
  // Empty when the bridge is missing or the SDK answers null.
  std::vector<std::string> GetFilters() override;
  void SetTargetAdCampaign(const std::string& _campaign_id) override;
  // Empty when the bridge is missing or the SDK answers null.
  std::string GetTargetAdCampaign() override;
  // None when the bridge is missing, the SDK answers null or its JSON does not read.
  std::optional<ConversionModel> GetConversionModel() override;
  void SetCacheStaticLimit(int _limit) override;
  void SetCacheVideoLimit(int _limit) override;
  void SetCachePanelLimit(int _limit) override;
  void SetCachedAdsQueueLimit(int _limit) override;
  void SetAutoCacheStaticState(bool _state) override;
  void SetAutoCacheVideoState(bool _state) override;
  void SetAutoCachePanelState(bool _state) override;
  void SetCachedAdsQueueState(bool _state) override;
  void LoadInterstitial() override;
  void ShowInterstitial() override;
  void ShowCachedInterstitial() override;
  void LoadInterstitialVideo() override;
  void ShowInterstitialVideo() override;
  void ShowCachedInterstitialVideo() override;
  void InterstitialVideoDuration(int _duration) override;
  void LoadRewardedVideo() override;
  void ShowRewardedVideo() override;
  void ShowCachedRewardedVideo() override;
  void SetCloseableVideo(bool _state) override;
  void LoadPlayable() override;
  void ShowPlayable() override;
  void ShowCachedPlayable() override;
  void LoadPanel() override;
  void ShowPanel(bool _animated, Ads::AdOffset _offset) override;
  void HidePanel(bool _animated) override;
  void SetCampaignCappingState(bool _state) override;
  void SetCreativeCappingState(bool _state) override;
  void SetGameCappingState(bool _state) override;
  void SetCampaignInRowCappingState(bool _state) override;
  void SetCreativeInRowCappingState(bool _state) override;
  void SetGameInRowCappingState(bool _state) override;
  void SetCampaignMaxLoadsCappingState(bool _state) override;
  void SetCreativeMaxLoadsCappingState(bool _state) override;
  void SetGameMaxLoadsCappingState(bool _state) override;
  void SetCampaignsCappedByAdType(bool _state) override;
  void SetCreativeCappedByAdType(bool _state) override;
  void SetGamesCappedByAdType(bool _state) override;
  void SetCampaignsInRowLimit(int _limit) override;
  void SetCreativeInRowLimit(int _limit) override;
  void SetGameInRowLimit(int _limit) override;
  void SetCappingPerCampaign(int _limit) override;
  void SetCappingPerCreative(int _limit) override;
  void SetCappingPerGame(int _limit) override;
  void Print(const std::string& _tag, const std::string& _message) override;
  void TrackInstall() override;
  void SetInstallTrackingUrl(const std::string& _url) override;
  void SetSingularEnabled(bool _enabled) override;
  void SetStaticEvents(const std::string& _object, const std::string& _loaded, const std::string& _opened,
                       const std::string& _clicked, const std::string& _closed, const std::string& _no_fill,
                       const std::string& _error, const std::string& _cached) override;
  void SetVideoInterstitialEvents(const std::string& _object, const std::string& _loaded, const std::string& _opened,
                                  const std::string& _closed, const std::string& _completed,
                                  const std::string& _clicked, const std::string& _no_fill, const std::string& _error,
                                  const std::string& _cached) override;
  void SetVideoEvents(const std::string& _object, const std::string& _loaded, const std::string& _opened,
                      const std::string& _closed, const std::string& _completed, const std::string& _clicked,
                      const std::string& _no_fill, const std::string& _error, const std::string& _cached) override;
  void SetPlayableEvents(const std::string& _object, const std::string& _loaded, const std::string& _opened,
                         const std::string& _closed, const std::string& _completed, const std::string& _clicked,
                         const std::string& _no_fill, const std::string& _error, const std::string& _cached) override;
  void SetPanelEvents(const std::string& _object, const std::string& _loaded, const std::string& _show,
                      const std::string& _click, const std::string& _no_fill, const std::string& _error) override;
  void SetProductionAppIdRequest(const std::string& _object, const std::string& _production_app_id_request) override;
  void SetConversionModelUpdated(const std::string& _object, const std::string& _conversion_model_updated) override;
  void SetLoggedMessageEvent(const std::string& _object, const std::string& _logged_message_event_method) override;
  void SetInterstitialEventCallbacks(EventCallbackDelegate, EventCallbackDelegate, EventCallbackDelegate,
                                     EventCallbackDelegate, EventCallbackDelegate, EventCallbackDelegate,
                                     EventCallbackDelegate) override {}
  void SetInterstitialVideoEventCallbacks(EventCallbackDelegate, EventCallbackDelegate, EventCallbackDelegate,
                                          EventCallbackDelegate, EventCallbackDelegate, EventCallbackDelegate,
                                          EventCallbackDelegate, EventCallbackDelegate) override {}
  void SetRewardedVideoEventCallbacks(EventCallbackDelegate, EventCallbackDelegate, EventCallbackDelegate,
                                      EventCallbackDelegate, EventCallbackDelegate, EventCallbackDelegate,
                                      EventCallbackDelegate, EventCallbackDelegate) override {}
  void SetPlayableEventCallbacks(EventCallbackDelegate, EventCallbackDelegate, EventCallbackDelegate,
                                 EventCallbackDelegate, EventCallbackDelegate, EventCallbackDelegate,
                                 EventCallbackDelegate, EventCallbackDelegate) override {}
  void SetPanelEventCallbacks(EventCallbackDelegate, EventCallbackDelegate, EventCallbackDelegate,
                              EventCallbackDelegate, EventCallbackDelegate) override {}
  void SetProductionAppIdRequest(EventCallbackDelegate) override {}
  void SetConversionModelUpdated(EventCallbackDelegate) override {}
  void SetMessageLoggedEventCallback(EventCallbackDelegate) override {}

  // Outside the interface; nothing in the game calls them.
  void SetIsCappingEnabled(bool _state);
  // True when the bridge is missing.
  bool GetIsCappingEnabled();
  void SetProductionAppId(const std::string& _production_app_id);
  void SetPlatformName(const std::string& _platform_name);

  // The Java handles, none until InitNativeBridge has stored them.
  engine::NativeObjectRef nativeBridge;
  engine::NativeObjectRef activity;
  engine::NativeObjectRef context;

 private:
  // The call of one operation of the slot table (by its name): none, without effect, when a handle
  // it needs is missing; otherwise the SDK's answer.
  std::optional<engine::NativeValue> Call(const char* operation, engine::NativeArgs values = {});
};

}  // namespace Kestrova::OvikAdsPackage
