/*
 * Stands in for a native ad back end by accepting the whole InterfaceNativeBridge set of calls and
 * doing nothing with them. The class has no fields, so no call influences a later one: there is no
 * required order, and a reader gives the same answer before and after its setter. Callers can keep
 * calling through the interface without checking which back end they hold, but they get no event
 * back from here, since names and delegates passed in are dropped.
 */
#pragma once

#include <string>
#include <vector>

#include "ads/ovikads/interface_native_bridge.h"

namespace Kestrova::OvikAdsPackage {

// The back end without a native SDK: every operation does nothing; the readers answer an empty
// list, the empty text and none.
class OvikAdsDummy : public InterfaceNativeBridge {
 public:
  // The parameters are unnamed because no body reads them. Their types must still match the
  // interface exactly, or override fails to compile, so a signature changed there has to be
  // changed here too.
  void InitNativeBridge(const std::string&) override {}
  void Init() override {}
  void SetDebugMode(bool) override {}
  void SetCacheIdleTimeout(int) override {}
  void SetCacheFailedTimeout(int) override {}
  void SetCacheHandleTimeout(int) override {}
  void SetConnectionSpeedLimit(int) override {}
  void SetConnectionTimeout(int) override {}
  void SetSpeedTestPacketUrl(const std::string&) override {}
  void SetSpeedTestPacketSize(int) override {}
  void SetVastUrl(const std::string&) override {}
  void InitSharedData(const std::string&) override {}
  void AddFilter(const std::string&) override {}
  // Removing a filter that was never added is as harmless as any other call, since no list is
  // kept.
  void RemoveFilter(const std::string&) override {}
  // Builds a new empty vector for each call. After AddFilter("a") the result still has size 0, so
  // a caller can't use it to confirm that a filter was taken.
  std::vector<std::string> GetFilters() override { return {}; }
  void SetTargetAdCampaign(const std::string&) override {}
  // The braces build an empty std::string, also after SetTargetAdCampaign was given an id.
  std::string GetTargetAdCampaign() override { return {}; }
  // The caller has to test the optional before reading it, because here it never holds a model.
  std::optional<ConversionModel> GetConversionModel() override { return std::nullopt; }
  void SetCacheStaticLimit(int) override {}
  void SetCacheVideoLimit(int) override {}
  void SetCachePanelLimit(int) override {}
  void SetCachedAdsQueueLimit(int) override {}
  void SetAutoCacheStaticState(bool) override {}
  void SetAutoCacheVideoState(bool) override {}
  void SetAutoCachePanelState(bool) override {}
  void SetCachedAdsQueueState(bool) override {}
  // Loading and showing return void and raise no event, so a caller that waits for a loaded,
  // no-fill or closed answer before going on would wait forever with this back end.
  void LoadInterstitial() override {}
  void ShowInterstitial() override {}
  void ShowCachedInterstitial() override {}
  void LoadInterstitialVideo() override {}
  void ShowInterstitialVideo() override {}
  void ShowCachedInterstitialVideo() override {}
  void InterstitialVideoDuration(int) override {}
  void LoadRewardedVideo() override {}
  void ShowRewardedVideo() override {}
  void ShowCachedRewardedVideo() override {}
  void SetCloseableVideo(bool) override {}
  void LoadPlayable() override {}
  void ShowPlayable() override {}
  void ShowCachedPlayable() override {}
  void LoadPanel() override {}
  void ShowPanel(bool, Ads::AdOffset) override {}
  void HidePanel(bool) override {}
  void SetCampaignCappingState(bool) override {}
  void SetCreativeCappingState(bool) override {}
  void SetGameCappingState(bool) override {}
  void SetCampaignInRowCappingState(bool) override {}
  void SetCreativeInRowCappingState(bool) override {}
  void SetGameInRowCappingState(bool) override {}
  void SetCampaignMaxLoadsCappingState(bool) override {}
  void SetCreativeMaxLoadsCappingState(bool) override {}
  void SetGameMaxLoadsCappingState(bool) override {}
  void SetCampaignsCappedByAdType(bool) override {}
  void SetCreativeCappedByAdType(bool) override {}
  void SetGamesCappedByAdType(bool) override {}
  void SetCampaignsInRowLimit(int) override {}
  void SetCreativeInRowLimit(int) override {}
  void SetGameInRowLimit(int) override {}
  void SetCappingPerCampaign(int) override {}
  void SetCappingPerCreative(int) override {}
  void SetCappingPerGame(int) override {}
  void Print(const std::string&, const std::string&) override {}
  void TrackInstall() override {}
  void SetInstallTrackingUrl(const std::string&) override {}
  void SetSingularEnabled(bool) override {}
  // Takes the receiver object's name followed by seven method names, one for each interstitial
  // event. The video and playable versions below take eight method names after the object, as they
  // have a completed event too, and the panel version takes five.
  void SetStaticEvents(const std::string&, const std::string&, const std::string&, const std::string&,
                       const std::string&, const std::string&, const std::string&, const std::string&) override {}
  void SetVideoInterstitialEvents(const std::string&, const std::string&, const std::string&, const std::string&,
                                  const std::string&, const std::string&, const std::string&, const std::string&,
                                  const std::string&) override {}
  void SetVideoEvents(const std::string&, const std::string&, const std::string&, const std::string&,
                      const std::string&, const std::string&, const std::string&, const std::string&,
                      const std::string&) override {}
  void SetPlayableEvents(const std::string&, const std::string&, const std::string&, const std::string&,
                         const std::string&, const std::string&, const std::string&, const std::string&,
                         const std::string&) override {}
  void SetPanelEvents(const std::string&, const std::string&, const std::string&, const std::string&,
                      const std::string&, const std::string&) override {}
  // This name and SetConversionModelUpdated have two overloads each, one taking names and one
  // taking a delegate. Both are overridden here, because declaring just one in this class would
  // hide the other from calls made through the class itself.
  void SetProductionAppIdRequest(const std::string&, const std::string&) override {}
  void SetConversionModelUpdated(const std::string&, const std::string&) override {}
  void SetLoggedMessageEvent(const std::string&, const std::string&) override {}
  // The delegates arrive by value and are let go when the call ends, so nothing they hold is kept
  // alive by this object.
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
  // The delegate overload of the two-name method above; the argument type alone selects between
  // them.
  void SetProductionAppIdRequest(EventCallbackDelegate) override {}
  void SetConversionModelUpdated(EventCallbackDelegate) override {}
  void SetMessageLoggedEventCallback(EventCallbackDelegate) override {}

  // Outside the interface.
  void SetProductionAppId(const std::string&) {}
  // Like SetProductionAppId, this isn't marked override, so it is called on an OvikAdsDummy and
  // not through the interface pointer. OvikAdsAndroid has the same pair of methods.
  void SetPlatformName(const std::string&) {}
};

}  // namespace Kestrova::OvikAdsPackage
