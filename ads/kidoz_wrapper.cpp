/*
 * Translates between the common service's ad units and the Kidoz SDK's static calls and listener
 * events. SetData must come before Init, which needs the credentials picked there and otherwise
 * returns without enabling the connector. A load remembers the unit and asks the SDK; the ready,
 * fail or no-offers event then settles the units of that type and reports the remembered one. A
 * show empties its unit, and the later events carry the outcome through the shared completed flag
 * to AdCompleted.
 */
#include "ads/kidoz_wrapper.h"

#include <exception>
#include <utility>
#include <vector>

#include "ads/ad_services.h"
#include "ads/ovik_pulse_listener.h"
#include "core/privacy_settings.h"
#include "core/sdk_debug.h"
#include "engine/class_registry.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/native_bridge.h"
#include "engine/native_proxy.h"

namespace Kestrova::Ads {

// Known by name to the package's self-test.
ENGINE_REGISTER_CLASS(KidozWrapper, "Kestrova.KidozWrapper");

using Utils::Debug::SDKDebug;

namespace {

void Log(const std::string& line) { SDKDebug::Log(SDKDebug::ServiceName::Kidoz, line); }

}  // namespace

KidozWrapper::KidozWrapper() : AdService(SERVICE_KIDOZ) {}

// Shared ownership is required: Init takes weak_from_this, which is empty without an owning
// shared_ptr, and the SDK's events would then be dropped.
void KidozWrapper::RegisterAdService() { AdServices::RegisterAdService(std::make_shared<KidozWrapper>()); }

void KidozWrapper::SetData(const AppConfigAdNetwork& _data) {
  AdService::SetData(_data);
  const auto& settings = _data.SettingsOrDefault();
  // One test chooses both credentials, so the two pairs are not mixed: over the limit gives
  // key1_no_comp with key2_no_comp, otherwise key1 with key2. An age that changes later has no
  // effect until SetData runs again.
  const bool over_limit = PrivacySettings::age_over_kids_protection_limit();
  dev_id = over_limit ? settings.key1_no_comp : settings.key1;
  token = over_limit ? settings.key2_no_comp : settings.key2;
}

void KidozWrapper::Init() {
  SDKDebug::InitDebugService(SDKDebug::ServiceName::Kidoz);
  // With either credential missing the SDK is not started, no event is subscribed and the state is
  // not set to enabled.
  if (dev_id.empty() || token.empty()) return;
  engine::NativeBridge& bridge = engine::Engine::Current().nativeBridge();
  bridge.CallStatic(SDK_CLASS, "init", dev_id, token);

  // The SDK calls back on the main thread; a connector gone by then hears nothing.
  std::weak_ptr<KidozWrapper> self = weak_from_this();
  auto listener = bridge.CreateProxy(LISTENER_INTERFACE);
  // SDK event names with the members that answer them. Both loops below run over this table, so a
  // new event needs one row and no other change here.
  const std::vector<std::pair<const char*, void (KidozWrapper::*)()>> handlers{
      {"interstitialOpen", &KidozWrapper::InterstitialOpened},
      {"interstitialClose", &KidozWrapper::InterstitialClosed},
      {"interstitialReady", &KidozWrapper::InterstitialLoaded},
      {"interstitialOnLoadFail", &KidozWrapper::InterstitialFailedToLoad},
      {"interstitialOnNoOffers", &KidozWrapper::InterstitialNoFill},
      {"onRewardedDone", &KidozWrapper::RewardedVideoCompleted},
      {"onRewardedVideoStarted", &KidozWrapper::RewardedVideoStarted},
      {"rewardedOpen", &KidozWrapper::RewardedVideoOpened},
      {"rewardedClose", &KidozWrapper::RewardedVideoClosed},
      {"rewardedReady", &KidozWrapper::RewardedVideoLoaded},
      {"rewardedOnLoadFail", &KidozWrapper::RewardedVideoFailedToLoad},
      {"rewardedOnNoOffers", &KidozWrapper::RewardedVideoNoFill},
  };
  // The loop variables are captured by value, since the handlers run long after the table is gone.
  for (const auto& [event, handler] : handlers) {
    listener->On(event, [self, handler](const engine::NativeArgs&) {
      if (const auto connector = self.lock()) ((*connector).*handler)();
      return engine::NativeValue{};
    });
  }
  // A second pass, made when the listener already has all its handlers, so that an event sent
  // during subscription finds its member.
  for (const auto& [event, handler] : handlers)
    bridge.CallStatic(SDK_CLASS, "subscribe", std::string(event), engine::NativeObjectRef(listener));
  Log("Kidoz: Init");
  state = STATE_ENABLED;  // at once: the SDK's own start-up answer is not awaited
}

bool KidozWrapper::LoadAd(const std::shared_ptr<AdData>& _ad, const AdPreferences* _ad_load_preferences) {
  try {
    // A unit in any state but empty is refused, so that one unit does not start a second request
    // while the first is open or its ad is waiting.
    if (!_ad || _ad->state != AdData::STATE_EMPTY) return false;
    engine::NativeBridge& bridge = engine::Engine::Current().nativeBridge();
    if (_ad->type == AdData::TYPE_INTERSTITIAL) {
      Log("Kidoz: Load interstitial ad");
      // Marked and remembered before the SDK is called, so that an answer arriving during the call
      // finds the unit loading and the report has its data.
      _ad->SetStartedLoading();
      lastInterstitialLoad = _ad;
      bridge.CallStatic(SDK_CLASS, "loadInterstitialAd", false);
    } else if (_ad->type == AdData::TYPE_VIDEO) {
      Log("Kidoz: Load video ad");
      _ad->SetStartedLoading();
      lastRewardedLoad = _ad;
      bridge.CallStatic(SDK_CLASS, "loadRewardedAd", false);
    } else {
      return false;
    }
    return true;
  } catch (const std::exception& e) {
    engine::GetLog().Log(std::string("Kidoz LoadAd exception: ") + e.what());
    return false;
  }
}

bool KidozWrapper::ShowAd(const std::shared_ptr<AdData>& _ad) {
  try {
    AdService::ShowAd(_ad);
    // Each show starts unwatched: an ad that closes without opening earns nothing.
    completed = false;
    if (!_ad) return false;
    if (_ad->type == AdData::TYPE_INTERSTITIAL) return Show(_ad, false);
    if (_ad->type == AdData::TYPE_VIDEO) return Show(_ad, true);
    return false;
  } catch (const std::exception& e) {
    engine::GetLog().Log(std::string("Kidoz ShowAd exception: ") + e.what());
    return false;
  }
}

bool KidozWrapper::Show(const std::shared_ptr<AdData>& _ad, bool video) {
  engine::NativeBridge& bridge = engine::Engine::Current().nativeBridge();
  // The SDK's answer decides here, not the unit's state. If it has no ad, the method returns
  // before the unit is emptied.
  if (!bridge.CallStatic<bool>(SDK_CLASS, video ? "getIsRewardedLoaded" : "getIsInterstitialLoaded")) return false;
  Log(video ? "Kidoz: Show video ad" : "Kidoz: Show interstitial ad");
  // Emptied before the show, so that the next ad can load while this one is on.
  _ad->SetEmpty();
  bridge.CallStatic(SDK_CLASS, video ? "showRewarded" : "showInterstitial");
  // Not reached when the SDK call throws: ShowAd then logs the exception and returns false, with
  // the unit already emptied.
  state = STATE_SHOWING_AD;
  return true;
}

std::optional<ImpressionData> KidozWrapper::GetImpressionData(const std::string& _ad_type) const {
  // Filled by the call when a rate is configured. A rate of 0.5 for the type gives an impression
  // with value 0.5 in USD; without a rate there is no impression, and the show is tracked with a
  // null pointer.
  double rate = 0;
  if (!TryGetImpressionRate(_ad_type, rate)) return std::nullopt;
  ImpressionData impression;
  impression.ad_format = _ad_type;
  impression.ad_platform = "Kidoz";
  impression.currency = "USD";
  impression.value = rate;
  return impression;
}

void KidozWrapper::TrackOvikpulseAdLoadEvent(const std::shared_ptr<AdData>& _ad,
                                             const std::optional<std::string>& _reason) const {
  if (!_ad) return;
  // Success is read from the unit's state, so callers must order their steps around this call:
  // after SetAdLoaded for a success, before SetAdFailedToLoad for a failure.
  OvikPulseListener::TrackAdLoaded(_ad->load_time, _ad->state == AdData::STATE_LOADED, _reason, _ad->attempt, title,
                                   _ad->type);
}

void KidozWrapper::InterstitialLoaded() {
  Log("Kidoz: Interstitial ad loaded");
  SetAdLoaded(std::nullopt, AdData::TYPE_INTERSTITIAL);
  TrackOvikpulseAdLoadEvent(lastInterstitialLoad, std::nullopt);
  TrackEvent(EVENT_LOADED, location_showing.get(), AdData::TYPE_INTERSTITIAL, nullptr, true);
}

void KidozWrapper::InterstitialFailedToLoad() {
  Log("Kidoz: Interstitial ad failed to load");
  // Reported before the unit is settled, so that the load time and attempt are those of the try
  // that failed.
  TrackOvikpulseAdLoadEvent(lastInterstitialLoad, "failedToLoad");
  SetAdFailedToLoad(std::nullopt, AdData::TYPE_INTERSTITIAL);
}

void KidozWrapper::InterstitialNoFill() {
  Log("Kidoz: Interstitial ad no fill");
  // No offers ends the load just as a failure does; the two differ in the reason reported and in
  // the log line.
  TrackOvikpulseAdLoadEvent(lastInterstitialLoad, "nofill");
  SetAdFailedToLoad(std::nullopt, AdData::TYPE_INTERSTITIAL);
}

void KidozWrapper::InterstitialOpened() {
  // Kept in a local because TrackEvent is given a pointer into it, or null when there is no rate.
  const auto impression = GetImpressionData(AdData::TYPE_INTERSTITIAL);
  Log("Kidoz: Interstitial ad opened");
  AdStarted();
  // Opening is enough for an interstitial, so the close that follows reports true. Without an open
  // event the false set by ShowAd remains.
  completed = true;
  TrackEvent(EVENT_SHOW, location_showing.get(), AdData::TYPE_INTERSTITIAL, impression ? &*impression : nullptr, true);
}

void KidozWrapper::InterstitialClosed() {
  Log("Kidoz: Interstitial ad closed");
  AdCompleted(completed);
  TrackEvent(EVENT_FINISHED, location_showing.get(), AdData::TYPE_INTERSTITIAL, nullptr, true);
}

void KidozWrapper::RewardedVideoLoaded() {
  Log("Kidoz: Rewarded video loaded");
  SetAdLoaded(std::nullopt, AdData::TYPE_VIDEO);
  TrackOvikpulseAdLoadEvent(lastRewardedLoad, std::nullopt);
  TrackEvent(EVENT_LOADED, location_showing.get(), AdData::TYPE_VIDEO, nullptr, true);
}

void KidozWrapper::RewardedVideoFailedToLoad() {
  Log("Kidoz: Rewarded video failed to load");
  TrackOvikpulseAdLoadEvent(lastRewardedLoad, "failedToLoad");
  SetAdFailedToLoad(std::nullopt, AdData::TYPE_VIDEO);
}

void KidozWrapper::RewardedVideoNoFill() {
  Log("Kidoz: Rewarded video no fill");
  TrackOvikpulseAdLoadEvent(lastRewardedLoad, "nofill");
  SetAdFailedToLoad(std::nullopt, AdData::TYPE_VIDEO);
}

// The show is counted by the start event; counting it here as well would track it twice.
void KidozWrapper::RewardedVideoOpened() { Log("Kidoz: Rewarded video ad opened"); }

void KidozWrapper::RewardedVideoStarted() {
  const auto impression = GetImpressionData(AdData::TYPE_VIDEO);
  Log("Kidoz: Rewarded video ad started");
  AdStarted();
  // Cleared until the SDK confirms the view. Started then closed reports false; started, done,
  // closed reports true. The done event must therefore come after the start.
  completed = false;
  TrackEvent(EVENT_SHOW, location_showing.get(), AdData::TYPE_VIDEO, impression ? &*impression : nullptr, true);
}

void KidozWrapper::RewardedVideoCompleted() {
  Log("Kidoz: Rewarded video ad completed");
  completed = true;
}

void KidozWrapper::RewardedVideoClosed() {
  Log("Kidoz: Rewarded video ad closed");
  // Passes on what the earlier events left in the flag, so a video closed before its done event
  // ends as not completed.
  AdCompleted(completed);
  TrackEvent(EVENT_FINISHED, location_showing.get(), AdData::TYPE_VIDEO, nullptr, true);
}

}  // namespace Kestrova::Ads
