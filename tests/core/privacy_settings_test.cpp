/*
 * Checks how the player's privacy answers are kept in two places, in memory and in SavedData, and
 * when the two may differ. Setters work only after WaitForPrivacySettings; they save the answer as
 * given, while the value in memory also obeys the configuration's overrides and the rule that a
 * child gives no consent. Init then builds the values in memory from the overrides and the saved
 * data. PrivacySettings, SavedData and AppConfig are all static, so the tests depend on the order
 * in which they are reset, configured and called.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "config_fixture.h"

namespace {

using Kestrova::PrivacySettings;
using Kestrova::SavedData;

class PrivacySettingsTest : public ConfigTest {
 protected:
  static void Configure(bool override_comp, bool age, bool data) {
    Kestrova::AppConfigSettings settings;
    settings.override_privacy_comp = override_comp;
    settings.override_age_settings = age;
    settings.override_data_settings = data;
    // Replaces the whole settings object, so fields not named here go back to their defaults.
    Kestrova::AppConfig::settings = settings;
  }
};

struct InitCase {
  const char* name;
  bool override_comp, override_age, override_data;
  std::map<std::string, int> saved;
  // Values a game set before Init (after WaitForPrivacySettings); none: untouched.
  std::optional<bool> set_over, set_consent;
  // What must be in memory after Init. With nothing saved these are false, false and an age of 1.
  bool over, consent;
  int age;
  bool collected;
};

TEST_F(PrivacySettingsTest, InitAppliesOverridesThenSavedValuesThenTheKidsRule) {
  const std::vector<InitCase> cases = {
      {"nothing saved, no override", false, false, false, {}, {}, {}, false, false, 1, false},
      {"saved adult with consent", false, false, false,
       {{"age_over_kids_protection_limit", 1}, {"gave_consent_to_collect_data", 1}, {"age_privacy", 30},
        {"privacy_settings_collected", 1}},
       {}, {}, true, true, 30, true},
      {"a saved value wins over the override", true, true, true, {{"age_over_kids_protection_limit", 1}}, {}, {},
       true, false, 1, false},
      {"values above 0 count as true", false, false, false,
       {{"age_over_kids_protection_limit", 7}, {"gave_consent_to_collect_data", 2}}, {}, {}, true, true, 1, false},
      {"a saved age of 0 is kept", false, false, false, {{"age_privacy", 0}}, {}, {}, false, false, 0, false},
      // The kids rule: a saved consent of a player saved as a child never reaches memory.
      {"saved child with saved consent", false, false, false,
       {{"age_over_kids_protection_limit", 0}, {"gave_consent_to_collect_data", 1}}, {}, {}, false, false, 1, false},
      {"child with consent set before Init", false, false, false, {}, false, true, false, false, 1, false},
      {"override forces the adult set before Init back to child", true, true, false, {}, true, true, false, false, 1,
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Both stores are cleared, as values left by the previous case would otherwise count as set
    // before Init or as saved.
    PrivacySettings::ResetForTests();
    SavedData::Clear();
    for (const auto& [key, value] : c.saved) SavedData::SetInt(key, value);
    Configure(c.override_comp, c.override_age, c.override_data);
    if (c.set_over || c.set_consent) {
      // The setters are ignored without this call.
      PrivacySettings::WaitForPrivacySettings(false);
      // Set without the configuration's override in force yet, as a game would before the download.
      const auto settings = Kestrova::AppConfig::settings;
      Kestrova::AppConfig::settings.reset();
      if (c.set_over) PrivacySettings::SetAgeOverKidsProtectionLimit(*c.set_over);
      if (c.set_consent) PrivacySettings::SetDataCollectionConsent(*c.set_consent);
      Kestrova::AppConfig::settings = settings;
      // The setters above also save their values. Keys the case does not list are removed, so that
      // Init meets a value that is in memory only; otherwise the cases would test saved data
      // instead.
      for (const auto& key : {"age_over_kids_protection_limit", "gave_consent_to_collect_data"}) {
        if (!c.saved.count(key)) SavedData::DeleteKey(key);
      }
    }
    // In the last case, memory holds an adult with consent and nothing is saved. The age override
    // makes the player a child again, and the consent goes too, although the data override is off.
    PrivacySettings::Init();
    EXPECT_EQ(PrivacySettings::age_over_kids_protection_limit(), c.over);
    EXPECT_EQ(PrivacySettings::consent_to_collect_data(), c.consent);
    EXPECT_EQ(PrivacySettings::user_age(), c.age);
    EXPECT_EQ(PrivacySettings::is_privacy_settings_collected(), c.collected);
    EXPECT_TRUE(PrivacySettings::privacy_settings_initialized());
  }
}

TEST_F(PrivacySettingsTest, SettersNeedPermissionAndAlwaysSaveTheGivenValue) {
  Configure(false, false, false);
  PrivacySettings::SetDataCollectionConsent(true);
  PrivacySettings::SetUserAge(12);
  PrivacySettings::PrivacySettingsCollected();
  EXPECT_FALSE(SavedData::HasKey("gave_consent_to_collect_data")) << "ignored without WaitForPrivacySettings";
  // The age of 12 was ignored as well, leaving the default of 1.
  EXPECT_EQ(PrivacySettings::user_age(), 1);

  PrivacySettings::WaitForPrivacySettings(true);
  // Asking to wait also holds back the ads service, not just the privacy settings.
  EXPECT_EQ(Kestrova::Ads::AdServices::state(), Kestrova::Ads::AdServices::STATE_WAITING_FOR_PRIVACY_SETTINGS);
  EXPECT_TRUE(PrivacySettings::is_privacy_init_locked());
  // A child giving consent: the answer is saved as given, but no consent reaches memory.
  PrivacySettings::SetDataCollectionConsent(true);
  EXPECT_EQ(SavedData::GetInt("gave_consent_to_collect_data", -1), 1);
  EXPECT_FALSE(PrivacySettings::consent_to_collect_data());
  PrivacySettings::SetAgeOverKidsProtectionLimit(true);
  // The same call as before now reaches memory, because the age was raised first; raising the age
  // does not bring back a consent given earlier, so it is given again.
  PrivacySettings::SetDataCollectionConsent(true);
  EXPECT_TRUE(PrivacySettings::consent_to_collect_data());
  // Back under the limit: the consent in memory goes with it.
  PrivacySettings::SetAgeOverKidsProtectionLimit(false);
  EXPECT_FALSE(PrivacySettings::consent_to_collect_data());
  EXPECT_EQ(SavedData::GetInt("age_over_kids_protection_limit", -1), 0);
  // The saved consent stays 1 although memory now says no. Init applies the same rule, so a
  // child's saved consent has no effect there either.
  EXPECT_EQ(SavedData::GetInt("gave_consent_to_collect_data", -1), 1);
  PrivacySettings::PrivacySettingsCollected();
  EXPECT_EQ(SavedData::GetInt("privacy_settings_collected", -1), 1);
}

TEST_F(PrivacySettingsTest, AnOverrideKeepsTheValueInMemoryWhileTheAnswerIsSaved) {
  // Permission comes first, so the unchanged values below are due to the overrides and not to
  // ignored setters.
  PrivacySettings::WaitForPrivacySettings(false);
  Configure(true, true, true);
  PrivacySettings::SetAgeOverKidsProtectionLimit(true);
  PrivacySettings::SetUserAge(40);
  // False and 1 are the defaults: under an override the answers 1 and 40 reach only the saved
  // data.
  EXPECT_FALSE(PrivacySettings::age_over_kids_protection_limit());
  EXPECT_EQ(PrivacySettings::user_age(), 1);
  EXPECT_EQ(SavedData::GetInt("age_over_kids_protection_limit", -1), 1);
  EXPECT_EQ(SavedData::GetInt("age_privacy", -1), 40);
  // The saved answer takes effect at the next Init.
  PrivacySettings::Init();
  // The overrides are still on, but a saved value wins over them when Init reads it.
  EXPECT_TRUE(PrivacySettings::age_over_kids_protection_limit());
  EXPECT_EQ(PrivacySettings::user_age(), 40);
}

TEST_F(PrivacySettingsTest, WaitingAfterInitIsRefusedAndTheUnlockNeedsNoPermission) {
  // Both are started before the wait is asked for, which is too late: the call is logged once,
  // gives no permission and leaves the ads service loading its configuration.
  PrivacySettings::Init();
  Kestrova::Ads::AdServices::Init();
  PrivacySettings::WaitForPrivacySettings(true);
  EXPECT_EQ(CountLogged("PrivacySettings.WaitForPrivacySettings: Failed to initialize."), 1);
  EXPECT_FALSE(PrivacySettings::allow_to_change_privacy_settings());
  EXPECT_EQ(Kestrova::Ads::AdServices::state(), Kestrova::Ads::AdServices::STATE_LOADING_CONFIG);
  PrivacySettings::ResetForTests();
  PrivacySettings::WaitForPrivacySettings(true);
  PrivacySettings::ResetForTests();
  PrivacySettings::UnlockPrivacyInit();
  EXPECT_FALSE(PrivacySettings::is_privacy_init_locked());
}

}  // namespace
