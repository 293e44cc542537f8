/*
 * Defines the abstract boundary between the ad facade and a platform SDK: settings and load or
 * show requests go in, and answers come back either as text messages to a named object or through
 * delegates. OvikAds holds one implementation by shared pointer and does the sequencing itself: it
 * gives the object name and the delegates first, runs Init once, drops load and show requests made
 * before that, and holds filter and target campaign calls until then. Nothing in the interface
 * enforces that order, so code that calls an implementation directly has to keep it.
 */
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ads/ad_offset.h"
#include "ads/ovikads/conversion_model.h"

namespace Kestrova::OvikAdsPackage {

// A receiver of the house-ad SDK's answers: takes the message text.
using EventCallbackDelegate = std::function<void(const std::string& _message)>;

// The platform back end of the house-ad facade: one operation per slot of the native SDK, in slot
// order. Receiver-name parameters run, after `_object`: loaded, opened, clicked, closed, no fill,
// error, cached for interstitials; loaded, opened, closed, completed, clicked, no fill, error,
// cached for interstitial videos, rewarded videos and playables; loaded, show, click, no fill,
// error for the panel. The callback setters take their callbacks in the same orders. Main thread.
class InterfaceNativeBridge {
 public:
  // Lets an implementation be destroyed through a pointer to this interface.
  virtual ~InterfaceNativeBridge() = default;

