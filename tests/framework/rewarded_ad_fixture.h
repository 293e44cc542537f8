#pragma once

#include <memory>

#include "ads/ad_services.h"
#include "ads/ad_services_test_hook.h"
#include "core/app_config.h"
#include "saved_state_fixture.h"

// Saved state plus running ad services whose rewarded ads can be shown, start and complete (each
// answer can be changed through `hook`), with rewarded ads on in the loaded settings.
class RewardedAdTest : public SavedStateTest {
 protected:
  void SetUp() override {
    SavedStateTest::SetUp();
    hook = std::make_shared<Kestrova::Ads::AdServicesTestHook>();
    hook->can_show = hook->shows = hook->completed = true;
    Kestrova::Ads::AdServices::SetTestHook(hook);
    Kestrova::Ads::AdServices::SetState(Kestrova::Ads::AdServices::STATE_ENABLED);
    Kestrova::AppConfig::settings.emplace();
    Kestrova::AppConfig::settings->rewarded_ads_enabled = true;
  }
  void TearDown() override {
    Kestrova::AppConfig::settings.reset();
    SavedStateTest::TearDown();
  }

  std::shared_ptr<Kestrova::Ads::AdServicesTestHook> hook;
};
