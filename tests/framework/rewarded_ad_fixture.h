#pragma once

#include <memory>

#include "ads/ad_services.h"
#include "core/app_config.h"
#include "saved_state_fixture.h"
#include "support/scripted_ad_service.h"

// Saved state plus running ad services whose rewarded ads can be shown, start and complete (each
// answer can be changed through `hook`), with rewarded ads on in the loaded settings.
class RewardedAdTest : public SavedStateTest {
 protected:
  void SetUp() override {
    SavedStateTest::SetUp();
    Kestrova::AppConfig::settings.emplace();
    hook = test_support::ScriptedAds::Enable();
  }
  void TearDown() override {
    Kestrova::AppConfig::settings.reset();
    SavedStateTest::TearDown();
  }

  std::shared_ptr<test_support::ScriptedAdService> hook;
};
