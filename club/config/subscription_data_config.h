#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "club/config/firebase_endpoints.h"
#include "club/config/game_data.h"
#include "club/config/subscription_data.h"
#include "club/config/subscription_events_config.h"
#include "club/config/subscription_settings.h"
#include "core/utils/event.h"
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/object.h"
#include "engine/prefab.h"
#include "engine/routine.h"
#include "engine/type_builder.h"

namespace Kestrova::Subscription::Config {

// The owner of the club configuration: at creation it applies the cached copy (or the one shipped
// in the game's resources), then downloads the current one from the address the remote
// configuration names, once that is loaded. A download that parses is applied (and cached when it
// wins over the shipped copy by version); anything else applies the cache again. Applying pushes
// the texts, the catalogue, the back-end addresses and this game's switches into the club and the
// remote configuration, then raises onLoad. One live copy survives scene loads; main thread (the
// cache write runs on a worker).
class SubscriptionDataConfig : public engine::Component {
  ENGINE_CLASS(SubscriptionDataConfig, engine::Component)

 public:
  static constexpr const char* CONFIG_FILE_NAME = "games_data.json";
  static constexpr const char* EMBEDDED_CONFIG_NAME = "subscription_games_data";
  // A cached or downloaded document longer than this is refused.
  static constexpr std::size_t CONFIG_MAX_BYTES = 4 * 1024 * 1024;
  static constexpr double AUTHENTICATION_WAIT_SECONDS = 0.1;

  static constexpr const char* KEY_OVERRIDE = "subscription_override";
  static constexpr const char* KEY_LOCAL_ENABLED = "subscription_local_enabled";
  static constexpr const char* KEY_VIDEO_ADS = "subscription_video_ads";
  static constexpr const char* KEY_INTERSTITIAL_ADS = "subscription_interstitial_ads";
  static constexpr const char* KEY_PANEL_ADS = "subscription_panel_ads";
  static constexpr const char* KEY_ENABLED_ON_ANDROID = "subscription_enabled_on_android";
  static constexpr const char* KEY_ENABLED_ON_AMAZON = "subscription_enabled_on_amazon";
  static constexpr const char* KEY_ENABLED_ON_IOS = "subscription_enabled_on_ios";
  static constexpr const char* KEY_HIDE_IN_SUBSCRIPTION_PANEL = "subscription_hide_in_subscription_panel";
  static constexpr const char* KEY_UI_TRACKING_ENABLED = "subscription_ui_tracking_enabled";

  static engine::Handle<SubscriptionDataConfig> instance;
  // After every applied configuration.
  static Utils::Event<> onLoad;
  static std::vector<GameData> gamesData;
  static std::vector<SubscriptionSettings> settings;
  static std::optional<SubscriptionEventsConfig> eventsConfig;
  // Some configuration has been applied (never reset).
  static bool isLoaded;
  // The last download succeeded.
  static bool isLoadedFromServer;
  // A download is running.
  static bool isCurrentlyLoading;
  static bool subscriptionEnabledOnPlatform;
  static bool showPromoPanel;
  static bool rewarded_ads_enabled() { return rewarded_ads_enabled_; }

  // The stored debug switches replace this game's entry.
  bool useLocalSettings = false;
  // The club's console tab.
  std::shared_ptr<engine::Prefab> subscriptionTab;

  static void Describe(engine::ComponentBuilder<SubscriptionDataConfig>& d) {
    d.Field("subscriptionTab", &SubscriptionDataConfig::subscriptionTab);
  }

  // The first settings record of the last applied configuration, or none.
  static const SubscriptionSettings* Settings();

  // Downloads again; a call while a download runs does nothing.
  static void ReloadServerConfig();
  // Applies a document, or the shipped one when the given one does not parse or loses by version.
  static bool InitData(const std::string& text);
  static void LoadJsonFromCache();
  static void LoadJsonFromResources();
  // The text of the resource "subscription_games_data" ("" when the game has none).
  static std::string GetEmbeddedConfig();
  // Caches a downloaded document (atomically, on a worker).
  static void WriteConfigToFile(const std::string& text);
  // Takes the back-end addresses the document gives; an absent or empty one, and one that is not
  // https (http only to this machine), keeps the current address.
  static void UpdateFirebaseEndPoints(const FirebaseEndpoints& endpoints);
  // The stored debug switches in place of the entry's.
  void OverrideLocalSettings(GameData& entry);
  // This game's ad switches into the remote configuration; all three off switches the ads off.
  static void OverrideAppConfigSettings();
  static void TrackInstall();

  // The download address, with the country, bundle id, version, platform and language.
  static std::string BuildAddress();

  static void ResetForTests();

 protected:
  void OnCreate() override;
  void OnRemoved() override;

 private:
  engine::Routine LoadConfigRoutine();
  engine::Routine InitializeAuthenticationData();
  // The document of a text, with a version that parses; none (and `error`) otherwise.
  static std::optional<SubscriptionData> Parse(const std::string& text, std::string* error);
  static SubscriptionData EmbeddedData();
  // Whether a given document is used over the shipped one.
  static bool WinsOver(const SubscriptionData& given, const SubscriptionData& embedded);
  static void Apply(const SubscriptionData& data);
  static void OnDownloadFailed();

  static bool rewarded_ads_enabled_;
};

}  // namespace Kestrova::Subscription::Config
