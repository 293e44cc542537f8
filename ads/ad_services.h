#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ads/ad_location_keyword.h"
#include "ads/ad_service.h"
#include "ads/ad_services_test_hook.h"
#include "ads/ad_show_parameters.h"
#include "ads/i_ad_service_init_blocker.h"
#include "core/utils/event.h"

namespace Kestrova::Ads {

// The ad orchestrator. Start-up side: waits for the loaded configuration (and, when the game asked
// for it, for the collected privacy settings), asks its init blockers, hands every enabled network
// of the configuration to the registered connector with the same service id and starts it, then
// steps the connectors every frame and forwards pauses to them. Static; main thread.
class AdServices {
 public:
  static constexpr int STATE_DISABLED = 0;
  static constexpr int STATE_LOADING_CONFIG = 1;
  static constexpr int STATE_WAITING_FOR_PRIVACY_SETTINGS = 2;
  static constexpr int STATE_ENABLED = 3;
  static constexpr int STATE_SHOWING_AD = 4;

  using OnAdFinished = std::function<void(bool _success)>;

  static int state() { return state_; }
  // Logs the change ("AdServices state: STATE_LOADING_CONFIG (1) -> STATE_ENABLED (3)") and raises
  // OnStateChange, only when the value changes.
  static void SetState(int value);
  static Utils::Event<int> OnStateChange;

  // Connectors registered when the application loads (the name is the established one).
  static std::vector<std::shared_ptr<AdService>> unintialized_ad_services;
  // Connectors in use, in the order they were started.
  static std::vector<std::shared_ptr<AdService>> ad_services;
  static std::map<std::string, std::vector<int>> ad_priorities;
  static std::vector<std::shared_ptr<IAdServiceInitBlocker>> initBlockers;
  static double forced_ads_timeout;
  static double forced_location_branch_end_timeout;
  static int next_ad_delay;
  static int forced_location_delay;
  static bool ad_completed;
  static bool ad_services_initialized;
  // Ads shown since start-up, counted by AdService::UpdateSessionAdStats; `total_shown` counts the
  // full-screen kinds ("video", "interstitial_video", "interstitial").
  static int interstitials_shown;
  static int interstitial_videos_shown;
  static int rewarded_videos_shown;
  static int playables_shown;
  static int in_game_ads_shown;
  static int total_shown;

  // Start-up reset; the state becomes STATE_LOADING_CONFIG unless it is waiting for privacy settings.
  static void Init();
  // Appends a connector to the registered ones (called by the connector packages at load time).
  static void RegisterAdService(std::shared_ptr<AdService> service);
  static void AddInitBlocker(std::shared_ptr<IAdServiceInitBlocker> _blocker);
  // The set-up from the configuration; called by Update. Inside the editor no connector is set
  // up; a network entry without a settings record counts as enabled.
  static void ReadAppConfig();
  // The per-frame step.
  static void Update();
  // Forwards the pause flag to every connector in use, in order.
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

  // ---- Request side: asking for and showing ads ----

  // True only in STATE_ENABLED with an ad of the location ready (with `_skipNoFill`, the fill-less
  // placeholder does not count). No side effects.
  static bool CanShowAd(const AdLocationKeyword& _location, bool _skipNoFill);
  // False at once when nothing can be shown: the callback is dropped and never called, and the caller
  // goes on by itself. True when an ad started: the state is STATE_SHOWING_AD until the ad closes;
  // then, in a later per-frame step, `ad_completed` is set, the callback is called once with it and
  // the state returns to STATE_ENABLED.
  static bool ShowAd(const AdLocationKeyword& _location, OnAdFinished _onAdFinishedCallback = {},
                     const AdShowParameters* _parameters = nullptr);

  // The showing part of the per-frame step: ends a shown ad whose connector has closed it and calls
  // the stored callback (its exceptions are logged and dropped); in STATE_DISABLED a still stored
  // callback is called once.
  static void StepShownAd();

  // Scripts the answers while no ad units are configured; none removes it.
  static void SetTestHook(std::shared_ptr<AdServicesTestHook> hook) { test_hook_ = std::move(hook); }
  static AdServicesTestHook* testHook() { return test_hook_.get(); }

  // Everything back to the values at load, the registered connectors included.
  static void ResetForTests();

 private:
  static void InvokeAdFinishedCallback();

  static int state_;
  static OnAdFinished m_onAdFinishedCallback;
  static bool showing_;  // a full-screen ad was started and has not closed yet
  static int showing_frames_left_;
  static std::shared_ptr<AdServicesTestHook> test_hook_;
};

}  // namespace Kestrova::Ads
