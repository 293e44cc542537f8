#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/config/app_config_ad_network.h"
#include "core/config/app_config_info.h"
#include "core/config/app_config_location.h"
#include "core/config/app_config_settings.h"
#include "core/utils/event.h"

namespace engine {
class HttpRequest;
}

namespace Kestrova {

// The remote configuration: downloaded at start from two mirrors in turn, cached after a good
// answer, with the cache and then the copy shipped in the game's resources as fall-backs, and a
// new attempt every 30 s while nothing could be applied. Applying a configuration publishes its
// records, assigns the A/B test, initialises the privacy settings and raises OnConfigInitialized;
// the ad-quality connector then declares it STATE_LOADED. Static; main thread.
class AppConfig {
 public:
  static constexpr int STATE_LOADING = 0;
  static constexpr int STATE_LOADED = 1;
  static constexpr int STATE_FAILED = 2;
  static constexpr int STATE_DISABLED = 3;

  static constexpr const char* PLATFORM_NAME_ANDROID = "android";
  static constexpr const char* PLATFORM_NAME_IOS = "ios";
  static constexpr const char* PLATFORM_NAME_AMAZON = "amazon";
  static constexpr const char* PLATFORM_NAME_UDP = "udp";
  static constexpr const char* PLATFORM_NAME_HUAWEI = "huawei";
  static constexpr const char* PLATFORM_NAME_TPAY = "tpay";
  static constexpr const char* PLATFORM_NAME_UDP_SANDBOX = "UdpSandbox";
  static constexpr const char* PLATFORM_NAME_UDP_ONE_STORE = "OneStore";
  static constexpr const char* PLATFORM_NAME_UDP_APPTUTTI = "Apptutti";
  static constexpr const char* PLATFORM_NAME_UDP_VIVEPORT = "Htc";
  static constexpr const char* PLATFORM_NAME_UDP_MI_GETAPPS = "XiaomiStore";
  static constexpr const char* PLATFORM_NAME_UDP_HUAWEI_APP_GALLERY = "Huawei";
  static constexpr const char* PLATFORM_NAME_UDP_SAMSUNG_GALAXY_STORE = "SamsungGalaxyStore";
  static constexpr const char* PLATFORM_NAME_UDP_QOOAPP_GAME_STORE = "QooApp";
  static constexpr const char* PLATFORM_NAME_UDP_TPAY_MOBILE_STORE = "Tpay";
  static constexpr const char* PLATFORM_NAME_UDP_UPTODOWN = "Uptodown";
  static constexpr const char* PLATFORM_NAME_UDP_JIOGAMES = "JioGamesStore";

  static constexpr int ACCOUNT_KESTROVA = 0;
  static constexpr int ACCOUNT_PEBBLECREST = 1;
  static constexpr int ACCOUNT_TAMBERLO = 2;
  static constexpr int ACCOUNT_BRAMBLY = 3;
  static constexpr const char* BUNDLE_ID_KESTROVA = "com.kestrova.app";
  static constexpr const char* BUNDLE_ID_PEBBLECREST = "com.pebblecrest";
  static constexpr const char* BUNDLE_ID_TAMBERLO = "com.tamberlo";
  static constexpr const char* BUNDLE_ID_BRAMBLY = "games.brambly";
  static constexpr const char* BUNDLE_ID_POSTFIX_FREE = ".free";
  static constexpr const char* BUNDLE_ID_POSTFIX_FULL = ".full";

  static constexpr int version = 1;
  static constexpr const char* PACKAGE_VERSION = "2021-02-25";

  static constexpr double CONFIG_LOAD_TIMEOUT = 30.0;
  static constexpr double RETRY_TIMEOUT = 30.0;
  static constexpr int MAX_APP_CONFIG_LOAD_FAILS = 10;
  // A downloaded or cached configuration longer than this is refused (the download fails at it).
  static constexpr std::size_t CONFIG_MAX_BYTES = 2 * 1024 * 1024;

  static constexpr const char* CONFIG_FILE_NAME = "app_config";
  static constexpr const char* CONFIG_FILE_NAME_JSON = "app_config.json";
  static constexpr const char* CONFIG_FILE_NAME_XML = "app_config.xml";
  static constexpr const char* CONFIG_FILE_NAME_ANDROID = "app_config.android";
  static constexpr const char* CONFIG_FILE_NAME_AMAZON = "app_config.amazon";
  static constexpr const char* CONFIG_FILE_NAME_IOS = "app_config.ios";
  static constexpr const char* CONFIG_FILE_NAME_HUAWEI = "app_config.huawei";
  static constexpr const char* CONFIG_FILE_NAME_TPAY = "app_config.tpay";

  // Game settings holding the mirrors' base addresses (ending in "/").
  static constexpr const char* CONFIG_URL_1_SETTING = "config_url_1";
  static constexpr const char* CONFIG_URL_2_SETTING = "config_url_2";

  // The published configuration: none until one has been applied.
  static std::optional<AppConfigInfo> info;
  static std::optional<std::vector<AppConfigLocation>> ads;
  static std::optional<AppConfigSettings> settings;
  static std::optional<std::vector<AppConfigAdNetwork>> ad_networks;

  static int state() { return state_; }
  // Raises OnStateChanged only when the value changes.
  static void SetState(int value);
  static Utils::Event<int> OnStateChanged;
  // Raised each time a configuration text has been applied.
  static Utils::Event<> OnConfigInitialized;

  static std::string platform_name;
  static int account;
  static std::string bundle_id_postfix;
  static std::string production_app_id;
  static std::string app_id;

  static std::vector<std::string> config_urls;
  static int url_index;
  static std::shared_ptr<engine::HttpRequest> config_loader;
  static double load_time;
  static double retry_timeout;
  static int app_config_fail_counter;
  static double load_config_start_time;
  // Set while a configuration is being applied and after one was applied, until the ad-quality
  // connector declares it loaded; cleared by every failure.
  static bool initializing_app_config_data;
  static bool using_embeded_config;

  // Builds the identity and the two request addresses and starts the first download.
  static void Init();
  // The frame step.
  static void OnFrame();
  // Starts a download from the address at `url_index`.
  static void LoadConfig();
  // Parses and applies a configuration text; true when applied. A text that cannot be applied
  // counts as a failed download (the next source is tried).
  static bool InitData(const std::string& text);
  // Writes the cache files (the text and its XML extract), readable by the owner only, replacing
  // the old ones whole. Only texts that InitData accepted reach it.
  static void WriteConfigToFile(const std::string& text);
  // The one-line XML extract of a document ("" when it does not parse).
  static std::string GenerateAppConfigXML(const std::string& json);
  // The failure step: the next mirror, else the cache, else the embedded copy, else STATE_FAILED.
  static void FailedToLoad();
  static void LogConfigInitData(const std::string& source);

  // Blocks until the cache writes queued so far have ended (tests, shutdown).
  static void WaitForPendingWrites();
  static void ResetForTests();

 private:
  // Parses and applies without any failure step; false (guard cleared) when it cannot.
  // `country` replaces the document's before anything reads it. With `must_be_ours` (a download or
  // the cache) the document is refused unless it names this game's bundle id, no field present has
  // the wrong type and it is at most CONFIG_MAX_BYTES long.
  static bool ApplyText(const std::string& text, const std::optional<std::string>& country = std::nullopt,
                        bool must_be_ours = false);
  static void HandleFinishedRequest();

  static int state_;
};

}  // namespace Kestrova
