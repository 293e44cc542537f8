#pragma once

namespace Kestrova {

// The player's privacy state read by every ad and analytics connector: over or under the
// kids-protection age limit, consent to data collection, age, and whether the game has collected
// these answers. Saved in the player's data; the remote configuration can force child-safe values.
// A player not over the age limit never has consent in memory: that rule is applied after the
// saved values are read and after every setter. Static; main thread.
class PrivacySettings {
 public:
  static constexpr const char* AGE_OVER_KIDS_PROTECTION_LIMIT_KEY = "age_over_kids_protection_limit";
  static constexpr const char* GAVE_CONSENT_TO_COLLECT_DATA_KEY = "gave_consent_to_collect_data";
  static constexpr const char* AGE_PRIVACY_KEY = "age_privacy";
  static constexpr const char* PRIVACY_SETTINGS_COLLECTED_KEY = "privacy_settings_collected";

  static bool age_over_kids_protection_limit() { return age_over_kids_protection_limit_; }
  static bool consent_to_collect_data() { return consent_to_collect_data_; }
  static int user_age() { return user_age_; }
  static bool is_privacy_settings_collected() { return is_privacy_settings_collected_; }
  static bool is_privacy_init_locked() { return is_privacy_init_locked_; }
  static bool allow_to_change_privacy_settings() { return allow_to_change_privacy_settings_; }
  static bool privacy_settings_initialized() { return privacy_settings_initialized_; }

  // Applies the configuration's overrides, then the saved values, then the kids rule.
  static void Init();
  // Before Init only: allows the setters for the rest of the run and holds the ad services back.
  static void WaitForPrivacySettings(bool lock_privacy_init);
  // Each needs WaitForPrivacySettings; saves exactly the given value; the value in memory follows
  // unless the configuration overrides it.
  static void SetAgeOverKidsProtectionLimit(bool value);
  static void SetDataCollectionConsent(bool value);
  static void SetUserAge(int value);
  static void PrivacySettingsCollected();
  static void UnlockPrivacyInit();
  static void ReadPrivacySettings();

  static void ResetForTests();

 private:
  static bool OverridesAge();
  static bool OverridesData();
  // Not over the age limit: no consent in memory.
  static void ApplyKidsRule();
  // Refreshes the flags on the developer console's Ads tab, when it exists.
  static void ShowInConsole();

  static bool age_over_kids_protection_limit_;
  static bool consent_to_collect_data_;
  static int user_age_;
  static bool is_privacy_settings_collected_;
  static bool is_privacy_init_locked_;
  static bool allow_to_change_privacy_settings_;
  static bool privacy_settings_initialized_;
};

}  // namespace Kestrova
