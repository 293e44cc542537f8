#include "ads/ad_services.h"

#include "ads/ad_services_audio.h"

#include <exception>
#include <string>

#include "core/app_config.h"
#include "core/privacy_settings.h"
#include "core/utils/time_utils.h"
#include "engine/application.h"
#include "engine/engine.h"
#include "engine/engine_startup.h"
#include "engine/log.h"

namespace Kestrova::Ads {

int AdServices::state_ = AdServices::STATE_DISABLED;
Utils::Event<int> AdServices::OnStateChange{"AdServices.OnStateChange"};
std::vector<std::shared_ptr<AdService>> AdServices::unintialized_ad_services;
std::vector<std::shared_ptr<AdService>> AdServices::ad_services;
std::map<std::string, std::vector<int>> AdServices::ad_priorities;
std::vector<std::shared_ptr<IAdServiceInitBlocker>> AdServices::initBlockers;
double AdServices::forced_ads_timeout = 0;
double AdServices::forced_location_branch_end_timeout = 0;
int AdServices::next_ad_delay = 0;
int AdServices::forced_location_delay = 0;
bool AdServices::ad_completed = false;
bool AdServices::ad_services_initialized = false;
int AdServices::interstitials_shown = 0;
int AdServices::interstitial_videos_shown = 0;
int AdServices::rewarded_videos_shown = 0;
int AdServices::playables_shown = 0;
int AdServices::in_game_ads_shown = 0;
int AdServices::total_shown = 0;
AdServices::OnAdFinished AdServices::m_onAdFinishedCallback;
bool AdServices::showing_ = false;
int AdServices::showing_frames_left_ = 0;
std::shared_ptr<AdServicesTestHook> AdServices::test_hook_;

namespace {
const char* BoolText(bool value) { return value ? "True" : "False"; }

std::string StateText(int state) {
  static const char* const kNames[] = {"STATE_DISABLED", "STATE_LOADING_CONFIG", "STATE_WAITING_FOR_PRIVACY_SETTINGS",
                                       "STATE_ENABLED", "STATE_SHOWING_AD"};
  const std::string number = std::to_string(state);
  if (state < 0 || state > AdServices::STATE_SHOWING_AD) return number;
  return std::string(kNames[state]) + " (" + number + ")";
}
}  // namespace

void AdServices::SetState(int value) {
  if (state_ == value) return;
  const int previous = state_;
  state_ = value;
  if (engine::Engine::HasCurrent())
    engine::GetLog().Log("AdServices state: " + StateText(previous) + " -> " + StateText(value));
  OnStateChange.Invoke(value);
}

void AdServices::Init() {
  forced_ads_timeout = 0;
  forced_location_branch_end_timeout = 0;
  next_ad_delay = 90;
  forced_location_delay = 600;
  if (state_ != STATE_WAITING_FOR_PRIVACY_SETTINGS) SetState(STATE_LOADING_CONFIG);
}

void AdServices::RegisterAdService(std::shared_ptr<AdService> service) {
  if (service) unintialized_ad_services.push_back(std::move(service));
}

void AdServices::AddInitBlocker(std::shared_ptr<IAdServiceInitBlocker> _blocker) {
  initBlockers.push_back(std::move(_blocker));
}

void AdServices::ReadAppConfig() {
  for (const auto& blocker : initBlockers) {
    if (blocker && blocker->ShouldBlock()) return;
  }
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
  for (const AppConfigAdPriorities& entry : settings->ad_priorities) ad_priorities[entry.type] = entry.ad_networks;

  // No connector is set up inside the editor.
  if (AppConfig::ad_networks && !engine::GetApplication().isEditor()) {
    for (const AppConfigAdNetwork& entry : *AppConfig::ad_networks) {
      // An entry without a settings record counts as enabled.
      if (entry.settings && !entry.settings->enabled) continue;
      std::shared_ptr<AdService> service;
      bool already_initialized = false;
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
      service->SetData(entry);
      if (already_initialized) continue;
      try {
        service->Init();
        ad_services.push_back(service);
      } catch (const std::exception& e) {
        engine::GetLog().Error("Failed to add ad service ID: " + entry.title + " with error: " + e.what());
        try {
          std::rethrow_if_nested(e);
        } catch (const std::exception& inner) {
          engine::GetLog().Error(std::string("Inner Exception: ") + inner.what());
        } catch (...) {
        }
      } catch (...) {
        engine::GetLog().Error("Failed to add ad service ID: " + entry.title + " with error: unknown");
      }
    }
  }

  forced_ads_timeout = settings->first_ad_delay;
  next_ad_delay = settings->next_ad_delay;
  forced_location_delay = settings->forced_video_ad_interval;
  forced_location_branch_end_timeout = settings->forced_video_ad_interval;

  if (ad_services.empty()) {
    SetState(STATE_DISABLED);
    return;
  }
  // A connector's start may have switched ads off.
  if (state_ == STATE_DISABLED) return;
  engine::GetLog().Log("AdServices.ReadAppConfig 3");
  SetState(STATE_ENABLED);
}

void AdServices::Update() {
  const double dt = Utils::TimeUtils::capped_unscaled_delta_time();
  forced_ads_timeout -= dt;
  forced_location_branch_end_timeout -= dt;
  // Sound is off exactly while a connector shows an ad, as the connectors find it in their step.
  AdServicesAudio::HandleAudio(showing_);
  if (state_ != STATE_DISABLED && state_ != STATE_LOADING_CONFIG) {
    const auto services = ad_services;
    for (const auto& service : services) service->Update();
  }
  switch (state_) {
    case STATE_LOADING_CONFIG:
      if (AppConfig::state() == AppConfig::STATE_LOADED) ReadAppConfig();
      break;
    case STATE_WAITING_FOR_PRIVACY_SETTINGS:
      if (AppConfig::state() == AppConfig::STATE_LOADED && PrivacySettings::is_privacy_settings_collected() &&
          !PrivacySettings::is_privacy_init_locked()) {
        ReadAppConfig();
      }
      break;
    default:
      break;
  }
  StepShownAd();
}

void AdServices::OnApllicationPause(bool _paused) {
  const auto services = ad_services;
  for (const auto& service : services) service->OnApplicationPause(_paused);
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

// ---- Request side: asking for and showing ads ----

bool AdServices::CanShowAd(const AdLocationKeyword& _location, bool _skipNoFill) {
  if (test_hook_)
    test_hook_->requests.push_back("CanShowAd(" + _location.keyword + "," + (_skipNoFill ? "true" : "false") + ")");
  if (state_ != STATE_ENABLED) return false;
  // No ad unit is ready unless the test hook stands in for them.
  return test_hook_ && test_hook_->can_show;
}

bool AdServices::ShowAd(const AdLocationKeyword& _location, OnAdFinished _onAdFinishedCallback,
                        const AdShowParameters* _parameters) {
  (void)_parameters;
  if (test_hook_) test_hook_->requests.push_back("ShowAd(" + _location.keyword + ")");
  if (state_ != STATE_ENABLED) return false;
  const bool canShow = test_hook_ && test_hook_->can_show;
  if (!canShow || !test_hook_->shows) return false;
  m_onAdFinishedCallback = std::move(_onAdFinishedCallback);
  showing_ = true;
  showing_frames_left_ = test_hook_->frames_open < 1 ? 1 : test_hook_->frames_open;
  SetState(STATE_SHOWING_AD);
  return true;
}

void AdServices::StepShownAd() {
  if (state_ == STATE_DISABLED) {
    InvokeAdFinishedCallback();
    return;
  }
  if (state_ != STATE_SHOWING_AD || !showing_) return;
  if (--showing_frames_left_ > 0) return;  // the ad is still open
  ad_completed = test_hook_ && test_hook_->completed;
  showing_ = false;
  InvokeAdFinishedCallback();
  SetState(STATE_ENABLED);
}

void AdServices::InvokeAdFinishedCallback() {
  if (!m_onAdFinishedCallback) return;
  auto callback = std::move(m_onAdFinishedCallback);
  m_onAdFinishedCallback = nullptr;
  try {
    callback(ad_completed);
  } catch (...) {
    if (engine::Engine::HasCurrent())
      engine::Engine::Current().ReportException("AdServices.OnAdFinished", std::current_exception());
  }
}

void AdServices::ResetForTests() {
  state_ = STATE_DISABLED;
  OnStateChange.Clear();
  unintialized_ad_services.clear();
  ad_services.clear();
  ad_priorities.clear();
  initBlockers.clear();
  forced_ads_timeout = 0;
  forced_location_branch_end_timeout = 0;
  next_ad_delay = 0;
  forced_location_delay = 0;
  ad_completed = false;
  ad_services_initialized = false;
  interstitials_shown = 0;
  interstitial_videos_shown = 0;
  rewarded_videos_shown = 0;
  playables_shown = 0;
  in_game_ads_shown = 0;
  total_shown = 0;
  m_onAdFinishedCallback = nullptr;
  showing_ = false;
  showing_frames_left_ = 0;
  test_hook_.reset();
}

ENGINE_ON_STARTUP_RESET(&AdServices::ResetForTests);

}  // namespace Kestrova::Ads
