#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ads/ad_service.h"
#include "ads/i_ad_service_init_blocker.h"
#include "core/utils/event.h"

namespace Kestrova::Ads {

// The ad orchestrator, start-up side: waits for the loaded configuration (and, when the game asked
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
  // Raises OnStateChange only when the value changes.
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

  // Start-up reset; the state becomes STATE_LOADING_CONFIG unless it is waiting for privacy settings.
  static void Init();
  // Appends a connector to the registered ones (called by the connector packages at load time).
  static void RegisterAdService(std::shared_ptr<AdService> service);
  static void AddInitBlocker(std::shared_ptr<IAdServiceInitBlocker> _blocker);
  // The set-up from the configuration; called by Update.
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

  // Everything back to the values at load, the registered connectors included.
  static void ResetForTests();

 private:
  static int state_;
};

}  // namespace Kestrova::Ads
