/*
 * Turns the loaded configuration into showable ads through a state machine kept in static fields,
 * which Update advances. Init enters the loading state, and Update then calls ReadAppConfig, which
 * starts connectors, ties units and locations to them and enables showing. From there Preload
 * keeps units filled, while ShowAd checks CanShowAd, takes the order from SelectLocations and
 * offers the ad to connectors until one accepts. EndShownAd or the watchdog closes the show,
 * restarts the forced-ad countdown and runs the stored callback. Connectors and init blockers have
 * to be registered before ReadAppConfig runs, since it looks at them only then.
 */
#include "ads/ad_services.h"

#include <algorithm>
#include <exception>
#include <set>
#include <string>

#include "ads/ad_services_audio.h"
#include "ads/no_fill_wrapper.h"
#include "ads/test_ads_wrapper.h"
#include "core/app_config.h"
#include "core/privacy_settings.h"
#include "core/utils/time_utils.h"
#include "engine/application.h"
#include "engine/engine.h"
#include "engine/engine_startup.h"
#include "engine/log.h"
#include "engine/random_source.h"

namespace Kestrova::Ads {

// The events first: connectors unsubscribe from them when they go.
Utils::Event<const AdServices::InGameAdUnit&> AdServices::OnAddInGameAdUnit{"AdServices.OnAddInGameAdUnit"};
Utils::Event<const AdServices::InGameAdUnit&> AdServices::OnRemoveInGameAdUnit{"AdServices.OnRemoveInGameAdUnit"};
int AdServices::state_ = AdServices::STATE_DISABLED;
Utils::Event<int> AdServices::OnStateChange{"AdServices.OnStateChange"};
std::vector<std::shared_ptr<AdData>> AdServices::unique_ads;
std::vector<std::shared_ptr<AdService>> AdServices::unintialized_ad_services;
std::vector<std::shared_ptr<AdService>> AdServices::ad_services;
std::vector<std::shared_ptr<AdLocation>> AdServices::ad_locations;
std::vector<AdServices::InGameAdUnit> AdServices::in_game_ad_units;
std::map<std::string, std::vector<int>> AdServices::ad_priorities;
std::optional<AdPreferences> AdServices::ad_load_preferences;
std::shared_ptr<AdService> AdServices::active_service;
// Both countdowns run on below zero in Update, and a forced ad is allowed only once the value is
// negative. The initial 0 therefore still holds ads back until a frame has passed.
double AdServices::forced_ads_timeout = 0;
double AdServices::forced_location_branch_end_timeout = 0;
int AdServices::next_ad_delay = 0;
int AdServices::forced_location_delay = 0;
bool AdServices::ad_completed = false;
int AdServices::interstitials_shown = 0;
int AdServices::interstitial_videos_shown = 0;
int AdServices::rewarded_videos_shown = 0;
int AdServices::playables_shown = 0;
int AdServices::in_game_ads_shown = 0;
int AdServices::total_shown = 0;
// Zero or less means the watchdog is not armed; StepShowingWatchdog arms it on its first step in
// the showing state.
float AdServices::adShowingStateTimer = 0;
AdOffset AdServices::panel_offset;
std::vector<std::shared_ptr<IAdServiceInitBlocker>> AdServices::initBlockers;
bool AdServices::ad_services_initialized = false;
AdServices::OnAdFinished AdServices::m_onAdFinishedCallback;

namespace {

const char* BoolText(bool value) { return value ? "True" : "False"; }

// Gives 3 as "STATE_ENABLED (3)", while a value outside the table, such as 7, comes back as the
// bare "7". The table is indexed by the state constants, so a new state needs its name at the same
// position and the bound moved.
std::string StateText(int state) {
  static const char* const kNames[] = {"STATE_DISABLED", "STATE_LOADING_CONFIG", "STATE_WAITING_FOR_PRIVACY_SETTINGS",
                                       "STATE_ENABLED", "STATE_SHOWING_AD"};
  const std::string number = std::to_string(state);
  if (state < 0 || state > AdServices::STATE_SHOWING_AD) return number;
  return std::string(kNames[state]) + " (" + number + ")";
}

bool EqualsIgnoringCase(const std::string& a, const std::string& b) {
  // The sizes are compared first because this form of std::equal reads as many characters from b
  // as a has. The casts keep bytes above 127 from reaching tolower as negative values, which would
  // be undefined behaviour.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// The message of an exception and of every exception nested in it, one line each.
void LogWithInner(const std::string& first, const std::exception& e) {
  engine::GetLog().Error(first + e.what());
  try {
    // Returns normally when nothing is nested, which ends the recursion. A nested exception not
    // derived from std::exception ends it too, without a line of its own.
    std::rethrow_if_nested(e);
  } catch (const std::exception& inner) {
    LogWithInner("Inner Exception: ", inner);
  } catch (...) {
  }
}

std::string KeywordOf(const AdLocation& location) { return location.keyword ? location.keyword->keyword : ""; }

// A non-null result also proves that location.ad is set, and callers dereference it on that
// ground.
std::shared_ptr<AdService> ConnectorOf(const AdLocation& location) {
  return location.ad ? location.ad->service() : nullptr;
}

bool IsNoFill(const AdData& unit) { return unit.ad_network_id == AdService::SERVICE_NO_FILL; }

}  // namespace

void AdServices::SetState(int value) {
  // Setting the current value again is silent, so listeners see real transitions only.
  if (state_ == value) return;
  const int previous = state_;
  // Stored before the event is raised, so a listener that calls state() already reads the new
  // value.
  state_ = value;
  // Only the log line depends on a running engine; the event is raised either way.
  if (engine::Engine::HasCurrent())
    engine::GetLog().Log("AdServices state: " + StateText(previous) + " -> " + StateText(value));
  OnStateChange.Invoke(value);
}

void AdServices::Init() {
  forced_ads_timeout = 0;
  forced_location_branch_end_timeout = 0;
  // These two delays hold until ReadAppConfig replaces them with the configured ones.
  next_ad_delay = 90;
  forced_location_delay = 600;
  // Leaving the privacy wait here would let Update read the configuration before the settings are
  // collected.
  if (state_ != STATE_WAITING_FOR_PRIVACY_SETTINGS) SetState(STATE_LOADING_CONFIG);
}

void AdServices::RegisterAdService(std::shared_ptr<AdService> service) {
  // Null is dropped here, which lets ReadAppConfig dereference the registered connectors without a
  // check.
  if (service) unintialized_ad_services.push_back(std::move(service));
}

void AdServices::AddInitBlocker(std::shared_ptr<IAdServiceInitBlocker> _blocker) {
  initBlockers.push_back(std::move(_blocker));
}

// Collects the network's records first, then passes over them twice, so a record naming the
// country wins over an "all" record even if "all" comes earlier. Records with an empty country
// field are left out of both passes.
std::optional<AppConfigAdImpressionRate> AdServices::GetAdImpressionRate(const std::string& _country,
                                                                         int _ad_service_id) {
  if (!AppConfig::settings) return std::nullopt;
  // The pointers refer into AppConfig::settings and live only for this call; the caller receives a
  // copy of the record.
  std::vector<const AppConfigAdImpressionRate*> records;
  for (const auto& entry : AppConfig::settings->ad_rates_by_ad_network) {
    if (entry.ad_service_id != _ad_service_id) continue;
    for (const auto& record : entry.rates_by_country)
      if (!record.country.empty()) records.push_back(&record);
  }
  for (const auto* record : records) {
    // The codes are not trimmed: "us; gb" names " gb".
    std::size_t start = 0;
    while (true) {
      const std::size_t end = record->country.find(';', start);
      // For "us;gb" the first round compares "us" (start 0, end 2) and the second "gb" (start 3,
      // no further separator, so the oversized count is cut at the end of the string). A trailing
      // separator gives one last empty piece, which matches only an empty country.
      if (EqualsIgnoringCase(record->country.substr(start, end - start), _country)) return *record;
      if (end == std::string::npos) break;
      start = end + 1;
    }
  }
  for (const auto* record : records)
    if (EqualsIgnoringCase(record->country, "all")) return *record;
  return std::nullopt;
}

// Runs from Update and may run more than once, whenever the state is set back to loading.
// Connectors are started first, then locations and units are built, then units are tied to
// connectors; each step relies on the one before.
void AdServices::ReadAppConfig() {
  for (const auto& blocker : initBlockers) {
    // Nothing has been changed yet at this point, so a blocked reading leaves the state alone and
    // Update tries again on the next frame.
    if (blocker && blocker->ShouldBlock()) return;
  }
  // Set even when the configuration has ads off: it records that a reading got past the blockers,
  // which SetupTestAds asks for before it enables ads.
  ad_services_initialized = true;
  engine::GetLog().Log(std::string("Initializing AdServices with age over ") +
                       BoolText(PrivacySettings::age_over_kids_protection_limit()) + ", age " +
                       std::to_string(PrivacySettings::user_age()) + ", data " +
                       BoolText(PrivacySettings::consent_to_collect_data()));
  const auto& settings = AppConfig::settings;
  if (!settings || !settings->ads_enabled) {
    SetState(STATE_DISABLED);
    return;
  }
  // Assignment replaces the whole list, so another reading restores the ids that SelectLocations
  // has consumed. A type missing from the new configuration keeps its old list.
  for (const AppConfigAdPriorities& entry : settings->ad_priorities) ad_priorities[entry.type] = entry.ad_networks;

  // Connectors; none is set up inside the editor.
  if (AppConfig::ad_networks && !engine::GetApplication().isEditor()) {
    const std::string country = AppConfig::info ? AppConfig::info->country : std::string();
    for (const AppConfigAdNetwork& entry : *AppConfig::ad_networks) {
      if (entry.settings && !entry.settings->enabled) continue;
      std::shared_ptr<AdService> service;
      bool already_initialized = false;
      // Connectors in use are searched before the registered ones, because a started connector
      // also stays in the registered list and would otherwise be started twice.
      for (const auto& candidate : ad_services) {
        if (candidate->service_id == entry.ad_network_id) {
          service = candidate;
          already_initialized = true;
          break;
        }
      }
      if (!service) {
        for (const auto& candidate : unintialized_ad_services) {
          if (candidate->service_id == entry.ad_network_id) {
            service = candidate;
            break;
          }
        }
      }
      if (!service) continue;
      if (PrivacySettings::age_over_kids_protection_limit() && !entry.SettingsOrDefault().allow_no_comp) continue;
      // Data and rates are handed over before Init, so they are in place when the connector
      // starts. A connector already running gets the fresh values and skips Init.
      service->SetData(entry);
      service->SetAdImpressionRate(GetAdImpressionRate(country, entry.ad_network_id));
      if (already_initialized) continue;
      try {
        service->Init();
        // Reached only when Init did not throw. A connector that failed stays out of use but
        // remains registered, so a later reading tries it again, and the networks after it are
        // still started.
        ad_services.push_back(service);
      } catch (const std::exception& e) {
        LogWithInner("Failed to add ad service ID: " + entry.title + " with error: ", e);
      } catch (...) {
        engine::GetLog().Error("Failed to add ad service ID: " + entry.title + " with error: unknown");
      }
    }
  }

  // Locations, each with its unit; a unit is shared by every ad naming the same network, key and type.
  AddConfiguredLocations();

  // Units to their connectors (once each, however often the configuration is read); units without
  // one go, and so do their locations.
  for (std::size_t i = 0; i < unique_ads.size();) {
    const auto& unit = unique_ads[i];
    std::shared_ptr<AdService> connector;
    for (const auto& candidate : ad_services) {
      if (candidate->service_id == unit->ad_network_id) {
        connector = candidate;
        break;
      }
    }
    if (!connector) {
      unique_ads.erase(unique_ads.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    unit->SetAdService(connector);
    // On another reading the unit is already in its connector's list, and adding it again would
    // double it there.
    if (std::find(connector->ads.begin(), connector->ads.end(), unit) == connector->ads.end())
      connector->ads.push_back(unit);
    ++i;
  }
  // Goes by the unit's connector, so it has to follow the loop above, which assigns them. What
  // remains has both a unit and a connector.
  std::erase_if(ad_locations, [](const std::shared_ptr<AdLocation>& location) { return !ConnectorOf(*location); });

  forced_ads_timeout = settings->first_ad_delay;
  next_ad_delay = settings->next_ad_delay;
  forced_location_delay = settings->forced_video_ad_interval;
  // The same interval serves as the first wait for the branch-end location and, through
  // forced_location_delay, as the wait after each show there.
  forced_location_branch_end_timeout = settings->forced_video_ad_interval;

  // Tested before the placeholders are added, since they would make both lists non-empty even with
  // no real network running.
  if (ad_services.empty() || unique_ads.empty()) {
    SetState(STATE_DISABLED);
    return;
  }
  // A connector's start may have switched ads off.
  if (state_ == STATE_DISABLED) return;
  // Placeholders go in before the state changes, so listeners of the change find the lists
  // complete.
  AddNoFillAds();
  engine::GetLog().Log("AdServices.ReadAppConfig 3");
  SetState(STATE_ENABLED);
}

// Links in both directions: each location gets its unit, and the unit is told of the location. Two
// locations naming the same network, key and type give two entries in ad_locations but one in
// unique_ads, so the ad is loaded once for both. Connectors are not assigned here; the caller does
// that next.
void AdServices::AddConfiguredLocations() {
  if (!AppConfig::ads) return;
  for (const AppConfigLocation& configured : *AppConfig::ads) {
    for (const AppConfigAd& ad : configured.ad) {
      if (!ad.enabled) continue;
      auto location = std::make_shared<AdLocation>();
      location->keyword = std::make_shared<const AdLocationKeyword>(configured.keyword);
      location->location_id = configured.location_id;
      location->campaign_id = ad.campaign_id;
      location->ad_id = ad.ad_id;
      location->fill_rate = ad.fill_rate;
      location->priority = ad.priority;
      ad_locations.push_back(location);
      std::shared_ptr<AdData> unit;
      for (const auto& candidate : unique_ads) {
        if (candidate->ad_network_id == ad.ad_network_id && candidate->key == ad.key && candidate->type == ad.type) {
          unit = candidate;
          break;
        }
      }
      if (unit) {
        unit->UpdateAdLocation(location);
      } else {
        unit = std::make_shared<AdData>(ad.ad_network_id, ad.key, ad.key_no_comp, ad.type, location);
        unique_ads.push_back(unit);
      }
      location->ad = unit;
    }
  }
}

// Init comes first and the lists are touched only after it succeeds. Clearing unique_ads makes
// AddConfiguredLocations create new units instead of finding those tied to the real networks.
void AdServices::SetupTestAds() {
  auto test_ads = std::make_shared<TestAdsWrapper>();
  test_ads->title = "Test ads";
  try {
    test_ads->Init();
  } catch (const std::exception& e) {
    // Nothing changes: the ads in use stay as they are.
    engine::GetLog().Error(std::string("AdServices.SetupTestAds: ") + e.what() + "; test ads stay off");
    return;
  }
  unique_ads.clear();
  ad_services.push_back(test_ads);
  AddConfiguredLocations();
  // One unit of each ad type is enough to test with; the locations of the others keep a unit that
  // nothing loads.
  std::set<std::string> types;
  // insert reports false for a type already seen, which marks the unit for removal. From units of
  // type video, video and static, the first video and the static one stay.
  std::erase_if(unique_ads, [&types](const std::shared_ptr<AdData>& unit) { return !types.insert(unit->type).second; });
  for (const auto& unit : unique_ads) {
    unit->SetAdService(test_ads);
    test_ads->ads.push_back(unit);
  }
  // Where no network of the configuration started, the test connector is the first that can show.
  if (state_ == STATE_DISABLED && ad_services_initialized && AppConfig::settings && AppConfig::settings->ads_enabled &&
      !unique_ads.empty())
    SetState(STATE_ENABLED);
}

// Gives locations a unit that counts as loaded without any network, so CanShowAd can succeed there
// when no real ad is ready, unless the caller skips placeholders.
void AdServices::AddNoFillAds() {
  if (!AppConfig::ads) return;
  // One placeholder connector for the run: a second reading adds placeholders only for new locations.
  std::shared_ptr<AdService> no_fill;
  for (const auto& service : ad_services)
    if (service->service_id == AdService::SERVICE_NO_FILL) no_fill = service;
  const bool added_now = !no_fill;
  if (!no_fill) {
    no_fill = std::make_shared<NoFillWrapper>();
    no_fill->title = "NoFill";
    no_fill->Init();
  }
  for (const AppConfigLocation& configured : *AppConfig::ads) {
    if (configured.ad.empty()) continue;
    // Only the first ad of a location decides whether it gets a placeholder and of which type,
    // even if that ad is disabled.
    const AppConfigAd& first = configured.ad.front();
    if (first.type != AdData::TYPE_VIDEO && first.type != AdData::TYPE_INTERSTITIAL &&
        first.type != AdData::TYPE_INTERSTITIAL_VIDEO)
      continue;
    // A placeholder counts as present when location id, keyword and type all agree, which keeps
    // another reading from adding it twice.
    const bool present =
        std::any_of(no_fill->ads.begin(), no_fill->ads.end(), [&](const std::shared_ptr<AdData>& unit) {
          const auto location = unit->location();
          return location && location->location_id == configured.location_id &&
                 KeywordOf(*location) == configured.keyword && unit->type == first.type;
        });
    if (present) continue;
    auto location = std::make_shared<AdLocation>();
    location->keyword = std::make_shared<const AdLocationKeyword>(configured.keyword);
    location->location_id = configured.location_id;
    location->campaign_id = first.campaign_id;
    location->ad_id = first.ad_id;
    location->fill_rate = first.fill_rate;
    // The largest int, so the priority sort places it behind real ads; SelectLocations also moves
    // placeholders to the end after its draw.
    location->priority = 2147483647;
    auto unit = std::make_shared<AdData>(AdService::SERVICE_NO_FILL, "", "", first.type, location);
    // Marked loaded from the start, so Preload passes over it and IsReady needs only an enabled
    // connector.
    unit->state = AdData::STATE_LOADED;
    unit->attempt = -1;
    unit->SetAdService(no_fill);
    location->ad = unit;
    no_fill->ads.push_back(unit);
    ad_locations.push_back(location);
    unique_ads.push_back(unit);
  }
  if (added_now) ad_services.push_back(no_fill);
}

// The order matters. Connectors step before the state is handled, so a show that a connector ends
// in its own Update is noticed in the same frame. The watchdog also runs before the switch, so
// after it gives up the same frame continues with preloading.
void AdServices::Update() {
  const double dt = Utils::TimeUtils::capped_unscaled_delta_time();
  forced_ads_timeout -= dt;
  forced_location_branch_end_timeout -= dt;
  HandleAudio();
  if (state_ != STATE_DISABLED && state_ != STATE_LOADING_CONFIG) {
    // Iterates over a copy, as a connector's step may lead to changes in ad_services; the copied
    // pointers also keep each connector alive through the loop.
    const auto services = ad_services;
    for (const auto& service : services) service->Update();
  }
  StepShowingWatchdog(dt);
  switch (state_) {
    case STATE_DISABLED:
      // If ads are switched off during a show, EndShownAd no longer runs. The stored callback is
      // released here with the current ad_completed, so its caller does not wait for ever.
      InvokeAdFinishedCallback();
      break;
    case STATE_LOADING_CONFIG:
      // The state stays as it is when a blocker stops the reading, so this call repeats each frame
      // until it gets through.
      if (AppConfig::state() == AppConfig::STATE_LOADED) ReadAppConfig();
      break;
    case STATE_WAITING_FOR_PRIVACY_SETTINGS:
      if (AppConfig::state() == AppConfig::STATE_LOADED && PrivacySettings::is_privacy_settings_collected() &&
          !PrivacySettings::is_privacy_init_locked()) {
        ReadAppConfig();
      }
      break;
    case STATE_ENABLED:
      Preload(dt);
      break;
    case STATE_SHOWING_AD:
      EndShownAd();
      break;
    default:
      break;
  }
}

void AdServices::Preload(double dt) {
  const auto units = unique_ads;  // a connector may change the list
  for (const auto& unit : units) {
    if (unit->state == AdData::STATE_LOADED) continue;
    // One countdown with two meanings: for a unit being loaded it is the time left for that load,
    // otherwise the wait before the next attempt. It stands still while the unit is loaded.
    unit->preload_timeout -= dt;
    if (unit->preload_timeout > 0) continue;
    if (unit->state == AdData::STATE_LOADING) {
      unit->SetEmpty();  // the load timed out
      // The retry comes in a later frame at the earliest, once the countdown and CanLoadAd permit
      // it.
      continue;
    }
    if (!unit->CanLoadAd()) continue;
    const auto connector = unit->service();
    if (!connector) continue;
    try {
      // The pointer refers to the static preferences, or is null when none were set. A connector
      // that throws is logged and the remaining units still get their turn.
      connector->LoadAd(unit, ad_load_preferences ? &*ad_load_preferences : nullptr);
    } catch (const std::exception& e) {
      engine::GetLog().Error("Failed to load ad from ad service ID: " + connector->title + " with error: " + e.what());
    } catch (...) {
      engine::GetLog().Error("Failed to load ad from ad service ID: " + connector->title + " with error: unknown");
    }
  }
}

// Measures the show by frame time: the first step only arms the timer with the full limit, later
// steps subtract, and leaving the state disarms it for the next show.
void AdServices::StepShowingWatchdog(double dt) {
  if (state_ != STATE_SHOWING_AD) {
    adShowingStateTimer = 0;
    return;
  }
  if (adShowingStateTimer <= 0) {
    adShowingStateTimer = SHOWING_STATE_TIMEOUT;
    return;
  }
  adShowingStateTimer -= static_cast<float>(dt);
  if (adShowingStateTimer > 0) return;
  // The connector never reported the close: the request ends as not completed, so no caller waits
  // for ever and no stale completion is read.
  engine::GetLog().Warning("AdServices: the shown ad did not close within 60 s; the request ends as not completed");
  ad_completed = false;
  ResetForcedAdTimeout();
  // The callback runs while the state is still STATE_SHOWING_AD, so a ShowAd called from inside it
  // returns false.
  InvokeAdFinishedCallback();
  SetState(STATE_ENABLED);
}

// Treats any connector state other than showing as the end of the ad. The result is copied before
// the callback runs, because the callback receives ad_completed.
void AdServices::EndShownAd() {
  // Without a connector (the state set from outside) only the watchdog ends it.
  if (!active_service || active_service->state == AdService::STATE_SHOWING_AD) return;
  ad_completed = active_service->ad_completed;
  ResetForcedAdTimeout();
  InvokeAdFinishedCallback();
  // Cleared before the state change: a listener of that change may call ShowAd and set a new
  // active connector, which clearing afterwards would wipe out.
  active_service = nullptr;
  SetState(STATE_ENABLED);
}

void AdServices::OnApllicationPause(bool _paused) {
  // One failing connector must not keep the others from hearing of the pause, hence the handling
  // inside the loop, which walks a copy of the list.
  const auto services = ad_services;
  for (const auto& service : services) {
    try {
      service->OnApplicationPause(_paused);
    } catch (const std::exception& e) {
      engine::GetLog().Error("AdServices.OnApllicationPause: " + service->title + ": " + e.what());
    } catch (...) {
      engine::GetLog().Error("AdServices.OnApllicationPause: " + service->title + ": unknown failure");
    }
  }
}

void AdServices::UnlockPrivacyInit() { PrivacySettings::UnlockPrivacyInit(); }
void AdServices::WaitForPrivacySettings(bool _lock_privacy_init) {
  PrivacySettings::WaitForPrivacySettings(_lock_privacy_init);
}
void AdServices::SetAgeOverKidsProtectionLimit(bool value) { PrivacySettings::SetAgeOverKidsProtectionLimit(value); }
void AdServices::SetDataCollectionConsent(bool value) { PrivacySettings::SetDataCollectionConsent(value); }
void AdServices::SetUserAge(int value) { PrivacySettings::SetUserAge(value); }
void AdServices::PrivacySettingsCollected() { PrivacySettings::PrivacySettingsCollected(); }
bool AdServices::age_over_kids_protection_limit() { return PrivacySettings::age_over_kids_protection_limit(); }
bool AdServices::consent_to_collect_data() { return PrivacySettings::consent_to_collect_data(); }
int AdServices::user_age() { return PrivacySettings::user_age(); }

void AdServices::AddInGameAdUnit(const InGameAdUnit& _ad_unit) {
  if (std::find(in_game_ad_units.begin(), in_game_ad_units.end(), _ad_unit) != in_game_ad_units.end()) return;
  in_game_ad_units.push_back(_ad_unit);
  // Raised after the unit is in the list, so a listener calling GetInGameAdUnits finds it there. A
  // duplicate returned earlier without an event.
  OnAddInGameAdUnit.Invoke(_ad_unit);
}

void AdServices::RemoveInGameAdUnit(const InGameAdUnit& _ad_unit) {
  const auto found = std::find(in_game_ad_units.begin(), in_game_ad_units.end(), _ad_unit);
  if (found == in_game_ad_units.end()) return;
  in_game_ad_units.erase(found);
  OnRemoveInGameAdUnit.Invoke(_ad_unit);
}

std::string AdServices::GetAdsLogForLocation(const std::string& location) {
  std::string text;
  for (const auto& entry : ad_locations) {
    if (KeywordOf(*entry) != location) continue;
    const auto connector = ConnectorOf(*entry);
    if (!connector) continue;
    const int unit_state = entry->ad->state;
    // Reflects the unit's load state alone. A unit that is ready only through its cache, or whose
    // connector is not enabled, is not marked as such, so the log can differ from what IsReady
    // says.
    const char* mark = unit_state == AdData::STATE_LOADING  ? "?"
                       : unit_state == AdData::STATE_LOADED ? "<color=green>+</color>"
                                                            : "<color=red>-</color>";
    text += location + ": " + connector->title + " " + entry->ad->type + " (<b>" + mark + "</b>)\n";
  }
  return text;
}

std::string AdServices::GetAdsLog() {
  return GetAdsLogForLocation(AdLocation::KEYWORD_BETWEEN_SCENES.keyword) +
         GetAdsLogForLocation(AdLocation::KEYWORD_MOVIE_THEATER.keyword);
}

// ---- Request side: asking for and showing ads ----

bool AdServices::IsReady(const AdLocation& location) {
  if (!location.ad) return false;
  const auto connector = location.ad->service();
  if (!connector || connector->state != AdService::STATE_ENABLED) return false;
  // A cached ad counts even while the unit's own state is not loaded, for example during a reload.
  return location.ad->state == AdData::STATE_LOADED || location.ad->is_ad_cached;
}

bool AdServices::IsTypeSwitchedOff(const std::string& type) {
  // Until a configuration is present, no type counts as switched off.
  if (!AppConfig::settings) return false;
  if (!AppConfig::settings->interstitial_ads_enabled &&
      (type == AdData::TYPE_INTERSTITIAL || type == AdData::TYPE_INTERSTITIAL_VIDEO || type == AdData::TYPE_STATIC))
    return true;
  // The rewarded switch governs only TYPE_VIDEO. Types in neither group cannot be switched off
  // here.
  return !AppConfig::settings->rewarded_ads_enabled && type == AdData::TYPE_VIDEO;
}

// Returns false for locations that are not forced, so callers have to test IsLocationForced first,
// as CanShowAd does. The branch-end location needs both countdowns to have run out.
bool AdServices::CanShowForcedAd(const std::string& _location) {
  if (!AdLocation::IsLocationForced(_location)) return false;
  if (_location == AdLocation::KEYWORD_BRANCH_END.keyword)
    return forced_location_branch_end_timeout < 0 && forced_ads_timeout < 0;
  return forced_ads_timeout < 0;
}

void AdServices::ResetForcedAdTimeout() {
  // Only ever lengthens the wait: with a delay of 30, a countdown at 12 goes up to 30, while one
  // at 45 stays.
  if (forced_ads_timeout < next_ad_delay) forced_ads_timeout = next_ad_delay;
}

void AdServices::ResetForcedLocationBranchEndTimeout() {
  if (forced_location_branch_end_timeout < forced_location_delay)
    forced_location_branch_end_timeout = forced_location_delay;
}

bool AdServices::CanShowAd(const AdLocationKeyword& _location, bool _skipNoFill) {
  if (state_ != STATE_ENABLED) return false;
  if (AdLocation::IsLocationForced(_location.keyword) && !CanShowForcedAd(_location.keyword)) return false;
  // In the full edition only the soft locations may show ads.
  if (AppConfig::bundle_id_postfix == AppConfig::BUNDLE_ID_POSTFIX_FULL &&
      !AdLocation::IsLocationSoft(_location.keyword))
    return false;
  for (const auto& location : ad_locations) {
    if (!location->ad || IsTypeSwitchedOff(location->ad->type)) continue;
    // With _skipNoFill the answer rests on real ads alone; ShowAd passes false, so a placeholder
    // is enough for it to go ahead.
    if (_skipNoFill && IsNoFill(*location->ad)) continue;
    if (KeywordOf(*location) != _location.keyword) continue;
    if (IsReady(*location)) return true;
  }
  return false;
}

// Orders the ready candidates in four steps, each able to override the one before: priority,
// weighted draw, network list, placeholders last. The caller tries them front to back, so the
// later entries are the fallbacks.
std::vector<std::shared_ptr<AdLocation>> AdServices::SelectLocations(const std::string& _location_keyword) {
  std::vector<std::shared_ptr<AdLocation>> candidates;
  for (const auto& location : ad_locations) {
    // A type switched off in the configuration is never shown, as CanShowAd has it.
    if (KeywordOf(*location) == _location_keyword && IsReady(*location) && !IsTypeSwitchedOff(location->ad->type))
      candidates.push_back(location);
  }
  // With a single candidate there is nothing to order, and no id of the network list is used up.
  // Returning here also guarantees that front() below has an element.
  if (candidates.size() < 2) return candidates;

  // By priority, smaller first; equal priorities keep the configuration's order.
  for (bool swapped = true; swapped;) {
    swapped = false;
    for (std::size_t i = 0; i + 1 < candidates.size(); ++i) {
      // The strict comparison keeps equal priorities in place and lets the loop end; with "<="
      // equal neighbours would be swapped for ever.
      if (candidates[i + 1]->priority < candidates[i]->priority) {
        std::swap(candidates[i], candidates[i + 1]);
        swapped = true;
      }
    }
  }

  // A draw weighted by fill rate brings one candidate to the front.
  double total = 0;
  for (const auto& candidate : candidates) total += candidate->fill_rate;
  const int r = engine::Engine::Current().service_random().Range(0, 65535);
  // With fill rates 30 and 70 the total is 100. A draw of 16384 gives 25, which the first
  // candidate's 30 already covers; 32768 gives 50, reached only at 100, so the second is chosen.
  // If all rates are 0 the threshold is 0 and the first one stays.
  const double threshold = total * r / 65536.0;
  double running = 0;
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    running += candidates[i]->fill_rate;
    if (running >= threshold) {
      // A swap, not a rotation: if C is drawn from A, B, C the order becomes C, B, A, so the rest
      // need not stay sorted by priority.
      if (i != 0) std::swap(candidates[0], candidates[i]);
      break;
    }
  }

  // The configuration's network list of the type consumes one id per selection.
  const auto list = ad_priorities.find(candidates.front()->ad->type);
  if (list != ad_priorities.end()) {
    auto& ids = list->second;
    for (std::size_t k = 0; k < ids.size(); ++k) {
      const auto match = std::find_if(candidates.begin(), candidates.end(), [&](const std::shared_ptr<AdLocation>& c) {
        return c->ad->ad_network_id == ids[k];
      });
      // Ids without a ready candidate are passed over and stay for later. With the list 7, 3, 5
      // and candidates on networks 3 and 5, network 3 moves to the front and the list becomes 7,
      // 5. Once no id matches, the draw decides.
      if (match == candidates.end()) continue;
      ids.erase(ids.begin() + static_cast<std::ptrdiff_t>(k));
      if (match != candidates.begin()) std::iter_swap(candidates.begin(), match);
      break;
    }
  }

  // Done last because the draw or the list may have brought a placeholder to the front. The order
  // within each group is kept.
  std::stable_partition(candidates.begin(), candidates.end(),
                        [](const std::shared_ptr<AdLocation>& c) { return !IsNoFill(*c->ad); });
  return candidates;
}

// Each refusal or exception moves on to the next candidate, so false means that none of them
// started an ad.
bool AdServices::ShowAd(const AdLocationKeyword& _location, OnAdFinished _onAdFinishedCallback,
                        const AdShowParameters* _parameters) {
  if (state_ != STATE_ENABLED || !CanShowAd(_location, false)) return false;
  const auto candidates = SelectLocations(_location.keyword);
  for (const auto& candidate : candidates) {
    const auto& unit = candidate->ad;
    const auto connector = unit->service();
    if (!connector) continue;
    // Units are shared between locations, so the unit is pointed at the location being served
    // before the connector gets it.
    unit->UpdateAdLocation(candidate);
    try {
      if (_parameters && _parameters->in_game_ad_unit) {
        // The in-game unit tracks its own ad: no state change, no stored callback.
        if (connector->ShowInGameAd(unit, *_parameters)) return true;
        continue;
      }
      if (!connector->ShowAd(unit)) continue;
      engine::GetLog().Log("AdServices.ShowAd, service: " + std::to_string(connector->service_id) +
                           ", no_comp: " + BoolText(PrivacySettings::age_over_kids_protection_limit()) +
                           ", data: " + BoolText(PrivacySettings::consent_to_collect_data()));
      active_service = connector;
      // The branch-end wait restarts when the ad starts, whereas the general forced-ad wait
      // restarts when it ends.
      if (_location.keyword == AdLocation::KEYWORD_BRANCH_END.keyword) ResetForcedLocationBranchEndTimeout();
      // Moved only after a connector has accepted, so failed candidates earlier in the loop leave
      // it intact.
      m_onAdFinishedCallback = std::move(_onAdFinishedCallback);
      // A poller must not read the previous ad's completion as this one's.
      ad_completed = false;
      // Comes last, so that listeners find the active connector, the callback and the cleared
      // result already in place.
      SetState(STATE_SHOWING_AD);
      return true;
    } catch (const std::exception& e) {
      engine::GetLog().Error("Failed to show ad from ad service ID: " + connector->title + " with error: " + e.what());
    } catch (...) {
      engine::GetLog().Error("Failed to show ad from ad service ID: " + connector->title + " with error: unknown");
    }
  }
  return false;
}

void AdServices::InvokeAdFinishedCallback() {
  if (!m_onAdFinishedCallback) return;
  // Taken out of the field before the call, so a stored callback runs at most once even if it
  // leads back here. The field is then set to null explicitly, because a moved-from std::function
  // has an unspecified value.
  auto callback = std::move(m_onAdFinishedCallback);
  m_onAdFinishedCallback = nullptr;
  try {
    callback(ad_completed);
  } catch (...) {
    // An exception from the callback stops here, so the callers still finish their return to
    // STATE_ENABLED. Without a running engine it is dropped.
    if (engine::Engine::HasCurrent())
      engine::Engine::Current().ReportException("AdServices.OnAdFinished", std::current_exception());
  }
}

// Passes the current showing flag on every frame instead of only on changes; with no active
// connector the flag is false.
void AdServices::HandleAudio() {
  AdServicesAudio::HandleAudio(active_service && active_service->state == AdService::STATE_SHOWING_AD);
}

void AdServices::HidePanelAd(bool show_animation) {
  const auto services = ad_services;
  for (const auto& service : services) service->HidePanelAd(show_animation);
}

void AdServices::HideBannerAd() {
  const auto services = ad_services;
  for (const auto& service : services) service->HideBannerAd();
}

bool AdServices::RewardedAdsEnabled() {
  return (!AppConfig::settings || AppConfig::settings->rewarded_ads_enabled) && state_ != STATE_DISABLED;
}

void AdServices::ResetForTests() {
  // Written directly instead of through SetState, so the reset neither logs nor raises
  // OnStateChange.
  state_ = STATE_DISABLED;
  OnStateChange.Clear();
  OnAddInGameAdUnit.Clear();
  OnRemoveInGameAdUnit.Clear();
  active_service.reset();
  unique_ads.clear();
  ad_locations.clear();
  in_game_ad_units.clear();
  unintialized_ad_services.clear();
  ad_services.clear();
  ad_priorities.clear();
  ad_load_preferences.reset();
  initBlockers.clear();
  forced_ads_timeout = 0;
  forced_location_branch_end_timeout = 0;
  next_ad_delay = 0;
  forced_location_delay = 0;
  ad_completed = false;
  interstitials_shown = 0;
  interstitial_videos_shown = 0;
  rewarded_videos_shown = 0;
  playables_shown = 0;
  in_game_ads_shown = 0;
  total_shown = 0;
  adShowingStateTimer = 0;
  panel_offset = AdOffset::GetDefault();
  ad_services_initialized = false;
  // A waiting callback is discarded without being called.
  m_onAdFinishedCallback = nullptr;
}

ENGINE_ON_STARTUP_RESET(&AdServices::ResetForTests);

}  // namespace Kestrova::Ads
