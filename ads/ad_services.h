#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/ad_data.h"
#include "ads/ad_location.h"
#include "ads/ad_location_keyword.h"
#include "ads/ad_offset.h"
#include "ads/ad_preferences.h"
#include "ads/ad_service.h"
#include "ads/ad_show_parameters.h"
#include "ads/i_ad_service_init_blocker.h"
#include "core/config/app_config_ad_impression_rate.h"
#include "core/utils/event.h"
#include "engine/component.h"
#include "engine/handle.h"

namespace Kestrova::Ads {

// The ad orchestrator. Waits for the loaded configuration (and, when the game asked for it, for the
// collected privacy settings), asks its init blockers, starts every enabled network of the
// configuration on the registered connector with the same service id, builds the ad locations and
// their shared units, preloads the units with time-outs and back-off, and on request shows one unit
// at a location keyword and calls the caller back once the ad has ended. Static; main thread.
class AdServices {
 public:
  static constexpr int STATE_DISABLED = 0;
  static constexpr int STATE_LOADING_CONFIG = 1;
  static constexpr int STATE_WAITING_FOR_PRIVACY_SETTINGS = 2;
  static constexpr int STATE_ENABLED = 3;
  static constexpr int STATE_SHOWING_AD = 4;
  // Seconds of frames that state 4 may last before the request is given up.
  static constexpr float SHOWING_STATE_TIMEOUT = 60;

  using OnAdFinished = std::function<void(bool _success)>;
  using InGameAdUnit = engine::Handle<engine::Component>;

  // Raised when an in-game ad unit joins or leaves (only on a change).
  static Utils::Event<const InGameAdUnit&> OnAddInGameAdUnit;
  static Utils::Event<const InGameAdUnit&> OnRemoveInGameAdUnit;

  static int state() { return state_; }
  // Logs the change ("AdServices state: STATE_LOADING_CONFIG (1) -> STATE_ENABLED (3)") and raises
  // OnStateChange, only when the value changes. 0 switches ads off, 1 has the configuration read again.
  static void SetState(int value);
  static Utils::Event<int> OnStateChange;

  // Every ad unit, one per (network id, key, type); the preload loop walks it.
  static std::vector<std::shared_ptr<AdData>> unique_ads;
  // Connectors registered when the application loads (the name is the established one).
  static std::vector<std::shared_ptr<AdService>> unintialized_ad_services;
  // Connectors in use: those started from the configuration, then the no-fill connector.
  static std::vector<std::shared_ptr<AdService>> ad_services;
  // One entry per enabled ad of each configured location, then the no-fill placeholders.
  static std::vector<std::shared_ptr<AdLocation>> ad_locations;
  static std::vector<InGameAdUnit> in_game_ad_units;
  // Network preference lists per ad type; selection consumes them.
  static std::map<std::string, std::vector<int>> ad_priorities;
  static std::optional<AdPreferences> ad_load_preferences;
  // The connector of the ad being shown (set whenever the state is 4).
  static std::shared_ptr<AdService> active_service;
  static double forced_ads_timeout;
  static double forced_location_branch_end_timeout;
  static int next_ad_delay;
  static int forced_location_delay;
  // Whether the last full-screen ad counted as completed; callers read it and set it back to false.
  static bool ad_completed;
  // Ads shown since start-up, counted by AdService::UpdateSessionAdStats; `total_shown` counts the
  // full-screen kinds ("video", "interstitial_video", "interstitial").
  static int interstitials_shown;
  static int interstitial_videos_shown;
  static int rewarded_videos_shown;
  static int playables_shown;
  static int in_game_ads_shown;
  static int total_shown;
  static float adShowingStateTimer;
  static AdOffset panel_offset;
  static std::vector<std::shared_ptr<IAdServiceInitBlocker>> initBlockers;
  static bool ad_services_initialized;

