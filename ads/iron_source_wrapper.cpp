/*
 * Connects the ad orchestrator to the mediation SDK through static calls on the native bridge.
 * SetData picks the app key, Init sends the privacy settings and subscribes to the SDK's events,
 * and LoadAd and ShowAd start work whose outcome arrives later in the event handlers, which update
 * ad states and send tracking events. A closed video is not finished in its handler: Update first
 * waits a limited number of calls for the reward. A show is tracked from the impression record or,
 * when none has come in time, by a delayed fallback.
 */
#include "ads/iron_source_wrapper.h"

#include <cmath>
#include <exception>
#include <utility>
#include <vector>

#include "ads/ad_location.h"
#include "ads/ad_location_keyword.h"
#include "ads/ad_services.h"
#include "ads/ovik_pulse_listener.h"
#include "core/privacy_settings.h"
#include "core/saved_data.h"
#include "core/sdk_debug.h"
#include "engine/class_registry.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/native_bridge.h"
#include "engine/native_object.h"

namespace Kestrova::Ads {

// Known by name to the package's self-test.
ENGINE_REGISTER_CLASS(IronSourceWrapper, "Kestrova.IronSourceWrapper");

using Utils::Debug::SDKDebug;

namespace {

constexpr SDKDebug::ServiceName kService = SDKDebug::ServiceName::IronSourceMediation;

void Log(const std::string& line) { SDKDebug::Log(kService, line); }

engine::NativeBridge& Bridge() { return engine::Engine::Current().nativeBridge(); }

// R defaults to void, so only calls that need an answer, such as the readiness checks, name a
// type.
template <class R = void, class... A>
R Sdk(const std::string& method, A&&... args) {
  return Bridge().CallStatic<R>(IronSourceWrapper::SDK_CLASS, method, std::forward<A>(args)...);
}

// A key as the logs may show it: its first four characters.
std::string Abbreviated(const std::string& key) { return key.substr(0, 4) + "\u2026"; }

}  // namespace

IronSourceWrapper::IronSourceWrapper() : AdService(SERVICE_IRONSOURCE) {}

// Made as a shared_ptr because Init and TrackAdShow rely on weak_from_this; for an object not
// owned that way the weak pointer would be empty and each callback would do nothing.
void IronSourceWrapper::RegisterAdService() { AdServices::RegisterAdService(std::make_shared<IronSourceWrapper>()); }

void IronSourceWrapper::SetData(const AppConfigAdNetwork& _data) {
  AdService::SetData(_data);
  const auto& settings = _data.SettingsOrDefault();
  // The age is read once, here: if it changes later, the key stays as it is until SetData runs
  // again.
  APP_KEY = PrivacySettings::age_over_kids_protection_limit() ? settings.key1_no_comp : settings.key1;
}

void IronSourceWrapper::OnApplicationPause(bool _paused) { Sdk("onApplicationPause", _paused); }

void IronSourceWrapper::Subscribe(const std::string& _event, engine::NativeProxy::Method _handler) {
  // The handler is in the proxy before the SDK hears of the event, so a call that comes at once
  // finds it. One proxy serves all the events, and Init has to create it before the first
  // Subscribe.
  listener_->On(_event, std::move(_handler));
  Sdk("subscribe", _event, engine::NativeObjectRef(listener_));
}

void IronSourceWrapper::Init() {
  SDKDebug::InitDebugService(kService);
  // Without a key nothing is sent to the SDK, no listener is made and the state is not set to
  // enabled.
  if (APP_KEY.empty()) return;
  const bool test_mode = SDKDebug::IsServiceInTestMode(kService);
  if (test_mode) Sdk("setMetaData", std::string("is_test_suite"), std::string("enable"));

  // The privacy rows, in order; a child gets every protection whatever the stored consent.
  const bool over = PrivacySettings::age_over_kids_protection_limit();
  const bool consent = PrivacySettings::consent_to_collect_data();
  const std::string child = over ? "false" : "true";
  // Consent counts only together with the age check: with `over` false and a stored consent of
  // true, setConsent gets false and is_deviceid_optout is "true".
  Sdk("setConsent", over && consent);
  const std::vector<std::pair<const char*, std::string>> rows{
      {"do_not_sell", "true"},
      {"is_child_directed", child},
      {"is_deviceid_optout", over && consent ? "false" : "true"},
      {"AdMob_TFCD", child},
      {"AdMob_TFUA", child},
      {"AdMob_MaxContentRating", over ? "" : "MAX_AD_CONTENT_RATING_G"},
      {"Pangle_COPPA", over ? "0" : "1"},
      {"MotraAds_coppa", child},
      {"Vungle_coppa", child},
      {"InMobi_AgeRestricted", child},
      {"META_Mixed_Audience", child},
      {"DT_IsChild", child},
      {"DT_COPPA", child},
      {"Mintegral_COPPA", child},
  };
  // An empty value leaves its row out: when `over` is true, no AdMob_MaxContentRating is sent at
  // all.
  for (const auto& [key, value] : rows)
    if (!value.empty()) Sdk("setMetaData", std::string(key), value);

  // The SDK calls back on the main thread; a connector gone by then hears nothing.
  std::weak_ptr<IronSourceWrapper> self = weak_from_this();
  listener_ = Bridge().CreateProxy(LISTENER_INTERFACE);
  // Both wrappers turn a member function into a proxy method. The locked pointer keeps the
  // connector alive until the handler returns. `plain` ignores whatever arguments the SDK passes,
  // while `failure` reads an error code at position 0 and a description at position 1.
  const auto plain = [self](void (IronSourceWrapper::*handler)()) {
    return [self, handler](const engine::NativeArgs&) {
      if (const auto connector = self.lock()) ((*connector).*handler)();
      return engine::NativeValue{};
    };
  };
  const auto failure = [self](void (IronSourceWrapper::*handler)(int, const std::string&)) {
    return [self, handler](const engine::NativeArgs& args) {
      if (const auto connector = self.lock())
        ((*connector).*handler)(engine::NativeArg<int>(args, 0), engine::NativeArg<std::string>(args, 1));
      return engine::NativeValue{};
    };
  };
  // Subscribed ahead of UpdateUserSegment, so that the SDK's answer to the segment cannot come
  // before its handler.
  Subscribe("segmentReceived", [self](const engine::NativeArgs& args) {
    if (const auto connector = self.lock()) connector->SegmentReceivedEvent(engine::NativeArg<std::string>(args, 0));
    return engine::NativeValue{};
  });
  // Also ahead of init, whose end it reports; only test mode listens, and the handler then opens
  // the SDK's test suite.
  if (test_mode) Subscribe("sdkInitializationCompleted", plain(&IronSourceWrapper::SdkInitializationCompletedEvent));
  UpdateUserSegment();
  // Comes after the consent, the privacy rows and the segment, so that the SDK has them all when
  // it starts.
  Sdk("init", APP_KEY);

  Subscribe("interstitialReady", plain(&IronSourceWrapper::InterstitialAdReadyEvent));
  Subscribe("interstitialOpened", plain(&IronSourceWrapper::InterstitialAdOpenedEvent));
  Subscribe("interstitialClosed", plain(&IronSourceWrapper::InterstitialAdClosedEvent));
  Subscribe("interstitialClicked", plain(&IronSourceWrapper::InterstitialAdClickedEvent));
  Subscribe("interstitialShowFailed", plain(&IronSourceWrapper::InterstitialAdShowFailedEvent));
  Subscribe("interstitialLoadFailed", failure(&IronSourceWrapper::InterstitialAdLoadFailedEvent));
  Subscribe("interstitialShowSucceeded", plain(&IronSourceWrapper::InterstitialAdShowSucceededEvent));
  Subscribe("rewardedReady", plain(&IronSourceWrapper::RewardedVideoAdReadyEvent));
  Subscribe("rewardedOpened", plain(&IronSourceWrapper::RewardedVideoAdOpenedEvent));
  Subscribe("rewardedClosed", plain(&IronSourceWrapper::RewardedVideoAdClosedEvent));
  Subscribe("rewardedClicked", plain(&IronSourceWrapper::RewardedVideoAdClickedEvent));
  Subscribe("rewardedRewarded", plain(&IronSourceWrapper::RewardedVideoAdRewardedEvent));
  Subscribe("rewardedAvailable", plain(&IronSourceWrapper::RewardedVideoAdAvailableEvent));
  Subscribe("rewardedShowFailed", plain(&IronSourceWrapper::RewardedVideoAdShowFailedEvent));
  Subscribe("rewardedLoadFailed", failure(&IronSourceWrapper::RewardedVideoLoadFailedEvent));
  Subscribe("rewardedUnavailable", plain(&IronSourceWrapper::RewardedVideoAdUnavailableEvent));
  Subscribe("bannerLoaded", plain(&IronSourceWrapper::BannerAdLoadedEvent));
  Subscribe("bannerClicked", plain(&IronSourceWrapper::BannerAdClickedEvent));
  Subscribe("bannerLoadFailed", plain(&IronSourceWrapper::BannerAdLoadFailedEvent));
  Subscribe("bannerLeftApplication", plain(&IronSourceWrapper::BannerAdLeftApplicationEvent));
  Subscribe("bannerScreenDismissed", plain(&IronSourceWrapper::BannerAdScreenDismissedEvent));
  Subscribe("bannerScreenPresented", plain(&IronSourceWrapper::BannerAdScreenPresentedEvent));
  // Needs its own lambda because the argument is a native object, which is copied into a plain
  // record before the connector sees it.
  Subscribe("impressionDataReady", [self](const engine::NativeArgs& args) {
    if (const auto connector = self.lock())
      connector->ImpressionSuccessEvent(
          IronSourceImpressionData::FromNative(engine::NativeArg<engine::NativeObjectRef>(args, 0)));
    return engine::NativeValue{};
  });

  Sdk("validateIntegration");
  // Only the key's start: a whole key is never written to a log.
  Log("IronSource Mediation: Initialized with app key: " + Abbreviated(APP_KEY));
  // Enabled means that the start-up calls have been made; nothing here waits for the SDK to report
  // that it has finished initializing.
  state = STATE_ENABLED;
}

void IronSourceWrapper::UpdateUserSegment() {
  auto segment = std::make_shared<engine::NativeObject>(SEGMENT_CLASS);
  // The fraction is cut off, not rounded: 1700000000.9 is sent as 1700000000.
  segment->SetField("userCreationDate", static_cast<std::int64_t>(std::trunc(SavedData::first_launch_timestamp)));
  // A flat list in which each name is followed by its value. A session number of 3 still gives "1"
  // for the second flag, 4 gives "0".
  segment->SetField("customs", std::vector<std::string>{"newUser", SavedData::first_run ? "1" : "0",
                                                        "under3SessionsUser", SavedData::session_num < 4 ? "1" : "0"});
  Sdk("setSegment", engine::NativeObjectRef(segment));
}

bool IronSourceWrapper::LoadAd(const std::shared_ptr<AdData>& _ad, const AdPreferences* _ad_load_preferences) {
  try {
    // Only an empty ad is taken, so a repeated request for one that is loading or loaded returns
    // false without a call to the SDK. A result of true means loaded or loading; how a load ends
    // is told by the events.
    if (!_ad || _ad->state != AdData::STATE_EMPTY) return false;
    if (_ad->type == AdData::TYPE_INTERSTITIAL) {
      // The SDK may already hold an interstitial; the ad is then loaded at once, and
      // lastInterstitialLoad keeps the ad of the last real load.
      if (Sdk<bool>("isInterstitialReady")) {
        _ad->SetLoaded();
      } else {
        // Remembered before the load call, so that the ready and failed handlers have an ad to
        // report on.
        lastInterstitialLoad = _ad;
        Log("IronSource Mediation: Load interstitial ad");
        Sdk("loadInterstitial");
        _ad->SetStartedLoading();
      }
      return true;
    }
    if (_ad->type == AdData::TYPE_VIDEO) {
      // The same course as for interstitials, with the video's own readiness check and its own
      // remembered ad.
      if (Sdk<bool>("isRewardedVideoAvailable")) {
        _ad->SetLoaded();
      } else {
        lastRewardedLoad = _ad;
        Log("IronSource Mediation: Load video ad");
        Sdk("loadRewardedVideo");
        _ad->SetStartedLoading();
      }
      return true;
    }
    // A banner without preferences skips this branch and is marked failed at the end, as an ad of
    // an unknown type is.
    if (_ad->type == AdData::TYPE_BANNER && _ad_load_preferences) {
      Log("IronSource Mediation: Load banner ad");
      std::string position;
      switch (_ad_load_preferences->banner_position) {
        case AdPreferences::BannerPosition::TOP:
          position = "TOP";
          break;
        case AdPreferences::BannerPosition::BOTTOM:
          position = "BOTTOM";
          break;
        default:
          return false;
      }
      std::string size;
      switch (_ad_load_preferences->banner_size) {
        case AdPreferences::BannerSize::SMALL:
          size = "BANNER";
          break;
        case AdPreferences::BannerSize::LARGE:
          size = "LARGE";
          break;
        case AdPreferences::BannerSize::SMART:
          size = "SMART";
          break;
        default:
          _ad->SetFailedToLoad();
          return false;
      }
      Sdk("loadBanner", size, position);
      // Hidden right after the load call, so that the banner does not appear by itself; ShowAd
      // makes it visible with displayBanner.
      Sdk("hideBanner");
      _ad->SetStartedLoading();
      return true;
    }
    _ad->SetFailedToLoad();
    return false;
  } catch (const std::exception& e) {
    // A failure thrown on the way, also by a bridge call, ends as false here, and the ad keeps the
    // state it had at that moment.
    engine::GetLog().Log(std::string("IronSource LoadAd exception: ") + e.what());
    return false;
  }
}

void IronSourceWrapper::HideBannerAd() {
  Log("IronSource Mediation: Hide banner ad");
  // Changes no ad state: displayBanner in ShowAd is the counterpart that brings the banner back.
  Sdk("hideBanner");
}

bool IronSourceWrapper::ShowAd(const std::shared_ptr<AdData>& _ad) {
  try {
    AdService::ShowAd(_ad);
    if (!_ad) return false;
    const auto location = _ad->location();
    // The location's keyword serves as the SDK's placement name; an ad without a location or a
    // keyword is shown with an empty one.
    const std::string placement = location && location->keyword ? location->keyword->getKeyword() : std::string();
    if (_ad->type == AdData::TYPE_INTERSTITIAL) {
      if (!Sdk<bool>("isInterstitialReady")) {
        // The SDK no longer has what this ad stood for, so the ad goes back to empty, the one
        // state that LoadAd accepts.
        _ad->SetEmpty();
        return false;
      }
      // Cleared before the show, or the record of an earlier ad would silence the fallback in
      // TrackAdShow for this one. The type is noted as well, because the impression event tracks
      // under it.
      impression_success_event_called = false;
      last_shown_ad_type = AdData::TYPE_INTERSTITIAL;
      Log("IronSource Mediation: Show interstitial ad");
      Sdk("showInterstitial", placement);
      state = STATE_SHOWING_AD;
      return true;
    }
    if (_ad->type == AdData::TYPE_VIDEO) {
      if (!Sdk<bool>("isRewardedVideoAvailable")) {
        _ad->SetEmpty();
        return false;
      }
      impression_success_event_called = false;
      last_shown_ad_type = AdData::TYPE_VIDEO;
      Log("IronSource Mediation: Show video ad");
      Sdk("showRewardedVideo", placement);
      // The reward belongs to one showing: a flag left true by the previous video would make
      // Update report this one as rewarded without a reward event.
      completed = false;
      state = STATE_SHOWING_AD;
      return true;
    }
    if (_ad->type == AdData::TYPE_BANNER) {
      Log("IronSource Mediation: Show banner ad");
      // The banner was loaded hidden, so this only makes it visible; the connector's state stays
      // as it is.
      Sdk("displayBanner");
      return true;
    }
    return false;
  } catch (const std::exception& e) {
    engine::GetLog().Log(std::string("IronSource ShowAd exception: ") + e.what());
    return false;
  }
}

void IronSourceWrapper::Update() {
  AdService::Update();
  if (!wait_for_reward) return;
  // The wait lasts one update more than the limit, since the count starts at 0 and the limit
  // itself still passes. Were the limit 3, four updates would wait and the fifth would finish the
  // video as unrewarded. A reward cuts this short: the next update goes straight on.
  if (!completed && iteration_count <= WAIT_ITERATION_LIMIT) {
    ++iteration_count;
    return;
  }
  Log(std::string("IronSource Mediation: Event video ad gave reward in update: ") + (completed ? "True" : "False"));
  wait_for_reward = false;
  iteration_count = 0;
  // The orchestrator learns here whether the reward came; the finished event below goes out either
  // way, and the video is emptied so that it can be loaded again.
  AdCompleted(completed);
  state = STATE_ENABLED;
  TrackEvent(EVENT_FINISHED, location_showing.get(), AdData::TYPE_VIDEO, CurrentImpression(), true);
  SetAdEmpty(std::nullopt, AdData::TYPE_VIDEO);
}

void IronSourceWrapper::TrackAdShow(const std::string& _ad_type) {
  std::weak_ptr<IronSourceWrapper> self = weak_from_this();
  auto& dispatcher = engine::Engine::Current().dispatcher();
  // The timer is set from inside a posted task, not from the SDK's callback itself. The dispatcher
  // is captured by reference, so it has to outlive that task; the connector is held weakly and may
  // be gone by then.
  dispatcher.Post([self, &dispatcher, _ad_type] {
    dispatcher.PostAfter(1.0, [self, _ad_type] {
      const auto connector = self.lock();
      // Read after the delay and not when the ad opens: a record that came meanwhile has already
      // sent EVENT_SHOW, and a second one would count the show twice.
      if (!connector || connector->impression_success_event_called) return;
      Log("IronSource Mediation: tracking shown ad without additional impression data");
      connector->TrackEvent(EVENT_SHOW, connector->location_showing.get(), _ad_type, nullptr, true);
    });
  });
}

void IronSourceWrapper::TrackOvikpulseAdLoadEvent(const std::shared_ptr<AdData>& _ad,
                                                  const std::optional<std::string>& _reason) const {
  if (!_ad) return;
  // Success is read from the ad's state and not passed in, so a handler that changes the state has
  // to do so before calling this. With no remembered ad there is nothing to report.
  OvikPulseListener::TrackAdLoaded(_ad->load_time, _ad->state == AdData::STATE_LOADED, _reason, _ad->attempt, title,
                                   _ad->type);
}

void IronSourceWrapper::InterstitialAdReadyEvent() {
  Log("IronSource Mediation: Event interstitial ad loaded");
  // The event names no ad, so the state is set by type, while the load report uses the ad that
  // LoadAd remembered.
  SetAdLoaded(std::nullopt, AdData::TYPE_INTERSTITIAL);
  TrackOvikpulseAdLoadEvent(lastInterstitialLoad, std::nullopt);
  TrackEvent(EVENT_LOADED, location_showing.get(), AdData::TYPE_INTERSTITIAL, nullptr, true);
}

void IronSourceWrapper::InterstitialAdLoadFailedEvent(int _error_code, const std::string& _description) {
  Log("IronSource Mediation: Event failed to load interstitial ad ");
  SetAdFailedToLoad(std::nullopt, AdData::TYPE_INTERSTITIAL);
  // An error code of 12 is reported with the reason "failedToLoad_code_12".
  TrackOvikpulseAdLoadEvent(lastInterstitialLoad, "failedToLoad_code_" + std::to_string(_error_code));
}

void IronSourceWrapper::InterstitialAdOpenedEvent() {
  Log("IronSource Mediation: Event interstitial ad opened");
  // Starts the fallback timer; the show itself is tracked by ImpressionSuccessEvent if the record
  // arrives in time.
  TrackAdShow(AdData::TYPE_INTERSTITIAL);
}

void IronSourceWrapper::InterstitialAdShowSucceededEvent() {
  Log("IronSource Mediation: Event interstitial ad shown successfully");
}

void IronSourceWrapper::InterstitialAdShowFailedEvent() {
  Log("IronSource Mediation: Event failed to show interstitial ad");
  SetAdFailedToLoad(std::nullopt, AdData::TYPE_INTERSTITIAL);
  AdCompleted(false);
}

void IronSourceWrapper::InterstitialAdClickedEvent() {
  Log("IronSource Mediation: Event interstitial ad clicked");
  TrackEvent(EVENT_CLICK, location_showing.get(), AdData::TYPE_INTERSTITIAL, CurrentImpression(), true);
}

void IronSourceWrapper::InterstitialAdClosedEvent() {
  Log("IronSource Mediation: Event interstitial ad closed");
  // An interstitial has no reward to wait for, so closing it completes it at once, unlike a video,
  // which Update completes.
  AdCompleted(true);
  state = STATE_ENABLED;
  TrackEvent(EVENT_FINISHED, location_showing.get(), AdData::TYPE_INTERSTITIAL, CurrentImpression(), true);
  SetAdEmpty(std::nullopt, AdData::TYPE_INTERSTITIAL);
  // The SDK may have dropped its video meanwhile: units that still say loaded start over.
  if (!Sdk<bool>("isRewardedVideoAvailable") && GetAdState(std::nullopt, AdData::TYPE_VIDEO) == AdData::STATE_LOADED)
    SetAdEmpty(std::nullopt, AdData::TYPE_VIDEO);
}

void IronSourceWrapper::RewardedVideoAdReadyEvent() {
  Log("IronSource Mediation: Event video ad loaded");
  SetAdLoaded(std::nullopt, AdData::TYPE_VIDEO);
  TrackEvent(EVENT_LOADED, location_showing.get(), AdData::TYPE_VIDEO, nullptr, true);
  TrackOvikpulseAdLoadEvent(lastRewardedLoad, std::nullopt);
}

// Availability counts as a finished load, with the same state change and the same reports.
void IronSourceWrapper::RewardedVideoAdAvailableEvent() { RewardedVideoAdReadyEvent(); }

void IronSourceWrapper::RewardedVideoAdUnavailableEvent() {
  Log("IronSource Mediation: Event video ad unavailable");
  // Only reported: the ad's state stays as it is, and the interstitial's close handler checks for
  // videos that are no longer there.
  TrackOvikpulseAdLoadEvent(lastRewardedLoad, "adUnavailable");
}

void IronSourceWrapper::RewardedVideoLoadFailedEvent(int _error_code, const std::string& _description) {
  Log("IronSource Mediation: Event video ad failed loading\nReason: " + _description);
  SetAdFailedToLoad(std::nullopt, AdData::TYPE_VIDEO);
  TrackOvikpulseAdLoadEvent(lastRewardedLoad, "failedToLoad_code_" + std::to_string(_error_code));
}

void IronSourceWrapper::RewardedVideoAdOpenedEvent() {
  Log("IronSource Mediation: Event video ad opened");
  TrackAdShow(AdData::TYPE_VIDEO);
}

void IronSourceWrapper::RewardedVideoAdClickedEvent() {
  Log("IronSource Mediation: Event video ad clicked");
  TrackEvent(EVENT_CLICK, location_showing.get(), AdData::TYPE_VIDEO, CurrentImpression(), true);
}

void IronSourceWrapper::RewardedVideoAdRewardedEvent() {
  Log("IronSource Mediation: Event video ad gave reward");
  // Just a flag, because the reward may come before or after the close; Update acts on it once the
  // video has been closed.
  completed = true;
}

void IronSourceWrapper::RewardedVideoAdShowFailedEvent() {
  Log("IronSource Mediation: Event failed to show video ad");
  SetAdFailedToLoad(std::nullopt, AdData::TYPE_VIDEO);
  AdCompleted(false);
}

void IronSourceWrapper::RewardedVideoAdClosedEvent() {
  Log("IronSource Mediation: Event video ad closed");
  // The count starts over so that this video gets the full wait. Completion, the finished event
  // and the emptying are left to Update.
  iteration_count = 0;
  wait_for_reward = true;
  // The mirror of the check at an interstitial's close: an interstitial that the SDK has dropped
  // goes back to empty, so that LoadAd takes it again.
  if (!Sdk<bool>("isInterstitialReady") && GetAdState(std::nullopt, AdData::TYPE_INTERSTITIAL) == AdData::STATE_LOADED)
    SetAdEmpty(std::nullopt, AdData::TYPE_INTERSTITIAL);
}

void IronSourceWrapper::BannerAdLoadedEvent() {
  Log("IronSource Mediation: Event banner ad loaded");
  SetAdLoaded(std::nullopt, AdData::TYPE_BANNER);
}

void IronSourceWrapper::BannerAdLoadFailedEvent() {
  Log("IronSource Mediation: Event failed to load banner ad");
  SetAdFailedToLoad(std::nullopt, AdData::TYPE_BANNER);
}

void IronSourceWrapper::BannerAdClickedEvent() {
  Log("IronSource Mediation: Event banner ad clicked");
  TrackEvent(EVENT_CLICK, location_showing.get(), AdData::TYPE_BANNER, CurrentImpression(), true);
}

// This and the next two banner events only reach the log; they change no ad state and send no
// tracking event.
void IronSourceWrapper::BannerAdScreenPresentedEvent() { Log("IronSource Mediation: Event banner ad shown"); }

void IronSourceWrapper::BannerAdScreenDismissedEvent() { Log("IronSource Mediation: Event banner ad closed"); }

void IronSourceWrapper::BannerAdLeftApplicationEvent() {
  Log("IronSource Mediation: Event banner ad left application");
}

void IronSourceWrapper::ImpressionSuccessEvent(const IronSourceImpressionData& _impression_data) {
  // Set first, so that a fallback still waiting in TrackAdShow stays silent.
  impression_success_event_called = true;
  Log("IronSource Mediation: ImpressionSuccessEvent: _impression_data=" + _impression_data.ToString());
  ImpressionData data;
  current_impression_data = ImpressionDataExtensions::Init(data, _impression_data);
  // The event does not say which ad it belongs to, so the type is the one that ShowAd noted last.
  TrackEvent(EVENT_SHOW, location_showing.get(), last_shown_ad_type, CurrentImpression(), true);
}

void IronSourceWrapper::SegmentReceivedEvent(const std::string& _segment) {
  Log("IronSource Mediation: user's segment is '" + _segment + "'");
}

void IronSourceWrapper::SdkInitializationCompletedEvent() { Sdk("launchTestSuite"); }

}  // namespace Kestrova::Ads
