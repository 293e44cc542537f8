/*
 * Connects the ad service base class to the SuperAwesome SDK through the native bridge. SetData
 * picks the app key, Init configures both ad formats and installs a listener for each, and LoadAd
 * and ShowAd then send placement ids to the SDK. Results come back as numbered events, which
 * OnEvent turns into changes of ad state, tracking and the final completed or not completed
 * answer. The shared `state` and `completed` link a show to its later events, so ShowAd sets both
 * before those events can be judged correctly.
 */
#include "ads/super_awesome_wrapper.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "ads/ad_location.h"
#include "ads/ad_services.h"
#include "ads/analytics_helper.h"
#include "ads/ovik_pulse_listener.h"
#include "core/app_config.h"
#include "core/privacy_settings.h"
#include "core/sdk_debug.h"
#include "engine/class_registry.h"
#include "engine/culture_info.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/native_bridge.h"
#include "engine/native_proxy.h"
#include "engine/number_parser.h"
#include "engine/random_source.h"

namespace Kestrova::Ads {

// Known by name to the package's self-test.
ENGINE_REGISTER_CLASS(SuperAwesomeWrapper, "Kestrova.SuperAwesomeWrapper");

using Utils::Debug::SDKDebug;

namespace {

void Log(const std::string& line) { SDKDebug::Log(SDKDebug::ServiceName::SuperAwesome, line); }

// Builds the operation name passed to the bridge, such as "SAVideoAd.load" or
// "SAInterstitialAd.load"; every call that depends on the format goes through it.
std::string Call(bool video, const std::string& operation) {
  return std::string(video ? SuperAwesomeWrapper::VIDEO_CLASS : SuperAwesomeWrapper::INTERSTITIAL_CLASS) + "." +
         operation;
}

// Doubles as the validity check for event numbers: the listener casts a plain int to SAEvent, so a
// value such as 9 can arrive, and it gets a null result here. A new enum value needs a case, or
// OnEvent will drop it.
const char* EventWords(SAEvent event) {
  switch (event) {
    case SAEvent::adLoaded:
      return "loaded";
    case SAEvent::adEmpty:
      return "empty";
    case SAEvent::adFailedToLoad:
      return "failed to load";
    case SAEvent::adAlreadyLoaded:
      return "already loaded";
    case SAEvent::adShown:
      return "shown";
    case SAEvent::adFailedToShow:
      return "failed to show";
    case SAEvent::adClicked:
      return "clicked";
    case SAEvent::adEnded:
      return "ended";
    case SAEvent::adClosed:
      return "closed";
  }
  return nullptr;
}

}  // namespace

SuperAwesomeWrapper::SuperAwesomeWrapper() : AdService(SERVICE_SUPER_AWESOME) {}

// Shared ownership is required, not just convenient: Init takes weak_from_this, which is empty for
// an object no shared_ptr owns, and the listeners would then ignore every event.
void SuperAwesomeWrapper::RegisterAdService() {
  AdServices::RegisterAdService(std::make_shared<SuperAwesomeWrapper>());
}

void SuperAwesomeWrapper::SetData(const AppConfigAdNetwork& _data) {
  AdService::SetData(_data);
  const auto& settings = _data.SettingsOrDefault();
  // The app key is fixed at this point, while Placements checks the age limit again on every load
  // and show. A change of age therefore reaches the placement ids at once but the app key only
  // with the next SetData.
  app_key = PrivacySettings::age_over_kids_protection_limit() ? settings.key1_no_comp : settings.key1;
}

void SuperAwesomeWrapper::Init() {
  SDKDebug::InitDebugService(SDKDebug::ServiceName::SuperAwesome);
  Log("SuperAwesome: Init");
  // Without an app key the SDK is never started and this method leaves `state` as it was.
  if (app_key.empty()) return;
  engine::NativeBridge& bridge = engine::Engine::Current().nativeBridge();
  bridge.CallStatic(SDK_CLASS, "AwesomeAds.init", true);

  // The SDK calls back on the main thread; a connector gone by then hears nothing.
  std::weak_ptr<SuperAwesomeWrapper> self = weak_from_this();
  // The callback carries only a placement id and an event number, not the format. Each format
  // therefore gets its own proxy with `video` captured, which decides between the two event
  // methods.
  const auto listener = [&bridge, self](bool video) {
    auto proxy = bridge.CreateProxy(LISTENER_INTERFACE);
    proxy->On(LISTENER_METHOD, [self, video](const engine::NativeArgs& args) {
      if (const auto connector = self.lock()) {
        const int placement = engine::NativeArg<int>(args, 0);
        const auto event = static_cast<SAEvent>(engine::NativeArg<int>(args, 1));
        if (video)
          connector->RewardedVideoEvent(placement, event);
        else
          connector->InterstitialEvent(placement, event);
      }
      return engine::NativeValue{};
    });
    return engine::NativeObjectRef(proxy);
  };
  for (bool video : {false, true}) {
    bridge.CallStatic(SDK_CLASS, Call(video, "setConfigurationProduction"));
    bridge.CallStatic(SDK_CLASS, Call(video, "disableTestMode"));
    bridge.CallStatic(SDK_CLASS, Call(video, "setOrientationLandscape"));
    if (video) {
      // With no settings at all the close button is disabled, the same as when the option is off.
      const bool skippable = AppConfig::settings && AppConfig::settings->super_awesome_skipable_ads;
      bridge.CallStatic(SDK_CLASS, Call(video, skippable ? "enableCloseButtonWithWarning" : "disableCloseButton"));
    }
    bridge.CallStatic(SDK_CLASS, Call(video, "setCallback"), listener(video));
  }
  // Enabled only after both formats are configured and have their callbacks.
  state = STATE_ENABLED;
}

// Every part yields an entry, even an empty or unreadable one: "12;;x" gives 12, 0, 0, a trailing
// ";" adds a 0, and an empty text gives a single 0. The result is therefore never empty, which
// SelectKeyForLoad relies on.
std::vector<int> SuperAwesomeWrapper::ParseStringArrToIntArr(const std::string& _text) {
  std::vector<int> ids;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = _text.find(';', start);
    const std::string part = _text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    int id = 0;
    if (!engine::NumberParser::TryParseInt(part, engine::CultureInfo::CurrentCulture(), id)) id = 0;
    ids.push_back(id);
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return ids;
}

std::vector<int> SuperAwesomeWrapper::Placements(const AdData& _ad) {
  const std::string& text = PrivacySettings::age_over_kids_protection_limit() ? _ad.key_no_comp : _ad.key;
  // Checked before parsing, because an empty text would otherwise become placement 0. LoadAd and
  // ShowAd catch the exception and return false; other callers of the two select methods must
  // expect it.
  if (text.empty()) throw std::invalid_argument("the ad unit has no placement ids");
  return ParseStringArrToIntArr(text);
}

int SuperAwesomeWrapper::SelectKeyForLoad(const AdData& _ad) const {
  const auto ids = Placements(_ad);
  // A single id leaves nothing to draw.
  if (ids.size() == 1) return ids.front();
  // The bound passed is the number of ids, so the index stays valid only if Range leaves its upper
  // bound out.
  return ids[static_cast<std::size_t>(
      engine::Engine::Current().service_random().Range(0, static_cast<int>(ids.size())))];
}

int SuperAwesomeWrapper::SelectKeyForShow(const AdData& _ad) const {
  engine::NativeBridge& bridge = engine::Engine::Current().nativeBridge();
  const bool video = _ad.type == AdData::TYPE_VIDEO;
  // List order is priority order: for "11;22;33" with ads ready for 22 and 33, the answer is 22
  // and 33 is never asked about.
  for (int id : Placements(_ad))
    if (bridge.CallStatic<bool>(SDK_CLASS, Call(video, "hasAdAvailable"), id)) return id;
  return 0;
}

bool SuperAwesomeWrapper::LoadAd(const std::shared_ptr<AdData>& _ad, const AdPreferences* _ad_load_preferences) {
  try {
    // A unit that is loading or loaded is refused, so one unit cannot have two loads running.
    if (!_ad || _ad->state != AdData::STATE_EMPTY) return false;
    const bool video = _ad->type == AdData::TYPE_VIDEO;
    if (!video && _ad->type != AdData::TYPE_INTERSTITIAL) return false;
    const int id = SelectKeyForLoad(*_ad);
    Log(std::string(video ? "SuperAwesome: Load Video ad with key: "
                          : "SuperAwesome: Load Interstitial ad with key: ") +
        std::to_string(id));
    engine::Engine::Current().nativeBridge().CallStatic(SDK_CLASS, Call(video, "load"), id);
    // Marked as loading only once the SDK call has gone through. If choosing the id or the call
    // throws, the unit is still empty and can be tried again.
    _ad->SetStartedLoading();
    return true;
  } catch (const std::exception& e) {
    engine::GetLog().Log(std::string("SuperAwesome: LoadAd exception: ") + e.what());
    return false;
  }
}

bool SuperAwesomeWrapper::ShowAd(const std::shared_ptr<AdData>& _ad) {
  try {
    AdService::ShowAd(_ad);
    // Each show starts unwatched: an ad that closes without opening earns nothing.
    completed = false;
    if (!_ad) return false;
    const bool video = _ad->type == AdData::TYPE_VIDEO;
    if (!video && _ad->type != AdData::TYPE_INTERSTITIAL) return false;
    const int id = SelectKeyForShow(*_ad);
    engine::NativeBridge& bridge = engine::Engine::Current().nativeBridge();
    // Asked again because SelectKeyForShow returns 0 when nothing is available. A "no" for that id
    // sets the unit empty, which makes it eligible for LoadAd again.
    if (!bridge.CallStatic<bool>(SDK_CLASS, Call(video, "hasAdAvailable"), id)) {
      _ad->SetEmpty();
      return false;
    }
    Log(std::string(video ? "SuperAwesome: Show Video ad with key: "
                          : "SuperAwesome: Show Interstitial ad with key: ") +
        std::to_string(id));
    bridge.CallStatic(SDK_CLASS, Call(video, "play"), id);
    // OnEvent accepts the failed-to-show, ended and closed events only in this state.
    state = STATE_SHOWING_AD;
    return true;
  } catch (const std::exception& e) {
    engine::GetLog().Log(std::string("SuperAwesome: ShowAd exception: ") + e.what());
    return false;
  }
}

std::optional<ImpressionData> SuperAwesomeWrapper::GetAdImpression(const std::string& _ad_type) const {
  double rate = 0;
  if (!TryGetImpressionRate(_ad_type, rate)) return std::nullopt;
  ImpressionData impression;
  impression.ad_format = _ad_type;
  impression.ad_platform = "SuperAwesome";
  impression.currency = "USD";
  impression.value = rate;
  return impression;
}

void SuperAwesomeWrapper::TrackOvikpulseAdLoadEvent(int _placementId, const std::optional<std::string>& _reason) {
  // The unit whose kids list names the id as a whole entry (not merely as a part of its text).
  for (const auto& unit : ads) {
    if (!unit || unit->key.empty()) continue;
    const auto ids = ParseStringArrToIntArr(unit->key);
    // Comparing parsed ids keeps 12 from matching inside "123;45". The search stops at the first
    // unit that matches, so an id listed in several units is reported once.
    if (std::find(ids.begin(), ids.end(), _placementId) == ids.end()) continue;
    OvikPulseListener::TrackAdLoaded(unit->load_time, unit->state == AdData::STATE_LOADED, _reason, unit->attempt,
                                     title, unit->type);
    return;
  }
}

void SuperAwesomeWrapper::InterstitialEvent(int _placementId, SAEvent _event) { OnEvent(false, _placementId, _event); }

void SuperAwesomeWrapper::RewardedVideoEvent(int _placementId, SAEvent _event) { OnEvent(true, _placementId, _event); }

// Events apply to a format as a whole: the ad state is set by type, and the placement id serves
// only the log and the load report.
void SuperAwesomeWrapper::OnEvent(bool video, int _placementId, SAEvent _event) {
  const char* words = EventWords(_event);
  if (words == nullptr) return;  // not an event of this SDK
  const bool showing_only =
      _event == SAEvent::adFailedToShow || _event == SAEvent::adEnded || _event == SAEvent::adClosed;
  // These events end or finish a show, so a late or repeated one must not complete an ad when none
  // is showing. They are dropped before anything is logged.
  if (showing_only && state != STATE_SHOWING_AD) return;

  const std::string type = video ? AdData::TYPE_VIDEO : AdData::TYPE_INTERSTITIAL;
  const auto log = [&] {
    Log(std::string(video ? "SuperAwesome: Event Video ad " : "SuperAwesome: Event Interstitial ad ") + words +
        " with placement id: " + std::to_string(_placementId));
  };
  // May be null, since loads can finish while no location is showing.
  const AdLocation* location = location_showing.get();
  switch (_event) {
    case SAEvent::adLoaded: {
      // An interstitial's impression is reported in two places: to firebase and singular here, and
      // to ovikpulse when it is shown. A video's rate is looked up only at adShown.
      const auto impression = video ? std::nullopt : GetAdImpression(type);
      log();
      SetAdLoaded(std::nullopt, type);
      TrackEvent(EVENT_LOADED, location, type, nullptr, true);
      if (!video)
        AnalyticsHelper::TrackAdImpressions(title, EVENT_SHOW, location, type, impression ? &*impression : nullptr,
                                            Trackers::firebase | Trackers::singular);
      TrackOvikpulseAdLoadEvent(_placementId, std::nullopt);
      break;
    }
    case SAEvent::adEmpty:
    case SAEvent::adFailedToLoad:
      log();
      SetAdEmpty(std::nullopt, type);
      TrackOvikpulseAdLoadEvent(_placementId, _event == SAEvent::adEmpty ? "nofill" : "failedToLoad");
      break;
    // No load has just ended here, so the unit is marked loaded without a loaded event or a load
    // report.
    case SAEvent::adAlreadyLoaded:
      log();
      SetAdLoaded(std::nullopt, type);
      break;
    case SAEvent::adShown: {
      const auto impression = GetAdImpression(type);
      log();
      AdStarted();
      // An interstitial counts once it shows; a video only once it has played to its end.
      completed = !video;
      TrackEvent(EVENT_SHOW, location, type, impression ? &*impression : nullptr, video);
      if (!video)
        AnalyticsHelper::TrackAdImpressions(title, EVENT_SHOW, location, type, impression ? &*impression : nullptr,
                                            Trackers::ovikpulse);
      break;
    }
    case SAEvent::adFailedToShow:
      log();
      // A failed show never counts as completed, whatever the flag says.
      AdCompleted(false);
      break;
    case SAEvent::adClicked:
      log();
      TrackEvent(EVENT_CLICK, location, type, nullptr, true);
      break;
    case SAEvent::adEnded:
      log();
      // Only remembered here; the outcome is delivered when the ad closes.
      if (video) completed = true;
      break;
    case SAEvent::adClosed:
      log();
      // For a video, `completed` goes false in ShowAd, false at adShown and true at adEnded, so
      // this passes true; closed early, it passes false. An interstitial is already true from
      // adShown.
      AdCompleted(completed);
      TrackEvent(EVENT_FINISHED, location, type, nullptr, true);
      // The shown ad is used up, and LoadAd accepts a unit only when it is empty.
      SetAdEmpty(std::nullopt, type);
      break;
  }
}

}  // namespace Kestrova::Ads