  // Start-up reset; the state becomes STATE_LOADING_CONFIG unless it is waiting for privacy settings.
  static void Init();
  // Appends a connector to the registered ones (called by the connector packages at load time).
  static void RegisterAdService(std::shared_ptr<AdService> service);
  static void AddInitBlocker(std::shared_ptr<IAdServiceInitBlocker> _blocker);
  // The set-up from the configuration; called by Update. Inside the editor no connector is set up;
  // a network entry without a settings record counts as enabled. Reading it again appends the
  // locations again; units and connectors already in use are reused, never doubled.
  static void ReadAppConfig();
  // The impression rates of a network for a country: the record whose ";"-separated country codes
  // name it (any letter case), else the "all" record, else none.
  static std::optional<AppConfigAdImpressionRate> GetAdImpressionRate(const std::string& _country, int _ad_service_id);
  // The per-frame step.
  static void Update();
  // Forwards the pause flag to every connector in use, in order; a connector that fails is logged.
  static void OnApllicationPause(bool _paused);

  static void UnlockPrivacyInit();
  static void WaitForPrivacySettings(bool _lock_privacy_init);
  static void SetAgeOverKidsProtectionLimit(bool value);
  static void SetDataCollectionConsent(bool value);
  static void SetUserAge(int value);
  static void PrivacySettingsCollected();
  static bool age_over_kids_protection_limit();
  static bool consent_to_collect_data();
  static int user_age();

  static void AddInGameAdUnit(const InGameAdUnit& _ad_unit);
  static void RemoveInGameAdUnit(const InGameAdUnit& _ad_unit);
  static const std::vector<InGameAdUnit>& GetInGameAdUnits() { return in_game_ad_units; }
  static void SetAdLoadPreferences(AdPreferences _preferences) { ad_load_preferences = _preferences; }
  static void SetPanelAdOffset(AdOffset offset) { panel_offset = offset; }
  static AdOffset GetPanelAdOffset() { return panel_offset; }
  // Readiness lines of the location's units: "<location>: <title> <type> (<b>mark</b>)\n".
  static std::string GetAdsLogForLocation(const std::string& location);
  // "between_scenes" then "movie_theater".
  static std::string GetAdsLog();

  // ---- Request side: asking for and showing ads ----

  // True only in STATE_ENABLED, with the location not held back (forced-ad delays, the full edition)
  // and an ad of it ready whose type is switched on (with `_skipNoFill`, the fill-less placeholder
  // does not count). No side effects.
  static bool CanShowAd(const AdLocationKeyword& _location, bool _skipNoFill);
  // False at once when nothing can be shown: the callback is dropped and never called, and the caller
  // goes on by itself. True when an ad started: for a full-screen ad the state is STATE_SHOWING_AD
  // until the ad closes; then, in a later per-frame step, `ad_completed` is set, the callback is
  // called once with it and the state returns to STATE_ENABLED. An in-game unit in `_parameters`
  // takes the ad on its own surface (no state change, no callback).
  static bool ShowAd(const AdLocationKeyword& _location, OnAdFinished _onAdFinishedCallback = {},
                     const AdShowParameters* _parameters = nullptr);
  static void HidePanelAd(bool show_animation);
  // Switches to test ads (the console's shortened-timers action): a test connector serving the first
  // unit of each ad type of the configured locations. Without the scene's TestAdsController it logs
  // that and changes nothing.
  static void SetupTestAds();
  static void HideBannerAd();
  // True while the configuration is not applied yet or switches rewarded ads on, and ads are not off.
  static bool RewardedAdsEnabled();

  // Everything back to the values at load, the registered connectors included.
  static void ResetForTests();

 private:
  static bool CanShowForcedAd(const std::string& _location);
  // The ready candidates of a keyword in the order they are tried.
  static std::vector<std::shared_ptr<AdLocation>> SelectLocations(const std::string& _location_keyword);
  static void ResetForcedAdTimeout();
  static void ResetForcedLocationBranchEndTimeout();
  static void InvokeAdFinishedCallback();
  static void HandleAudio();
  static void Preload(double dt);
  static void StepShowingWatchdog(double dt);
  static void EndShownAd();
  // One location per enabled ad of each configured location, each with its unit: a unit already in
  // unique_ads with the same network, key and type, else a new one.
  static void AddConfiguredLocations();
  // One placeholder unit per configured location whose first ad is a video or an interstitial.
  static void AddNoFillAds();
  // Whether a location's unit is loaded (or cached) on an enabled connector.
  static bool IsReady(const AdLocation& location);
  // Whether the configuration switched the unit's type off.
  static bool IsTypeSwitchedOff(const std::string& type);

  static int state_;
  static OnAdFinished m_onAdFinishedCallback;
};

}  // namespace Kestrova::Ads
