/*
 * Fetches the game's configuration and publishes it to the rest of the program. Init builds the
 * mirror addresses and LoadConfig sends a request, which makes progress here only while OnFrame is
 * called. A finished answer goes through HandleFinishedRequest to ApplyText, which checks a text
 * and fills the static records. Failed downloads and refused texts go to FailedToLoad, which picks
 * the next source or leaves STATE_FAILED for OnFrame to retry. The flag
 * initializing_app_config_data ties the steps together: it stays set after a successful apply and
 * turns further texts away until it is cleared.
 */
#include "core/app_config.h"

#include <exception>
#include <filesystem>

#include "ads/ovik_pulse_listener.h"
#include "core/ab_testing.h"
#include "core/config/app_config_cache.h"
#include "core/config/app_config_data.h"
#include "core/privacy_settings.h"
#include "core/system_utils.h"
#include "core/utils/platform_utils.h"
#include "core/utils/time_utils.h"
#include "engine/application.h"
#include "engine/clock.h"
#include "engine/engine.h"
#include "engine/engine_startup.h"
#include "engine/game_settings.h"
#include "engine/http_client.h"
#include "engine/http_request.h"
#include "engine/http_request_options.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/text_asset.h"

namespace Kestrova {

std::optional<AppConfigInfo> AppConfig::info;
std::optional<std::vector<AppConfigLocation>> AppConfig::ads;
std::optional<AppConfigSettings> AppConfig::settings;
std::optional<std::vector<AppConfigAdNetwork>> AppConfig::ad_networks;
int AppConfig::state_ = AppConfig::STATE_LOADING;
Utils::Event<int> AppConfig::OnStateChanged{"AppConfig.OnStateChanged"};
Utils::Event<> AppConfig::OnConfigInitialized{"AppConfig.OnConfigInitialized"};
std::string AppConfig::platform_name = AppConfig::PLATFORM_NAME_ANDROID;
int AppConfig::account = AppConfig::ACCOUNT_KESTROVA;
std::string AppConfig::bundle_id_postfix = AppConfig::BUNDLE_ID_POSTFIX_FREE;
std::string AppConfig::production_app_id = "1468";
std::string AppConfig::app_id = "698";
std::vector<std::string> AppConfig::config_urls;
int AppConfig::url_index = 0;
std::shared_ptr<engine::HttpRequest> AppConfig::config_loader;
double AppConfig::load_time = 0;
double AppConfig::retry_timeout = 0;
int AppConfig::app_config_fail_counter = 0;
double AppConfig::load_config_start_time = 0;
bool AppConfig::initializing_app_config_data = false;
bool AppConfig::using_embeded_config = false;

namespace {

engine::Logger& Log() { return engine::GetLog(); }

std::filesystem::path PersistentFile(const char* name) {
  return std::filesystem::path(engine::Engine::Current().application().persistentDataPath) / name;
}

const char* BoolText(bool value) { return value ? "True" : "False"; }

// With position 0, rfind can match only at the start of the text, so it does not scan the rest.
bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

}  // namespace

void AppConfig::SetState(int value) {
  if (state_ == value) return;
  state_ = value;
  OnStateChanged.Invoke(value);
}

void AppConfig::Init() {
  engine::Engine& engine = engine::Engine::Current();
  platform_name = Utils::PlatformUtils::GetCurrentPlatformName(PLATFORM_NAME_ANDROID);

  const std::string bundle_id = SystemUtils::GetBundleID();
  // Matched by prefix, first hit wins, so "com.pebblecrest.puzzle" belongs to ACCOUNT_PEBBLECREST.
  // An unknown id falls back to ACCOUNT_KESTROVA.
  if (StartsWith(bundle_id, BUNDLE_ID_KESTROVA)) account = ACCOUNT_KESTROVA;
  else if (StartsWith(bundle_id, BUNDLE_ID_PEBBLECREST)) account = ACCOUNT_PEBBLECREST;
  else if (StartsWith(bundle_id, BUNDLE_ID_TAMBERLO)) account = ACCOUNT_TAMBERLO;
  else if (StartsWith(bundle_id, BUNDLE_ID_BRAMBLY)) account = ACCOUNT_BRAMBLY;
  else account = ACCOUNT_KESTROVA;
  // The last part of the id with its dot: "com.kestrova.app.free" gives ".free". An id without a
  // dot keeps the previous value.
  if (const auto dot = bundle_id.rfind('.'); dot != std::string::npos) {
    bundle_id_postfix = bundle_id.substr(dot);
    Log().Log("Bundle ID postfix: " + bundle_id_postfix);
  }

  // For bundle "com.kestrova.app.free" on "android" with language "en" and app id "1468", the file
  // part becomes "com.kestrova.app.free.android.json?lang=en&production_app_id=1468". An id of "0"
  // is left out. The addresses are built only here, so a production_app_id taken from a later
  // configuration does not change them.
  std::string query = "?lang=" + SystemUtils::GetSystemLanguageISOCode();
  if (production_app_id != "0") query += "&production_app_id=" + production_app_id;
  const std::string file = bundle_id + "." + platform_name + ".json" + query;
  config_urls.clear();
  for (const char* setting : {CONFIG_URL_1_SETTING, CONFIG_URL_2_SETTING}) {
    config_urls.push_back(engine.gameSettings().GetString(setting) + file);
  }
  url_index = 0;
  LoadConfig();
  // Taken once per Init and not per request, so the time reported by LogConfigInitData includes
  // failed mirrors, fall-backs and retry waits.
  load_config_start_time = engine.clock().SecondsSinceStart();
}

void AppConfig::LoadConfig() {
  SetState(STATE_LOADING);
  load_time = 0;
  app_config_fail_counter = 0;
  // A request still running is aborted before it is dropped, so only one download is tracked at a
  // time.
  if (config_loader) config_loader->Abort();
  config_loader.reset();
  // FailedToLoad leaves url_index one past the list when the mirrors run out; the next load then
  // starts again from the first mirror.
  if (url_index < 0 || url_index >= static_cast<int>(config_urls.size())) url_index = 0;
  if (config_urls.empty()) {
    Log().Error("AppConfig::LoadConfig() - no configuration addresses; Init has not run");
    return;
  }
  const std::string& url = config_urls[static_cast<std::size_t>(url_index)];
  Log().Log("Loading config: " + url);
  auto options = engine::HttpRequestOptions::Get(url);
  options.max_body_bytes = CONFIG_MAX_BYTES;
  config_loader = engine::Engine::Current().http().Send(std::move(options));
}

// Counts down to a retry in STATE_FAILED, watches the request in STATE_LOADING and does nothing in
// the other states.
void AppConfig::OnFrame() {
  const double dt = Utils::TimeUtils::capped_unscaled_delta_time();
  if (state_ == STATE_FAILED) {
    retry_timeout -= dt;
    if (retry_timeout <= 0) LoadConfig();
    return;
  }
  if (state_ != STATE_LOADING) return;
  // LoadConfig resets this for each request, so every mirror gets its own 30 s: two silent mirrors
  // take about 60 s before the cache is tried.
  load_time += dt;
  // After an apply the state stays STATE_LOADING until the ad-quality connector moves it on; the
  // request has been handled and dropped by then, so nothing is done again.
  if (!config_loader) return;
  // Checked before the time limit and the connection, so an answer that has already arrived is
  // used even if the device has just gone offline.
  if (config_loader->isDone()) {
    HandleFinishedRequest();
    return;
  }
  const bool offline = engine::Engine::Current().application().internetReachability ==
                       engine::NetworkReachability::NotReachable;
  // Being offline fails the request without waiting for the limit, so the mirrors are used up
  // within a few frames and the stored copies get their turn.
  if (load_time >= CONFIG_LOAD_TIMEOUT || offline) {
    Log().Log(offline ? "AppConfig: no internet connection" : "AppConfig: the request timed out");
    config_loader->Abort();
    // Dropped before FailedToLoad, which may store the next mirror's request in the same field.
    config_loader.reset();
    FailedToLoad();
  }
}

void AppConfig::HandleFinishedRequest() {
  // Takes the request out of config_loader first. The local pointer keeps it alive for its text
  // and address, while FailedToLoad can start a new request in the field and OnFrame does not
  // handle this one twice.
  const std::shared_ptr<engine::HttpRequest> request = std::move(config_loader);
  config_loader.reset();
  const long code = request->responseCode();
  // Success of the transfer alone is not enough: a 404 page also arrives completely, so the status
  // must lie in 200 to 299. A code of 0 means there is no status to show, and the log gets the
  // request's error text instead.
  if (request->result() != engine::HttpResult::Success || code < 200 || code > 299) {
    Log().Log("AppConfig: the request to " + request->url() + " failed (" +
              (code != 0 ? "status " + std::to_string(code) : request->error()) + ")");
    FailedToLoad();
    return;
  }
  const std::string text = request->text();
  // Only this game's configuration is applied and cached.
  if (initializing_app_config_data) return;
  if (!ApplyText(text, std::nullopt, true)) {
    FailedToLoad();
    return;
  }
  // Written only after the text was applied, so a refused answer cannot replace a good cache.
  WriteConfigToFile(text);
  Log().Log("Config loaded from: " + request->url());
  LogConfigInitData(request->url());
}

// Applies a text handed in directly. Size and bundle id are not checked on this path, and fields
// of the wrong type only cause warnings. While another configuration holds the guard it returns
// false without starting the failure step.
bool AppConfig::InitData(const std::string& text) {
  if (initializing_app_config_data) return false;
  if (ApplyText(text)) return true;
  FailedToLoad();
  return false;
}

// Works in two phases: every check runs on the text and on a local record, and only then are the
// static records replaced. A refused text therefore leaves the published configuration as it was.
// On success the guard stays set; on each refusal after it was taken it is cleared, or no later
// source could be applied.
bool AppConfig::ApplyText(const std::string& text, const std::optional<std::string>& country, bool must_be_ours) {
  if (initializing_app_config_data) return false;
  initializing_app_config_data = true;
  // A cheap test ahead of the parser. The brace must be the very first character, so even leading
  // white space is refused.
  if (text.empty() || text.front() != '{') {
    Log().Log("AppConfig: the configuration text is no JSON object");
    initializing_app_config_data = false;
    return false;
  }
  // The limit is 2 * 1024 * 1024 = 2097152 bytes; a text of exactly that length passes and one
  // byte more is refused.
  if (must_be_ours && text.size() > CONFIG_MAX_BYTES) {
    Log().Log("AppConfig: the configuration is longer than " + std::to_string(CONFIG_MAX_BYTES) + " bytes");
    initializing_app_config_data = false;
    return false;
  }
  AppConfigData data;
  std::vector<std::string> problems;
  try {
    data = AppConfigData::Parse(text, &problems);
  } catch (const std::exception& e) {
    Log().Log(std::string("AppConfig: Failed to initialize AppConfig with error: ") + e.what());
    initializing_app_config_data = false;
    return false;
  }
  for (const std::string& problem : problems) Log().Warning("AppConfig: " + problem);
  // Downloads and cached texts are held to stricter rules than embedded ones: a single field of
  // the wrong type refuses the whole document. The foreign bundle id is cut to 100 characters to
  // keep the log line short.
  if (must_be_ours) {
    const std::string ours = SystemUtils::GetBundleID();
    std::string refusal;
    if (!problems.empty())
      refusal = std::to_string(problems.size()) + " field(s) of the wrong type";
    else if (data.info.bundle_id != ours)
      refusal = "it is not this game's (bundle id \"" + data.info.bundle_id.substr(0, 100) + "\")";
    if (!refusal.empty()) {
      Log().Log("AppConfig: the configuration is refused: " + refusal);
      initializing_app_config_data = false;
      return false;
    }
  }

  // The records must be in place before the calls below, because ABTesting reads settings and
  // info->country from these statics.
  info = std::move(data.info);
  ads = std::move(data.ads);
  settings = std::move(data.settings);
  ad_networks = std::move(data.ad_networks);
  production_app_id = info->production_app_id;
  if (country) info->country = *country;
  Utils::TimeUtils::SetConfiguredUnscaledDeltaTimeCap(settings->unscaled_delta_time_cap);

  // An exception in these steps is logged and the configuration still counts as applied. The test
  // is assigned before OnConfigInitialized, so its listeners find the assignment already made.
  try {
    ABTesting::AssignTest();
    PrivacySettings::Init();
  } catch (const std::exception& e) {
    Log().Error(std::string("AppConfig::InitData(string) - ") + e.what());
  }
  OnConfigInitialized.Invoke();

  Log().Log("Config loaded: " + info->bundle_id);
  Log().Log(std::string("App config rewarded_ads_enabled: ") + BoolText(settings->rewarded_ads_enabled));
  Log().Log(std::string("App config interstitial_ads_enabled: ") + BoolText(settings->interstitial_ads_enabled));
  // The state is not changed here; the caller learns of the success only from this result.
  return true;
}

void AppConfig::WriteConfigToFile(const std::string& text) {
  if (text.empty() || text.front() != '{') return;
  // The report may run after the engine was replaced. The saved pointer is compared with the
  // current engine first and followed only when both are the same, so a message never goes through
  // an engine that is gone.
  engine::Engine* owner = &engine::Engine::Current();
  auto report = [owner](const std::string& message) {
    if (engine::Engine::HasCurrent() && &engine::Engine::Current() == owner) {
      owner->log().Error("AppConfig: cannot write the configuration cache: " + message);
    }
  };
  // The XML extract first: a cache text is only ever found together with its extract.
  AppConfigCache::WriteAsync(PersistentFile(CONFIG_FILE_NAME_XML), GenerateAppConfigXML(text), report);
  AppConfigCache::WriteAsync(PersistentFile(CONFIG_FILE_NAME_JSON), text, report);
}

std::string AppConfig::GenerateAppConfigXML(const std::string& json) {
  try {
    const AppConfigData data = AppConfigData::Parse(json);
    std::string id;
    // The id becomes element text, where these three characters would break the markup; quotes may
    // stay because it is not an attribute. Working through the source one character at a time
    // keeps the inserted "&" signs from being escaped again.
    for (const char c : data.info.production_app_id) {
      switch (c) {
        case '<': id += "&lt;"; break;
        case '>': id += "&gt;"; break;
        case '&': id += "&amp;"; break;
        default: id += c;
      }
    }
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?><data><settings><production_app_id>" + id +
           "</production_app_id></settings></data>";
  } catch (const std::exception& e) {
    Log().Log(std::string("AppConfig: Failed to generate AppConfig with error: ") + e.what());
    return {};
  }
}

void AppConfig::FailedToLoad() {
  if (app_config_fail_counter >= MAX_APP_CONFIG_LOAD_FAILS) {
    initializing_app_config_data = false;
    SetState(STATE_FAILED);
    retry_timeout = RETRY_TIMEOUT;
    url_index = 0;
    return;
  }
  ++app_config_fail_counter;
  Log().Log("Config failed to load");
  // With two mirrors, a failure at index 0 moves to 1 and loads again; a failure at 1 moves to 2,
  // past the list, and falls through to the stored copies.
  ++url_index;
  if (url_index < static_cast<int>(config_urls.size())) {
    LoadConfig();
    return;
  }
  // Mirrors exhausted: the cache, then the embedded copy, each tried once.
  if (const auto cached = AppConfigCache::Read(PersistentFile(CONFIG_FILE_NAME_JSON), CONFIG_MAX_BYTES + 1)) {
    // The cached text passes the same checks as a download, so a file of another game or a damaged
    // one is skipped and the embedded copy is tried.
    if (ApplyText(*cached, std::nullopt, true)) {
      Log().Log("Config loaded from: cached");
      LogConfigInitData("cached");
      return;
    }
    Log().Log("AppConfig: the cached configuration cannot be applied");
  }
  auto& resources = engine::Engine::Current().resources();
  if (resources.Exists<engine::TextAsset>(CONFIG_FILE_NAME_ANDROID)) {
    const auto embedded = resources.Load<engine::TextAsset>(CONFIG_FILE_NAME_ANDROID);
    // The embedded copy carries no country of the player: "XX", set before the A/B assignment
    // so that only tests open to all countries can be chosen from it.
    if (embedded && ApplyText(embedded->text, std::string("XX"))) {
      Log().Log("Config loaded from: embedded");
      LogConfigInitData("embedded");
      using_embeded_config = true;
      return;
    }
  }
  // No source is left. Clearing the guard lets a later text in, and OnFrame starts over from the
  // first mirror after RETRY_TIMEOUT.
  initializing_app_config_data = false;
  SetState(STATE_FAILED);
  url_index = 0;
  retry_timeout = RETRY_TIMEOUT;
}

void AppConfig::LogConfigInitData(const std::string& source) {
  const double now = engine::Engine::Current().clock().SecondsSinceStart();
  // Seconds become whole milliseconds: a start at 2.0 and an apply at 3.5 report 1500.
  OvikPulseListener::TrackConfigLoaded(source, static_cast<int>((now - load_config_start_time) * 1000.0));
}

void AppConfig::WaitForPendingWrites() { AppConfigCache::WaitIdle(); }

void AppConfig::ResetForTests() {
  // Waits first, so that a cache write queued before the reset cannot land after it.
  WaitForPendingWrites();
  if (config_loader) config_loader->Abort();
  config_loader.reset();
  info.reset();
  ads.reset();
  settings.reset();
  ad_networks.reset();
  // Set directly, so the reset raises no event.
  state_ = STATE_LOADING;
  OnStateChanged.Clear();
  OnConfigInitialized.Clear();
  platform_name = PLATFORM_NAME_ANDROID;
  account = ACCOUNT_KESTROVA;
  bundle_id_postfix = BUNDLE_ID_POSTFIX_FREE;
  production_app_id = "1468";
  app_id = "698";
  config_urls.clear();
  url_index = 0;
  load_time = 0;
  retry_timeout = 0;
  app_config_fail_counter = 0;
  load_config_start_time = 0;
  initializing_app_config_data = false;
  using_embeded_config = false;
}

ENGINE_ON_STARTUP_RESET(&AppConfig::ResetForTests);

}  // namespace Kestrova
