/*
 * Keeps the club configuration current and spreads it over the game's static state. On creation
 * the component applies the cached document, or the shipped one when there is no cache, and then
 * starts a download whose result is applied the same way. InitData picks between a given document
 * and the shipped one by version, and Apply copies the winner into the static fields, sign-in
 * settings, texts and ad switches before raising onLoad. A failed download goes back to the cache.
 * The static loading flag keeps two downloads from overlapping.
 */
#include "club/config/subscription_data_config.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "ads/ad_services.h"
#include "ads/ovik_pulse_listener.h"
#include "club/account/authentication.h"
#include "club/account/authentication_config.h"
#include "club/account/authentication_data.h"
#include "club/catalogue/subscription_game_data_manager.h"
#include "club/config/subscription_localization_manager.h"
#include "core/app_config.h"
#include "core/config/config_reader.h"
#include "core/file_wrapper.h"
#include "core/saved_data.h"
#include "core/sdk_debug.h"
#include "core/system_utils.h"
#include "core/tools/ovik_tools.h"
#include "devtools/console/debug_console.h"
#include "engine/application.h"
#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/engine_startup.h"
#include "engine/http_client.h"
#include "engine/http_request.h"
#include "engine/http_request_options.h"
#include "engine/log.h"
#include "engine/outside_json.h"
#include "engine/percent_encoding.h"
#include "engine/resources.h"
#include "engine/text_asset.h"
#include "engine/time.h"
#include "engine/uri.h"