  // `_obj_name` names the engine object that text messages are addressed to; the facade gives its
  // lasting instance's object here. The trailing numbers count slots from 0 and mark every fifth
  // one, so a method inserted in the middle shifts all marks below it.
  virtual void InitNativeBridge(const std::string& _obj_name) = 0;  // 0
  // The facade calls this at most once until its state is reset, and counts the SDK as initialised
  // as soon as it returns without throwing.
  virtual void Init() = 0;
  virtual void SetDebugMode(bool _status) = 0;
  // The facade passes this and the other integer settings on unchanged, so zero and negative
  // values reach the implementation as they are.
  virtual void SetCacheIdleTimeout(int _limit) = 0;
  virtual void SetCacheFailedTimeout(int _limit) = 0;
  virtual void SetCacheHandleTimeout(int _limit) = 0;  // 5
  virtual void SetConnectionSpeedLimit(int _limit) = 0;
  virtual void SetConnectionTimeout(int _limit) = 0;
  virtual void SetSpeedTestPacketUrl(const std::string& _url) = 0;
  virtual void SetSpeedTestPacketSize(int _size) = 0;
  virtual void SetVastUrl(const std::string& _url) = 0;  // 10
  virtual void InitSharedData(const std::string& _suite_name) = 0;
  // The facade delays this call until Init has run and then makes such calls in the order they
  // were requested; an exception thrown here is logged by the completion signal and does not reach
  // the original caller.
  virtual void AddFilter(const std::string& _filter) = 0;
  virtual void RemoveFilter(const std::string& _filter) = 0;
  // Called through a task in the facade, so an exception thrown here, or in GetTargetAdCampaign,
  // is stored in that task for whoever waits on it.
  virtual std::vector<std::string> GetFilters() = 0;
  virtual void SetTargetAdCampaign(const std::string& _campaign_id) = 0;  // 15
  virtual std::string GetTargetAdCampaign() = 0;
  // Unlike the filter queries this is asked directly, possibly before Init, so an implementation
  // needs an answer for that moment too; nullopt is the way to say there is no model.
  virtual std::optional<ConversionModel> GetConversionModel() = 0;
  virtual void SetCacheStaticLimit(int _limit) = 0;
  virtual void SetCacheVideoLimit(int _limit) = 0;
  virtual void SetCachePanelLimit(int _limit) = 0;  // 20
  virtual void SetCachedAdsQueueLimit(int _limit) = 0;
  virtual void SetAutoCacheStaticState(bool _state) = 0;
  virtual void SetAutoCacheVideoState(bool _state) = 0;
  virtual void SetAutoCachePanelState(bool _state) = 0;
  virtual void SetCachedAdsQueueState(bool _state) = 0;  // 25
  // From here to HidePanel the facade forwards load, show and hide requests only after Init, while
  // InterstitialVideoDuration and SetCloseableVideo in the same stretch pass at any time.
  virtual void LoadInterstitial() = 0;
  virtual void ShowInterstitial() = 0;
  virtual void ShowCachedInterstitial() = 0;
  virtual void LoadInterstitialVideo() = 0;
  virtual void ShowInterstitialVideo() = 0;  // 30
  virtual void ShowCachedInterstitialVideo() = 0;
  virtual void InterstitialVideoDuration(int _duration) = 0;
  virtual void LoadRewardedVideo() = 0;
  virtual void ShowRewardedVideo() = 0;
  virtual void ShowCachedRewardedVideo() = 0;  // 35
  virtual void SetCloseableVideo(bool _state) = 0;
  virtual void LoadPlayable() = 0;
  virtual void ShowPlayable() = 0;
  virtual void ShowCachedPlayable() = 0;
  virtual void LoadPanel() = 0;  // 40
  // The offset travels with each show request, so an implementation need not remember one from an
  // earlier call.
  virtual void ShowPanel(bool _animated, Ads::AdOffset _offset) = 0;
  virtual void HidePanel(bool _animated) = 0;
  virtual void SetCampaignCappingState(bool _state) = 0;
  virtual void SetCreativeCappingState(bool _state) = 0;
  virtual void SetGameCappingState(bool _state) = 0;  // 45
  virtual void SetCampaignInRowCappingState(bool _state) = 0;
  virtual void SetCreativeInRowCappingState(bool _state) = 0;
  virtual void SetGameInRowCappingState(bool _state) = 0;
  virtual void SetCampaignMaxLoadsCappingState(bool _state) = 0;
  virtual void SetCreativeMaxLoadsCappingState(bool _state) = 0;  // 50
  virtual void SetGameMaxLoadsCappingState(bool _state) = 0;
  virtual void SetCampaignsCappedByAdType(bool _state) = 0;
  virtual void SetCreativeCappedByAdType(bool _state) = 0;
  virtual void SetGamesCappedByAdType(bool _state) = 0;
  virtual void SetCampaignsInRowLimit(int _limit) = 0;  // 55
  virtual void SetCreativeInRowLimit(int _limit) = 0;
  virtual void SetGameInRowLimit(int _limit) = 0;
  virtual void SetCappingPerCampaign(int _limit) = 0;
  virtual void SetCappingPerCreative(int _limit) = 0;
  virtual void SetCappingPerGame(int _limit) = 0;  // 60
  virtual void Print(const std::string& _tag, const std::string& _message) = 0;
  virtual void TrackInstall() = 0;
  virtual void SetInstallTrackingUrl(const std::string& _url) = 0;
  virtual void SetSingularEnabled(bool _enabled) = 0;
  // All parameters are strings, so the compiler cannot notice two swapped names. `_clicked` is the
  // third event here but the fifth in the three video-style setters below.
  virtual void SetStaticEvents(const std::string& _object, const std::string& _loaded, const std::string& _opened,
                               const std::string& _clicked, const std::string& _closed, const std::string& _no_fill,
                               const std::string& _error, const std::string& _cached) = 0;  // 65
  virtual void SetVideoInterstitialEvents(const std::string& _object, const std::string& _loaded,
                                          const std::string& _opened, const std::string& _closed,
                                          const std::string& _completed, const std::string& _clicked,
                                          const std::string& _no_fill, const std::string& _error,
                                          const std::string& _cached) = 0;
  virtual void SetVideoEvents(const std::string& _object, const std::string& _loaded, const std::string& _opened,
                              const std::string& _closed, const std::string& _completed, const std::string& _clicked,
                              const std::string& _no_fill, const std::string& _error, const std::string& _cached) = 0;
  virtual void SetPlayableEvents(const std::string& _object, const std::string& _loaded, const std::string& _opened,
                                 const std::string& _closed, const std::string& _completed, const std::string& _clicked,
                                 const std::string& _no_fill, const std::string& _error,
                                 const std::string& _cached) = 0;
  // The panel has five events and no closed, completed or cached among them, so its list cannot be
  // copied from another format.
  virtual void SetPanelEvents(const std::string& _object, const std::string& _loaded, const std::string& _show,
                              const std::string& _click, const std::string& _no_fill, const std::string& _error) = 0;
  virtual void SetProductionAppIdRequest(const std::string& _object,
                                         const std::string& _production_app_id_request) = 0;  // 70
  // Shares its name with a one-delegate overload further down. A class that overrides only one of
  // the two hides the other for calls made through its own type, though not through this
  // interface.
  virtual void SetConversionModelUpdated(const std::string& _object, const std::string& _conversion_model_updated) = 0;
  virtual void SetLoggedMessageEvent(const std::string& _object, const std::string& _logged_message_event_method) = 0;
  // Delegates are taken by value, so an implementation can move them into its own storage. The
  // order matches SetStaticEvents without the object name: clicked comes before closed.
  virtual void SetInterstitialEventCallbacks(EventCallbackDelegate _loaded, EventCallbackDelegate _opened,
                                             EventCallbackDelegate _clicked, EventCallbackDelegate _closed,
                                             EventCallbackDelegate _no_fill, EventCallbackDelegate _error,
                                             EventCallbackDelegate _cached) = 0;
  // Here closed and completed come before clicked, unlike the interstitial setter above; a mix-up
  // compiles and raises the wrong event.
  virtual void SetInterstitialVideoEventCallbacks(EventCallbackDelegate _loaded, EventCallbackDelegate _opened,
                                                  EventCallbackDelegate _closed, EventCallbackDelegate _completed,
                                                  EventCallbackDelegate _clicked, EventCallbackDelegate _no_fill,
                                                  EventCallbackDelegate _error, EventCallbackDelegate _cached) = 0;
  virtual void SetRewardedVideoEventCallbacks(EventCallbackDelegate _loaded, EventCallbackDelegate _opened,
                                              EventCallbackDelegate _closed, EventCallbackDelegate _completed,
                                              EventCallbackDelegate _clicked, EventCallbackDelegate _no_fill,
                                              EventCallbackDelegate _error, EventCallbackDelegate _cached) = 0;  // 75
  virtual void SetPlayableEventCallbacks(EventCallbackDelegate _loaded, EventCallbackDelegate _opened,
                                         EventCallbackDelegate _closed, EventCallbackDelegate _completed,
                                         EventCallbackDelegate _clicked, EventCallbackDelegate _no_fill,
                                         EventCallbackDelegate _error, EventCallbackDelegate _cached) = 0;
  virtual void SetPanelEventCallbacks(EventCallbackDelegate _loaded, EventCallbackDelegate _show,
                                      EventCallbackDelegate _click, EventCallbackDelegate _no_fill,
                                      EventCallbackDelegate _error) = 0;
  virtual void SetProductionAppIdRequest(EventCallbackDelegate _production_app_id_request) = 0;
  // Chosen over the string version by its single callable argument; the facade uses this one to
  // route the update into its own event.
  virtual void SetConversionModelUpdated(EventCallbackDelegate _conversion_model_updated) = 0;
  virtual void SetMessageLoggedEventCallback(EventCallbackDelegate _message_logged) = 0;  // 80
};

}  // namespace Kestrova::OvikAdsPackage
