/*
 * Drives the in-house OvikAds component and turns its events into unit states, show results and
 * tracking. The ad kinds differ little, so a table of families holds each one's type, log words
 * and events, and one set of handlers serves them all. Init configures and starts the component
 * before subscribing the handlers. LoadAd remembers the latest unit of each type for the load
 * reports, while ShowAd records the type on screen so that OnError can tell a broken show from a
 * failed load. The completed flag, set on opening and completion, decides what the close reports.
 */
#include "ads/ovik_ads_wrapper.h"

#include <any>
#include <exception>
#include <stdexcept>
#include <utility>
#include <vector>

#include "ads/ad_services.h"
#include "ads/ovik_pulse_listener.h"
#include "ads/ovikads/ovik_ads.h"
#include "core/app_config.h"
#include "core/saved_data.h"
#include "core/sdk_debug.h"
#include "devtools/console/debug_console.h"
#include "engine/class_registry.h"
#include "engine/engine.h"
#include "engine/engine_startup.h"
#include "engine/log.h"
#include "engine/prefab.h"
#include "engine/resources.h"

namespace Kestrova::Ads {

// Known by name to the package's self-test.
ENGINE_REGISTER_CLASS(OvikAdsWrapper, "Kestrova.Ads.OvikAdsWrapper");

using OvikAdsPackage::OvikAds;
using OvikAdsPackage::OvikAdsEvent;
using Utils::Debug::SDKDebug;
using Utils::Debug::Console::DebugConsole;

const std::string OvikAdsWrapper::shared_data_name = "group.com.kestrova.shared";
OvikAdsWrapper::ConversionModelEvent OvikAdsWrapper::ConversionModelUpdatedEvent;

namespace {

// The event is static and outlives the connector, so its subscribers are cleared here; otherwise
// those of an earlier run would stay attached.
void ResetStatics() { OvikAdsWrapper::ConversionModelUpdatedEvent.Clear(); }
ENGINE_ON_STARTUP_RESET(&ResetStatics);

void Log(const std::string& line) { SDKDebug::Log(SDKDebug::ServiceName::OvikAds, line); }

// Looks the component up on each call instead of keeping a pointer that could go stale. LoadAd and
// ShowAd catch the exception and return false; Init and HidePanelAd let it through.
OvikAds& Facade() {
  OvikAds* facade = OvikAds::instance.get();
  if (!facade) throw std::runtime_error("OvikAdsWrapper: no live OvikAds component in the scene");
  return *facade;
}

}  // namespace

// One ad family: its report type, the words of its log lines, the types it marks loaded and
// cached, the type its no-fill empties, and its facade events (none where the family has none).
struct OvikAdsWrapper::Family {
  const char* type;
  const char* noun;
  // The two video families each list both video types, because a loaded ad of either one marks
  // units of both.
  std::vector<const char*> marked;
  OvikAds::Event* loaded;
  OvikAds::Event* opened;
  OvikAds::Event* clicked;
  OvikAds::Event* closed;
  // Null also tells OnOpened that the family has no completion to wait for, so opening counts as
  // completion.
  OvikAds::Event* completedEvent;
  OvikAds::Event* noFill;
  OvikAds::Event* error;
  OvikAds::Event* cached;
};

namespace {

using Family = OvikAdsWrapper::Family;

const std::vector<Family>& Families() {
  // Built once and not changed afterwards, so the pointers to its elements that Subscribe captures
  // stay valid.
  static const std::vector<Family> families{
      {AdData::TYPE_INTERSTITIAL,
       "interstitial ad",
       {AdData::TYPE_INTERSTITIAL},
       &OvikAds::OnInterstitialLoaded,
       &OvikAds::OnInterstitialOpened,
       &OvikAds::OnInterstitialClicked,
       &OvikAds::OnInterstitialClosed,
       nullptr,
       &OvikAds::OnInterstitialNoFill,
       &OvikAds::OnInterstitialError,
       &OvikAds::OnInterstitialCached},
      {AdData::TYPE_INTERSTITIAL_VIDEO,
       "interstitial video ad",
       {AdData::TYPE_VIDEO, AdData::TYPE_INTERSTITIAL_VIDEO},
       &OvikAds::OnInterstitialVideoLoaded,
       &OvikAds::OnInterstitialVideoOpened,
       &OvikAds::OnInterstitialVideoClicked,
       &OvikAds::OnInterstitialVideoClosed,
       &OvikAds::OnInterstitialVideoCompleted,
       &OvikAds::OnInterstitialVideoNoFill,
       &OvikAds::OnInterstitialVideoError,
       &OvikAds::OnInterstitialVideoCached},
      {AdData::TYPE_VIDEO,
       "video ad",
       {AdData::TYPE_VIDEO, AdData::TYPE_INTERSTITIAL_VIDEO},
       &OvikAds::OnRewardedVideoLoaded,
       &OvikAds::OnRewardedVideoOpened,
       &OvikAds::OnRewardedVideoClicked,
       &OvikAds::OnRewardedVideoClosed,
       &OvikAds::OnRewardedVideoCompleted,
       &OvikAds::OnRewardedVideoNoFill,
       &OvikAds::OnRewardedVideoError,
       &OvikAds::OnRewardedVideoCached},
      {AdData::TYPE_PLAYABLE,
       "playable ad",
       {AdData::TYPE_PLAYABLE},
       &OvikAds::OnPlayableLoaded,
       &OvikAds::OnPlayableOpened,
       &OvikAds::OnPlayableClicked,
       &OvikAds::OnPlayableClosed,
       &OvikAds::OnPlayableCompleted,
       &OvikAds::OnPlayableNoFill,
       &OvikAds::OnPlayableError,
       &OvikAds::OnPlayableCached},
      {AdData::TYPE_PANEL,
       "panel ad",
       {AdData::TYPE_PANEL},
       &OvikAds::OnPanelLoaded,
       nullptr,
       &OvikAds::OnPanelClick,
       nullptr,
       nullptr,
       &OvikAds::OnPanelNoFill,
       &OvikAds::OnPanelError,
       nullptr},
  };
  return families;
}

// Relies on the panel being the last row. Handlers recognise the panel by comparing addresses with
// this element, so a family added after it would be taken for the panel.
const Family& PanelFamily() { return Families().back(); }

std::string EventText(const OvikAdsEvent& _event) {
  // The pointer form of any_cast gives null on another type instead of throwing, so an event
  // without a string yields empty text.
  if (const auto* text = std::any_cast<std::string>(&_event.data)) return *text;
  return {};
}

}  // namespace

OvikAdsWrapper::OvikAdsWrapper() : AdService(SERVICE_OVIKADS) {
  // A weak handle to a token held by the connector: once the token is gone, lock fails and the
  // message is ignored.
  std::weak_ptr<OvikAdsWrapper*> self = self_;
  // Added here and not in Subscribe, which runs after the component's Init, so that native
  // messages sent during the start are logged too.
  OvikAds::OnLoggedNativeMessage.Add([self](const OvikAdsEvent& _event) {
    if (self.lock()) Log("OvikAds (native): " + EventText(_event));
  });
}

void OvikAdsWrapper::RegisterAdService() { AdServices::RegisterAdService(std::make_shared<OvikAdsWrapper>()); }

void OvikAdsWrapper::Init() {
  SDKDebug::InitDebugService(SDKDebug::ServiceName::OvikAds);
  // The native side comes first, since the settings below are handed to the component before its
  // own Init is called.
  Facade().InitNativeBridge();
  // Default settings stand in when the configuration has none, so the calls below need no test for
  // a missing value.
  const AppConfigSettings s = AppConfig::settings.value_or(AppConfigSettings{});
  // Either source is enough: the console's test mode or the configuration's flag.
  Facade().SetDebugMode(SDKDebug::IsServiceInTestMode(SDKDebug::ServiceName::OvikAds) || s.ovik_ads_debug_enabled);
  OvikAds& f = Facade();
  f.SetCacheIdleTimeout(s.ovik_ads_cache_idle_timeout);
  f.SetCacheFailedTimeout(s.ovik_ads_cache_failed_timeout);
  f.SetCacheHandleTimeout(s.ovik_ads_cache_handle_timeout);
  f.SetConnectionSpeedLimit(s.ovik_ads_connection_speed_limit);
  f.SetConnectionTimeout(s.ovik_ads_connection_timeout);
  f.SetSpeedTestPacketUrl(s.ovik_ads_speed_test_packet_url);
  f.SetSpeedTestPacketSize(s.ovik_ads_speed_test_packet_size);
  f.SetVastUrl(s.ovik_ads_vast_url);
  f.SetCacheStaticLimit(s.ovik_ads_cache_static_limit);
  f.SetCacheVideoLimit(s.ovik_ads_cache_video_limit);
  f.SetCachePanelLimit(s.ovik_ads_cache_panel_limit);
  f.SetCachedAdsQueueLimit(s.ovik_ads_queue_limit);
  f.SetAutoCacheStaticState(s.ovik_ads_auto_cache_static_enabled);
  f.SetAutoCacheVideoState(s.ovik_ads_auto_cache_video_enabled);
  f.SetAutoCachePanelState(s.ovik_ads_auto_cache_panel_enabled);
  f.SetCachedAdsQueueState(s.ovik_ads_queue_enabled);
  f.SetInstallTrackingUrl(s.ovik_ads_install_tracking_url);
  f.SetCloseableVideo(s.ovik_ads_closable_video_enabled);
  f.InterstitialVideoDuration(s.ovik_ads_video_interstitial_duration);
  f.SetSingularEnabled(s.ovik_ads_singular_enabled);
  f.SetCampaignCappingState(s.ovik_ads_capping_campaign_capping_enabled);
  f.SetCreativeCappingState(s.ovik_ads_capping_creative_capping_enabled);
  f.SetGameCappingState(s.ovik_ads_capping_game_capping_enabled);
  f.SetCampaignInRowCappingState(s.ovik_ads_campaigns_in_a_row_capping_enabled);
  f.SetCreativeInRowCappingState(s.ovik_ads_capping_creative_in_a_row_capping_enabled);
  f.SetGameInRowCappingState(s.ovik_ads_capping_game_in_a_row_capping_enabled);
  f.SetCampaignMaxLoadsCappingState(s.ovik_ads_capping_max_campaigns_per_session_capping_enabled);
  f.SetCreativeMaxLoadsCappingState(s.ovik_ads_capping_max_creatives_per_session_capping_enabled);
  f.SetGameMaxLoadsCappingState(s.ovik_ads_capping_max_game_per_session_capping_enabled);
  f.SetCampaignsCappedByAdType(s.ovik_ads_capping_campaigns_capped_by_ad_type);
  f.SetCreativeCappedByAdType(s.ovik_ads_capping_creatives_capped_by_ad_type);
  f.SetGamesCappedByAdType(s.ovik_ads_capping_games_by_ad_type);
  f.SetCampaignsInRowLimit(s.ovik_ads_capping_limit_campaigns_in_a_row);
  f.SetCreativeInRowLimit(s.ovik_ads_capping_limit_creatives_in_a_row);
  f.SetGameInRowLimit(s.ovik_ads_capping_limit_games_in_row);
  f.SetCappingPerCampaign(s.ovik_ads_capping_by_campaign_limit);
  f.SetCappingPerCreative(s.ovik_ads_capping_by_creative_limit);
  f.SetCappingPerGame(s.ovik_ads_capping_by_game_limit);
  if (!shared_data_name.empty()) f.initSharedData(shared_data_name);
  // Called after the settings, so that the component starts with the configured limits and
  // timeouts.
  f.Init();
  Subscribe();
  // Sent once the component is started, and just on the player's first run.
  if (SavedData::first_run) f.TrackInstall();
  Log("OvikAds: Initialization sucessful");
  // Runs on the component in the background, so a console that is late or absent does not hold up
  // the enabling below.
  f.StartRoutine(AddDebugConsoleTab(5));
  state = STATE_ENABLED;
}

engine::Routine OvikAdsWrapper::AddDebugConsoleTab(int attempts) {
  // With 5 attempts the console is looked for at about 0, 1, 2, 3 and 4 seconds; if it is still
  // missing, the routine ends after the fifth wait without adding a tab. Real time is used, so a
  // paused game clock does not stretch this.
  for (; attempts >= 1; --attempts) {
    if (!DebugConsole::instance) {
      co_await engine::WaitSecondsRealtime{1.0f};
      continue;
    }
    const auto request = engine::GetResources().LoadAsync(kDebugTabTemplate);
    // A named wait: a temporary one in a co_await is destroyed twice by this compiler.
    const engine::WaitUntil done{[request] { return request->isDone(); }};
    // Frames pass here and the console may go away meanwhile, which is why it is tested again
    // before the tab is added.
    co_await done;
    // Removed first, so that a second registration replaces the tab.
    if (const auto tab = request->asset<engine::Prefab>(); tab && DebugConsole::instance) {
      DebugConsole::RemoveTab(kDebugTabName);
      DebugConsole::AddTab(kDebugTabName, *tab);
    }
    // Ends after one load, whether or not the template was found; the attempts are for the console
    // alone.
    co_return;
  }
}

void OvikAdsWrapper::Subscribe() {
  std::weak_ptr<OvikAdsWrapper*> weak = self_;
  // Wraps a handler so that it runs while the connector's token can be locked, and receives the
  // connector as a reference. The handlers below can thus use it without a test of their own.
  const auto on = [weak](OvikAds::Event* event, auto handler) {
    // Families leave out events they do not have, such as the panel's close, and nothing is
    // subscribed for those.
    if (!event) return;
    event->Add([weak, handler](const OvikAdsEvent& _event) {
      if (const auto self = weak.lock()) handler(**self, _event);
    });
  };
  for (const Family& family : Families()) {
    // A pointer is captured, not a copy, because the handlers compare the family's address with
    // that of PanelFamily.
    const Family* fam = &family;
    on(family.loaded, [fam](OvikAdsWrapper& w, const OvikAdsEvent&) { w.OnLoaded(*fam); });
    // The panel has no opened event; its show event takes that place, with a handler that leaves
    // the connector's show state alone.
    if (fam == &PanelFamily()) {
      on(&OvikAds::OnPanelShow, [](OvikAdsWrapper& w, const OvikAdsEvent&) { w.OnPanelShow(); });
    }
    on(family.opened, [fam](OvikAdsWrapper& w, const OvikAdsEvent&) { w.OnOpened(*fam); });
    on(family.closed, [fam](OvikAdsWrapper& w, const OvikAdsEvent&) { w.OnClosed(*fam); });
    on(family.completedEvent, [fam](OvikAdsWrapper& w, const OvikAdsEvent&) { w.OnCompleted(*fam); });
    on(family.clicked, [fam](OvikAdsWrapper& w, const OvikAdsEvent&) { w.OnClicked(*fam); });
    on(family.noFill, [fam](OvikAdsWrapper& w, const OvikAdsEvent&) { w.OnNoFill(*fam); });
    on(family.error, [fam](OvikAdsWrapper& w, const OvikAdsEvent& e) { w.OnError(*fam, e); });
    on(family.cached, [fam](OvikAdsWrapper& w, const OvikAdsEvent&) { w.OnCached(*fam); });
  }
  on(&OvikAds::OnConversionModelUpdate, [](OvikAdsWrapper& w, const OvikAdsEvent&) { w.OnConversionModelUpdated(); });
}

bool OvikAdsWrapper::LoadAd(const std::shared_ptr<AdData>& _ad, const AdPreferences* /*_ad_load_preferences*/) {
  try {
    if (!_ad || _ad->state != AdData::STATE_EMPTY) return false;
    // The load events name a family but no unit, so the latest request of each type is kept for
    // the reports.
    lastAdData[_ad->type] = _ad;
    using Load = void (OvikAds::*)();
    // Pairs with the family table by type. A family without a row here would be marked as loading
    // and return true with no request sent.
    static const std::vector<std::pair<const char*, Load>> loads{
        {AdData::TYPE_INTERSTITIAL, &OvikAds::LoadInterstitial},
        {AdData::TYPE_INTERSTITIAL_VIDEO, &OvikAds::LoadInterstitialVideo},
        {AdData::TYPE_VIDEO, &OvikAds::LoadRewardedVideo},
        {AdData::TYPE_PLAYABLE, &OvikAds::LoadPlayable},
        {AdData::TYPE_PANEL, &OvikAds::LoadPanel},
    };
    for (const Family& family : Families()) {
      if (_ad->type != family.type) continue;
      Log(std::string("OvikAds: Load ") + family.noun);
      // Before the request, so that an answer raised during the call finds the unit already
      // loading. A video unit, for instance, logs its load, is marked and then goes to
      // LoadRewardedVideo.
      _ad->SetStartedLoading();
      for (const auto& [type, load] : loads)
        if (_ad->type == type) (Facade().*load)();
      return true;
    }
    return false;
  } catch (const std::exception& e) {
    engine::GetLog().Log(std::string("OvikAds LoadAd exception: ") + e.what());
    return false;
  }
}

bool OvikAdsWrapper::ShowAd(const std::shared_ptr<AdData>& _ad) {
  try {
    if (!_ad) return false;
    // Decided before anything below changes the unit. A freshly loaded ad is preferred: a loaded
    // unit that is also cached takes the normal path, and the cache serves one that is empty or
    // still loading.
    const bool cached = _ad->state != AdData::STATE_LOADED && _ad->is_ad_cached;
    AdService::ShowAd(_ad);
    const std::string& type = _ad->type;
    if (type == AdData::TYPE_PANEL) {
      Log("OvikAds: Show panel ad");
      Facade().ShowPanel(true);
      // False although the panel was asked to show: it does not occupy the screen as the other
      // kinds do, so neither the showing state nor showing_type_ is set for it.
      return false;
    }
    // A type outside the table ends the call before the showing state is set.
    const Family* family = nullptr;
    for (const Family& f : Families())
      if (type == f.type) family = &f;
    if (!family) return false;
    Log(std::string("OvikAds: Show ") + family->noun);
    // State and type are set before the component is called, so that an error raised during the
    // show already passes the test in OnError.
    state = STATE_SHOWING_AD;
    showing_type_ = type;
    OvikAds& f = Facade();
    if (cached) {
      // The cache serves one show.
      _ad->is_ad_cached = false;
      if (type == AdData::TYPE_INTERSTITIAL) f.ShowCachedInterstitial();
      if (type == AdData::TYPE_INTERSTITIAL_VIDEO) f.ShowCachedInterstitialVideo();
      if (type == AdData::TYPE_VIDEO) f.ShowCachedRewardedVideo();
      if (type == AdData::TYPE_PLAYABLE) f.ShowCachedPlayable();
      // Returns without emptying the unit here, so a load still under way for it can finish.
      return true;
    }
    if (type == AdData::TYPE_INTERSTITIAL) {
      // Emptied before the show, which lets LoadAd accept the unit again while the ad is on
      // screen.
      _ad->SetEmpty();
      f.ShowInterstitial();
    } else if (type == AdData::TYPE_PLAYABLE) {
      SetAdEmpty(std::nullopt, AdData::TYPE_PLAYABLE);
      f.ShowPlayable();
    } else {
      // Loading either video kind marks both types, so showing one must empty both; otherwise the
      // other type would still count as loaded.
      SetAdEmpty(std::nullopt, AdData::TYPE_VIDEO);
      SetAdEmpty(std::nullopt, AdData::TYPE_INTERSTITIAL_VIDEO);
      if (type == AdData::TYPE_VIDEO) {
        f.ShowRewardedVideo();
      } else {
        f.ShowInterstitialVideo();
      }
    }
    return true;
  } catch (const std::exception& e) {
    engine::GetLog().Log(std::string("OvikAds ShowAd exception: ") + e.what());
    return false;
  }
}

void OvikAdsWrapper::HidePanelAd(bool show_animation) {
  Log("OvikAds: Hide panel ad");
  Facade().HidePanel(show_animation);
}

std::optional<ImpressionData> OvikAdsWrapper::GetImpressionData(const std::string& _ad_type) const {
  // Receives the configured rate. A rate of 0.5 gives a value of 0.5 USD, and a type without a
  // rate gives no impression, so the show is tracked without revenue.
  double rate = 0;
  if (!TryGetImpressionRate(_ad_type, rate)) return std::nullopt;
  ImpressionData impression;
  impression.ad_format = _ad_type;
  impression.ad_platform = "OvikAds";
  impression.currency = "USD";
  impression.value = rate;
  return impression;
}

void OvikAdsWrapper::TrackOvikpulseAdLoadEvent(const std::string& _type,
                                               const std::optional<std::string>& _loadFailReason) const {
  const auto found = lastAdData.find(_type);
  // Nothing is reported for a type that LoadAd has not been asked for, since there is no load time
  // or attempt to give.
  if (found == lastAdData.end() || !found->second) return;
  const AdData& ad = *found->second;
  // Success comes from the unit's current state, so a handler must settle the unit before it
  // reports.
  OvikPulseListener::TrackAdLoaded(ad.load_time, ad.state == AdData::STATE_LOADED, _loadFailReason, ad.attempt, title,
                                   ad.type);
}

void OvikAdsWrapper::OnLoaded(const Family& family) {
  Log(std::string("OvikAds: Event ") + family.noun + " loaded");
  // Comes before the report below, which reads the state. A loaded rewarded video marks the video
  // and interstitial video units, but the report covers the last request of its own type.
  for (const char* type : family.marked) SetAdLoaded(std::nullopt, type);
  TrackEvent(EVENT_LOADED, location_showing.get(), family.type, nullptr, true);
  TrackOvikpulseAdLoadEvent(family.type, std::nullopt);
}

void OvikAdsWrapper::OnOpened(const Family& family) {
  const auto impression = GetImpressionData(family.type);
  Log(std::string("OvikAds: Event ") + family.noun + " opened");
  // The panel does not come this way, as its family has no opened event.
  AdStarted();
  completed = family.completedEvent == nullptr;  // an interstitial completes by being seen
  TrackEvent(EVENT_SHOW, location_showing.get(), family.type, impression ? &*impression : nullptr, true);
}

// Tracks the impression without AdStarted or a change of the completed flag, so a panel appearing
// does not disturb a full-screen show.
void OvikAdsWrapper::OnPanelShow() {
  const auto impression = GetImpressionData(AdData::TYPE_PANEL);
  Log("OvikAds: Event panel ad show");
  TrackEvent(EVENT_SHOW, location_showing.get(), AdData::TYPE_PANEL, impression ? &*impression : nullptr, true);
}

void OvikAdsWrapper::OnClicked(const Family& family) {
  Log(std::string("OvikAds: Event ") + family.noun + (&family == &PanelFamily() ? " click" : " clicked"));
  TrackEvent(EVENT_CLICK, location_showing.get(), family.type, nullptr, true);
}

void OvikAdsWrapper::OnClosed(const Family& family) {
  Log(std::string("OvikAds: Event ") + family.noun + " closed");
  // Cleared first, so that an error arriving after the close no longer matches a show and cannot
  // end it again.
  showing_type_.clear();
  // For a family with a completion event this is true if OnCompleted came after the opening; a
  // video closed early gives false. An interstitial or another family without that event gives
  // true once opened.
  AdCompleted(completed);
  TrackEvent(EVENT_FINISHED, location_showing.get(), family.type, nullptr, true);
}

void OvikAdsWrapper::OnCompleted(const Family& family) {
  Log(std::string("OvikAds: Event ") + family.noun + " completed");
  // Just notes the result; the show ends when the close event passes it on.
  completed = true;
}

void OvikAdsWrapper::OnNoFill(const Family& family) {
  Log(std::string("OvikAds: Event ") + family.noun + " no fill");
  // LoadAd accepts empty units alone, so this is what allows another request.
  SetAdEmpty(std::nullopt, family.type);
  TrackOvikpulseAdLoadEvent(family.type, "nofill");
}

void OvikAdsWrapper::OnError(const Family& family, const OvikAdsEvent& _event) {
  if (&family == &PanelFamily()) {
    Log("OvikAds: Event panel ad error");
    // The panel's report carries a fixed reason, and its error leaves any show in progress
    // untouched.
    TrackOvikpulseAdLoadEvent(AdData::TYPE_PANEL, "error");
    return;
  }
  // Empty when the event carries no string. Empty text is not a timeout, so during a show of this
  // family it ends the show.
  const std::string message = EventText(_event);
  Log(std::string("OvikAds: Event ") + family.noun + " error with message: " + message);
  // Only the family on screen can end the show: a load error of another family says nothing of it.
  if (message.find("TIMEOUT_ERROR") == std::string::npos && state == STATE_SHOWING_AD && showing_type_ == family.type) {
    // With a video on screen, a timeout or an interstitial's error leaves the show running, while
    // another error of the video family reports it as not completed. Clearing the type keeps a
    // repeated error from reporting twice.
    showing_type_.clear();
    AdCompleted(false);
  }
  // Made for load and show errors alike, with the component's message as the reason.
  TrackOvikpulseAdLoadEvent(family.type, message);
}

void OvikAdsWrapper::OnCached(const Family& family) {
  Log(std::string("OvikAds: Event ") + family.noun + " cached");
  // Sets the flag that ShowAd consults for units that are not loaded; a cached video of either
  // kind marks both video types.
  for (const char* type : family.marked) SetAdCached(std::nullopt, type);
}

void OvikAdsWrapper::OnConversionModelUpdated() {
  Log("OvikAds: Conversion model updated");
  // Without subscribers the model is not fetched from the component at all.
  if (ConversionModelUpdatedEvent.empty()) return;
  ConversionModelUpdatedEvent.Raise(Facade().GetConversionModel());
}

}  // namespace Kestrova::Ads