namespace Kestrova::Subscription::Config {

ENGINE_REGISTER_COMPONENT(SubscriptionDataConfig);

using Utils::Debug::SDKDebug;

engine::Handle<SubscriptionDataConfig> SubscriptionDataConfig::instance;
Utils::Event<> SubscriptionDataConfig::onLoad{"SubscriptionDataConfig.onLoad"};
std::vector<GameData> SubscriptionDataConfig::gamesData;
std::vector<SubscriptionSettings> SubscriptionDataConfig::settings;
std::optional<SubscriptionEventsConfig> SubscriptionDataConfig::eventsConfig;
bool SubscriptionDataConfig::isLoaded = false;
bool SubscriptionDataConfig::isLoadedFromServer = false;
bool SubscriptionDataConfig::isCurrentlyLoading = false;
bool SubscriptionDataConfig::subscriptionEnabledOnPlatform = false;
bool SubscriptionDataConfig::showPromoPanel = true;
bool SubscriptionDataConfig::rewarded_ads_enabled_ = false;

namespace {

engine::Logger& Log() { return engine::GetLog(); }

std::filesystem::path CachePath() {
  return std::filesystem::path(engine::Engine::Current().application().persistentDataPath) /
         SubscriptionDataConfig::CONFIG_FILE_NAME;
}

bool IsThisApp(const GameData& entry) { return entry.bundle == SystemUtils::GetBundleID(); }

// https, or http to this machine (a developer's or a test's server).
bool IsAllowedEndpoint(const std::string& url) {
  // The parsed scheme and host are compared, not a text prefix, so a plain http host that merely
  // begins with "localhost" is refused.
  const auto uri = engine::Uri::TryParse(url);
  if (!uri) return false;
  if (uri->Scheme() == "https") return !uri->Host().empty();
  return uri->Scheme() == "http" &&
         (uri->Host() == "127.0.0.1" || uri->Host() == "localhost" || uri->Host() == "[::1]");
}

}  // namespace

const SubscriptionSettings* SubscriptionDataConfig::Settings() {
  // The pointer leads into the static vector, so it must not be kept across an Apply, which
  // replaces the contents. It is null when the document has no settings.
  return settings.empty() ? nullptr : &settings.front();
}

void SubscriptionDataConfig::OnCreate() {
  // A second component removes its own object before touching any shared state. OnRemoved makes
  // the same comparison, so the duplicate's removal does not clear the live instance or its
  // loading flag.
  if (instance && instance.get() != this) {
    engine::Remove(&object());
    return;
  }
  object().SetParent(nullptr);
  engine::KeepAcrossLoads(&object());
  instance = HandleAs<SubscriptionDataConfig>();
  if (subscriptionTab) Utils::Debug::Console::DebugConsole::AddTab("Subscription", *subscriptionTab);
  // Has to be read, and `instance` set, before the first document is loaded: Apply looks at both
  // to decide whether the local switches replace the document's.
  useLocalSettings = SavedData::GetInt(KEY_OVERRIDE, 0) == 1;
  Account::AuthenticationConfig::LoadDefaults();
  // Applies a document at once, so the game has a configuration without waiting for the network.
  // The defaults are loaded before it because Apply overwrites sign-in fields with the values the
  // document gives.
  LoadJsonFromCache();
  StartRoutine(LoadConfigRoutine());
  SDKDebug::InitDebugService(SDKDebug::ServiceName::Subscription);
  StartRoutine(InitializeAuthenticationData());
}

void SubscriptionDataConfig::OnRemoved() {
  if (instance.get() != this) return;
  instance.reset();
  // The download routine ends with its component.
  isCurrentlyLoading = false;
}

void SubscriptionDataConfig::ReloadServerConfig() {
  SubscriptionDataConfig* live = instance.get();
  if (!live) {
    Log().Warning("SubscriptionDataConfig.ReloadServerConfig: no live component; nothing is downloaded");
    return;
  }
  // If a download is already under way, the new routine returns at its first check, so the request
  // is dropped and not queued.
  live->StartRoutine(live->LoadConfigRoutine());
}

std::string SubscriptionDataConfig::BuildAddress() {
  // Needs AppConfig::settings to be set; LoadConfigRoutine waits for that before it calls this.
  const auto& app_settings = *AppConfig::settings;
  const std::string& base = SDKDebug::IsServiceInTestMode(SDKDebug::ServiceName::Subscription)
                                ? app_settings.subscription_test_data_url
                                : app_settings.subscription_data_url;
  // Without app info the country is sent as an empty value, and the parameter itself stays in the
  // address.
  const std::string country = AppConfig::info ? AppConfig::info->country : std::string();
  // The country is a query value like any other: reserved characters are escaped too.
  return base + "?country=" + engine::PercentEncoding::EscapeDataString(country) +
         "&bundle_id=" + engine::PercentEncoding::EscapeUriText(SystemUtils::GetBundleID()) +
         "&app_version=" + engine::PercentEncoding::EscapeUriText(engine::Engine::Current().application().version) +
         "&platform=" + engine::PercentEncoding::EscapeUriText(AppConfig::platform_name) +
         "&device_language=" + engine::PercentEncoding::EscapeUriText(SystemUtils::GetSystemLanguageISOCode());
}

engine::Routine SubscriptionDataConfig::LoadConfigRoutine() {
  if (isCurrentlyLoading) co_return;
  // Set before the first wait, so a reload asked for while this routine still waits for the app
  // configuration also returns at once. Both ways out below have to clear it, or no later reload
  // could start.
  isCurrentlyLoading = true;
  while (AppConfig::state() != AppConfig::STATE_LOADED || !AppConfig::settings ||
         AppConfig::settings->subscription_data_url.empty())
    co_await engine::WaitFrame{};
  const std::string address = BuildAddress();
  Log().Log("Subscription urlLink: " + address);
  auto options = engine::HttpRequestOptions::Get(address);
  // The same limit that Parse applies to the text, so an oversized body need not be received in
  // full first.
  options.max_body_bytes = CONFIG_MAX_BYTES;
  const std::shared_ptr<engine::HttpRequest> request = engine::Engine::Current().http().Send(std::move(options));
  while (!request->isDone()) co_await engine::WaitFrame{};
  const long code = request->responseCode();
  std::string error;
  // Stays empty both for a failed request and for a body that does not parse, so the two share one
  // fallback below.
  std::optional<SubscriptionData> given;
  if (request->result() == engine::HttpResult::Success && code >= 200 && code <= 299) {
    given = Parse(request->text(), &error);
    if (!given) Log().Log("SubscriptionDataConfig: the downloaded document does not parse (" + error + ")");
  } else {
    Log().Log("SubscriptionDataConfig: the request failed (" +
              (code != 0 ? "status " + std::to_string(code) : request->error()) + ")");
  }
  if (!given) {
    OnDownloadFailed();
    isCurrentlyLoading = false;
    co_return;
  }
  Log().Log("Subscription games data loaded successfully");
  // Says that a usable document was downloaded, not that it is in force: InitData may still prefer
  // the shipped one.
  isLoadedFromServer = true;
  const std::string body = request->text();
  // A document that loses to the shipped one is not cached, so an existing cache file is left as
  // it was. With 2.0.20 downloaded and 2.0.21 shipped, nothing is written and InitData applies the
  // shipped one.
  if (WinsOver(*given, EmbeddedData())) WriteConfigToFile(body);
  // Comes before the next two calls because it sets what they depend on: the tracker link in the
  // settings, and the sign-in ids and addresses.
  InitData(body);
  TrackInstall();
  Account::Authentication::SignInSilently();
  // The time is passed in whole milliseconds: 12.5 seconds become 12500.
  OvikPulseListener::TrackOvikclubConfigLoaded(address, static_cast<int>(engine::GetTime().realtimeExact * 1000.0));
  isCurrentlyLoading = false;
}

void SubscriptionDataConfig::OnDownloadFailed() {
  Log().Log("Subscription games data failed to load, loading from cache");
  isLoadedFromServer = false;
  LoadJsonFromCache();
}

engine::Routine SubscriptionDataConfig::InitializeAuthenticationData() {
  // Init is held back until the tools object exists; the wait runs in real time and has no limit.
  while (!Tools::OvikTools::instance)
    co_await engine::WaitSecondsRealtime{static_cast<float>(AUTHENTICATION_WAIT_SECONDS)};
  Account::AuthenticationData::Init();
}

void SubscriptionDataConfig::WriteConfigToFile(const std::string& text) {
  // Looks at the first character alone, so a document that begins with white space is applied but
  // not cached.
  if (text.empty() || text.front() != '{') return;
  // The write runs on its own; the caller goes on with the text in memory and does not read the
  // file back.
  FileWrapper::WriteFileAsync(CachePath().string(), text, nullptr);
}

void SubscriptionDataConfig::LoadJsonFromCache() {
  const std::filesystem::path path = CachePath();
  // With an error code passed in, a file system error does not throw; it counts as a missing file
  // and leads to the shipped document.
  std::error_code ignored;
  if (!std::filesystem::is_regular_file(path, ignored)) {
    Log().Log("games_data.json file not found, loading from resources...");
    InitData(GetEmbeddedConfig());
    return;
  }
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  // A damaged cache file needs no check here: when its text does not parse, InitData applies the
  // shipped document.
  InitData(text.str());
}

void SubscriptionDataConfig::LoadJsonFromResources() { InitData(GetEmbeddedConfig()); }

std::string SubscriptionDataConfig::GetEmbeddedConfig() {
  auto& resources = engine::Engine::Current().resources();
  std::shared_ptr<engine::TextAsset> asset;
  if (resources.Exists<engine::TextAsset>(EMBEDDED_CONFIG_NAME))
    asset = resources.Load<engine::TextAsset>(EMBEDDED_CONFIG_NAME);
  if (!asset) {
    Log().Error(std::string("SubscriptionDataConfig.GetEmbeddedConfig: the game has no resource \"") +
                EMBEDDED_CONFIG_NAME + "\"");
    // The empty text is no JSON document, so EmbeddedData logs a second error and falls back to an
    // empty configuration.
    return {};
  }
  return asset->text;
}

std::optional<SubscriptionData> SubscriptionDataConfig::Parse(const std::string& text, std::string* error) {
  return SubscriptionData::FromText(text, CONFIG_MAX_BYTES, error);
}

// The shipped document is the game's own: a fault in it is logged and an empty one stands in.
SubscriptionData SubscriptionDataConfig::EmbeddedData() {
  std::string error;
  auto data = Parse(GetEmbeddedConfig(), &error);
  if (data) return *data;
  Log().Error("SubscriptionDataConfig: the shipped configuration does not parse (" + error + ")");
  return {};
}

// A document without a version loses, and a tie goes to the given one, so a server can change
// content under the same version. Parts compare as numbers: 2.0.10 beats 2.0.9 because 10 > 9 in
// the third slot, while "2.0" loses to "2.0.0". Version() does not throw here, as both documents
// passed FromText or are empty.
bool SubscriptionDataConfig::WinsOver(const SubscriptionData& given, const SubscriptionData& embedded) {
  const auto given_version = given.Version();
  if (!given_version) return false;
  const auto embedded_version = embedded.Version();
  return !embedded_version || *given_version >= *embedded_version;
}

// Some document is applied on either path, so true does not tell whether it was the given or the
// shipped one. The shipped one is parsed anew on each call.
bool SubscriptionDataConfig::InitData(const std::string& text) {
  const SubscriptionData embedded = EmbeddedData();
  std::string error;
  const auto given = Parse(text, &error);
  if (!given) {
    Log().Log("Error while parsing subscription data: " + error);
    Apply(embedded);
    return true;
  }
  Log().Log("Subscription data versions:\n Current:" + given->version + "\n Embeded:" + embedded.version);
  Apply(WinsOver(*given, embedded) ? *given : embedded);
  return true;
}

void SubscriptionDataConfig::Apply(const SubscriptionData& data) {
  // A copy, so the local overrides below change the stored entries and leave `data` as it was.
  gamesData = data.games;
  isLoaded = true;
  settings = data.settings;
  try {
    const SubscriptionSettings* current = Settings();
    // Thrown to share the handler below with a tracking text that cannot be read. In both cases
    // eventsConfig keeps its earlier value and the rest of the document is still applied.
    if (!current) throw std::runtime_error("the configuration has no settings");
    eventsConfig = SubscriptionEventsConfig::FromText(current->firebase_tracking_config);
  } catch (const std::exception& e) {
    Log().Log(std::string("Error while getting events config: ") + e.what());
  }
  if (!data.translations.empty()) {
    try {
      // A failure in the texts is caught here so that the catalogue, addresses and switches below
      // still take effect.
      SubscriptionLocalizationManager::Instance().SetUIBindings(data.translations.front());
    } catch (const std::exception& e) {
      Log().Error(std::string("SubscriptionDataConfig: the club's texts are not applied: ") + e.what());
    }
  }
  // An empty list leaves the catalogue from an earlier document in place; the same holds for the
  // translations above and the addresses below.
  if (!data.app_list.empty()) Catalogue::SubscriptionGameDataManager::Init(data.app_list);
  if (!data.firebase_endpoints.empty()) UpdateFirebaseEndPoints(data.firebase_endpoints.front());
  for (GameData& entry : gamesData) {
    if (!IsThisApp(entry)) continue;
    // Runs before the entry's switches are read, and writes into gamesData, so
    // OverrideAppConfigSettings sees the local values too.
    if (instance && instance->useLocalSettings) instance->OverrideLocalSettings(entry);
    Log().Log("Subscription IDs set: " + entry.bundle);
    // The result is true when the entry is both active and on for android: active with android off
    // gives false. If no entry matches this app, the value from an earlier document stays.
    subscriptionEnabledOnPlatform = false;
    Account::AuthenticationConfig::google_api_web_client_id = entry.google_api_web_client_id;
    Account::AuthenticationConfig::google_api_account = entry.google_api_account;
    Account::AuthenticationConfig::google_api_project_id = entry.google_api_project_id;
    if (entry.active) subscriptionEnabledOnPlatform = entry.android;
  }
  // While the club is off for the platform, the app's own ad settings are left untouched.
  if (subscriptionEnabledOnPlatform) OverrideAppConfigSettings();
  // Raised last, so listeners find the new state complete. It fires for each applied document,
  // usually once at start and again after the download, so listeners have to cope with repeats.
  onLoad.Invoke();
}

void SubscriptionDataConfig::UpdateFirebaseEndPoints(const FirebaseEndpoints& endpoints) {
  using Account::AuthenticationConfig;
  // Copies one address into its field. A missing or empty one keeps the current value silently, a
  // refused one keeps it with a warning that names the member but not the address.
  const auto take = [](const char* member, const std::optional<std::string>& given, std::string& field) {
    if (!given || given->empty()) return;
    if (!IsAllowedEndpoint(*given)) {
      Log().Warning(std::string("SubscriptionDataConfig.UpdateFirebaseEndPoints: ") + member +
                    " is no https address; the current one stays");
      return;
    }
    field = *given;
  };
  take("refresh_google_token", endpoints.refresh_google_token,
       AuthenticationConfig::google_api_refresh_access_token_url);
  take("sign_in_with_google", endpoints.sign_in_with_google, AuthenticationConfig::google_api_sign_in_url);
  take("delete_google_user", endpoints.delete_google_user, AuthenticationConfig::google_delete_account_url);
  take("sign_in_with_apple", endpoints.sign_in_with_apple, AuthenticationConfig::apple_sign_in_url);
  take("delete_apple_user", endpoints.delete_apple_user, AuthenticationConfig::apple_delete_account_url);
  take("sign_in_with_amazon", endpoints.sign_in_with_amazon, AuthenticationConfig::amazon_sign_in_url);
  take("delete_amazon_user", endpoints.delete_amazon_user, AuthenticationConfig::amazon_delete_account_url);
  take("silent_sign_in", endpoints.silent_sign_in, AuthenticationConfig::db_connector_silent_sign_in);
  take("add_feedback_email", endpoints.add_feedback_email, AuthenticationConfig::db_connector_add_feedback_email);
}

void SubscriptionDataConfig::OverrideLocalSettings(GameData& entry) {
  // A key that was never saved reads as 0, so with the override on it switches the feature off
  // instead of keeping the document's value.
  const auto stored = [](const char* key) { return SavedData::GetInt(key, 0) == 1; };
  entry.active = stored(KEY_LOCAL_ENABLED);
  entry.rew = stored(KEY_VIDEO_ADS);
  entry.interstitial = stored(KEY_INTERSTITIAL_ADS);
  entry.promo_panel = stored(KEY_PANEL_ADS);
  entry.android = stored(KEY_ENABLED_ON_ANDROID);
  entry.amazon = stored(KEY_ENABLED_ON_AMAZON);
  entry.ios = stored(KEY_ENABLED_ON_IOS);
  entry.hide_in_promo = stored(KEY_HIDE_IN_SUBSCRIPTION_PANEL);
  // This switch lives in the settings and not in the entry, so Apply must have stored the new
  // settings before calling here.
  if (!settings.empty()) settings.front().ui_tracking_enabled = stored(KEY_UI_TRACKING_ENABLED);
}

void SubscriptionDataConfig::OverrideAppConfigSettings() {
  for (const GameData& entry : gamesData) {
    if (!IsThisApp(entry)) continue;
    rewarded_ads_enabled_ = entry.rew;
    // The cached document can be applied before the app configuration has loaded, so the settings
    // may still be null here.
    if (AppConfig::settings) {
      AppConfig::settings->rewarded_ads_enabled = entry.rew;
      showPromoPanel = entry.promo_panel;
      AppConfig::settings->interstitial_ads_enabled = entry.interstitial;
    }
    // One switch left on is enough to keep the ad services' state as it is. With all three off
    // they are disabled, and nothing in this class enables them again.
    if (!entry.interstitial && !entry.rew && !entry.promo_panel)
      Ads::AdServices::SetState(Ads::AdServices::STATE_DISABLED);
  }
}

void SubscriptionDataConfig::TrackInstall() {
  const SubscriptionSettings* current = Settings();
  // A document without settings has no tracker link, so no install is reported.
  if (!current) return;
  if (Tools::OvikTools* tools = Tools::OvikTools::instance.get())
    tools->TrackSubscriptionInstall(current->install_tracker_link);
}

// Puts the static fields back to their initial values, so a new one has to be added both here and
// at its definition. Clearing onLoad also drops its listeners, who must subscribe again.
void SubscriptionDataConfig::ResetForTests() {
  instance.reset();
  onLoad.Clear();
  gamesData.clear();
  settings.clear();
  eventsConfig.reset();
  isLoaded = false;
  isLoadedFromServer = false;
  isCurrentlyLoading = false;
  subscriptionEnabledOnPlatform = false;
  showPromoPanel = true;
  rewarded_ads_enabled_ = false;
}

ENGINE_ON_STARTUP_RESET(&SubscriptionDataConfig::ResetForTests);

}  // namespace Kestrova::Subscription::Config
