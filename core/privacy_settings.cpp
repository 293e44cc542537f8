/*
 * Keeps four privacy answers and three control flags in static memory, and copies the answers to
 * and from SavedData. WaitForPrivacySettings has to run before Init: it opens the gate that the
 * setters check, and it is refused once Init has finished. While the gate is closed a setter
 * returns without storing anything. A setter that passes it saves the value it was given, while
 * the copy in memory can differ because of a configuration override or the kids rule.
 */
#include "core/privacy_settings.h"

#include "ads/ad_services.h"
#include "core/app_config.h"
#include "core/saved_data.h"
#include "devtools/console/console.h"
#include "devtools/console/content_ads.h"
#include "devtools/console/debug_console.h"
#include "engine/engine.h"
#include "engine/engine_startup.h"
#include "engine/log.h"

namespace Kestrova {

bool PrivacySettings::age_over_kids_protection_limit_ = false;
bool PrivacySettings::consent_to_collect_data_ = false;
int PrivacySettings::user_age_ = 1;
bool PrivacySettings::is_privacy_settings_collected_ = false;
bool PrivacySettings::is_privacy_init_locked_ = false;
bool PrivacySettings::allow_to_change_privacy_settings_ = false;
bool PrivacySettings::privacy_settings_initialized_ = false;

// Needs the general override switch as well as the age one. Settings that are still null count as
// no override.
bool PrivacySettings::OverridesAge() {
  return AppConfig::settings && AppConfig::settings->override_privacy_comp && AppConfig::settings->override_age_settings;
}

bool PrivacySettings::OverridesData() {
  return AppConfig::settings && AppConfig::settings->override_privacy_comp &&
         AppConfig::settings->override_data_settings;
}

// Works in one direction only. With the age flag false, SetDataCollectionConsent(true) saves 1 but
// leaves false in memory. A later SetAgeOverKidsProtectionLimit(true) does not bring the consent
// back; it takes another consent call or a fresh read of the saved 1.
void PrivacySettings::ApplyKidsRule() {
  if (!age_over_kids_protection_limit_) consent_to_collect_data_ = false;
}

void PrivacySettings::Init() {
  if (OverridesAge()) {
    age_over_kids_protection_limit_ = false;
    user_age_ = 1;
  }
  if (OverridesData()) consent_to_collect_data_ = false;
  if (!age_over_kids_protection_limit_ && consent_to_collect_data_) {
    consent_to_collect_data_ = false;
    // The setter adds the saved 0, so that the read below cannot bring the consent back, but it
    // does so only when the gate is open. Memory is cleared separately above because the setter
    // may leave it alone.
    SetDataCollectionConsent(false);
  }
  ReadPrivacySettings();
  // A saved consent of a player whose saved age flag says child does not count.
  ApplyKidsRule();
  privacy_settings_initialized_ = true;
}

// A missing key leaves the value in memory as it is. A flag is true only above 0, so a stored text
// that is no integer reads as false.
void PrivacySettings::ReadPrivacySettings() {
  if (SavedData::HasKey(AGE_OVER_KIDS_PROTECTION_LIMIT_KEY)) {
    age_over_kids_protection_limit_ = SavedData::GetInt(AGE_OVER_KIDS_PROTECTION_LIMIT_KEY, 0) > 0;
  }
  if (SavedData::HasKey(GAVE_CONSENT_TO_COLLECT_DATA_KEY)) {
    consent_to_collect_data_ = SavedData::GetInt(GAVE_CONSENT_TO_COLLECT_DATA_KEY, 0) > 0;
  }
  if (SavedData::HasKey(AGE_PRIVACY_KEY)) user_age_ = SavedData::GetInt(AGE_PRIVACY_KEY, 1);
  if (SavedData::HasKey(PRIVACY_SETTINGS_COLLECTED_KEY)) {
    is_privacy_settings_collected_ = SavedData::GetInt(PRIVACY_SETTINGS_COLLECTED_KEY, 0) > 0;
  }
}

void PrivacySettings::WaitForPrivacySettings(bool lock_privacy_init) {
  if (privacy_settings_initialized_) {
    engine::GetLog().Log("PrivacySettings.WaitForPrivacySettings: Failed to initialize.");
    return;
  }
  allow_to_change_privacy_settings_ = true;
  is_privacy_init_locked_ = lock_privacy_init;
  Ads::AdServices::SetState(Ads::AdServices::STATE_WAITING_FOR_PRIVACY_SETTINGS);
  engine::GetLog().Log("PrivacySettings.WaitForPrivacySettings: Initialized successfully!");
}

void PrivacySettings::SetAgeOverKidsProtectionLimit(bool value) {
  if (!allow_to_change_privacy_settings_) return;
  if (!OverridesAge()) age_over_kids_protection_limit_ = value;
  // The raw answer is saved even while an override keeps another value in memory.
  SavedData::SetInt(AGE_OVER_KIDS_PROTECTION_LIMIT_KEY, value ? 1 : 0);
  ApplyKidsRule();
  ShowInConsole();
}

void PrivacySettings::SetDataCollectionConsent(bool value) {
  if (!allow_to_change_privacy_settings_) return;
  if (!OverridesData()) consent_to_collect_data_ = value;
  SavedData::SetInt(GAVE_CONSENT_TO_COLLECT_DATA_KEY, value ? 1 : 0);
  ApplyKidsRule();
  ShowInConsole();
}

void PrivacySettings::SetUserAge(int value) {
  if (!allow_to_change_privacy_settings_) return;
  if (!OverridesAge()) user_age_ = value;
  SavedData::SetInt(AGE_PRIVACY_KEY, value);
  ShowInConsole();
}

void PrivacySettings::ShowInConsole() {
  auto* console = Utils::Debug::Console::DebugConsole::instance.get();
  auto* window = console ? console->console.get() : nullptr;
  if (auto* ads = window ? window->content_ads.get() : nullptr) ads->UpdateInfo();
}

void PrivacySettings::PrivacySettingsCollected() {
  if (!allow_to_change_privacy_settings_) return;
  is_privacy_settings_collected_ = true;
  SavedData::SetInt(PRIVACY_SETTINGS_COLLECTED_KEY, 1);
}

// Clears the lock alone; the setters stay open and the ad services' state is not touched here.
void PrivacySettings::UnlockPrivacyInit() { is_privacy_init_locked_ = false; }

void PrivacySettings::ResetForTests() {
  age_over_kids_protection_limit_ = false;
  consent_to_collect_data_ = false;
  user_age_ = 1;
  is_privacy_settings_collected_ = false;
  is_privacy_init_locked_ = false;
  allow_to_change_privacy_settings_ = false;
  privacy_settings_initialized_ = false;
}

ENGINE_ON_STARTUP_RESET(&PrivacySettings::ResetForTests);

}  // namespace Kestrova
