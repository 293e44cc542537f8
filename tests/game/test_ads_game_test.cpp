/*
 * Requests one rewarded test ad and follows it from the request through the popup to the callback,
 * checking the state of AdServices along the way. The test waits for the configuration before it
 * calls SetupTestAds, and for CanShowAd to answer true before it calls ShowAd. The callback
 * appends each answer to a list, so a repeated answer shows as well as a wrong one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ads/ad_location.h"
#include "ads/ad_services.h"
#include "ads/test_ads_controller.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "engine/scene_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "shipped_game.h"

// The shipped game with test ads set up (as the console's shortened-timers action does): a rewarded
// request at a video location of the embedded configuration opens the test popup in the running
// scene, and its completed button ends the ad as completed.

namespace {

using Kestrova::Ads::AdLocation;
using Kestrova::Ads::AdServices;
using Kestrova::Ads::TestAdsController;

TEST(TestAdsGameTest, ARewardedTestAdOpensThePopupAndItsCompletedButtonRewards) {
  ShippedGame game;
  auto& engine = game.engine();
  auto step = [&engine](int frames) {
    for (int i = 0; i < frames; ++i) engine.Step(1.0f / 60.0f);
  };
  // At most 1200 frames, 20 s of game time; the loop also ends when the flag never comes, hence
  // the assertion after it.
  for (int i = 0; i < 60 * 20 && !AdServices::ad_services_initialized; ++i) step(1);
  ASSERT_TRUE(AdServices::ad_services_initialized) << "the configuration was read";
  ASSERT_TRUE(TestAdsController::instance) << "on the persistent main object";

  AdServices::SetupTestAds();
  ASSERT_EQ(AdServices::state(), AdServices::STATE_ENABLED);
  for (int i = 0; i < 60 && !AdServices::CanShowAd(AdLocation::KEYWORD_NOT_ENOUGH_COINS, true); ++i) step(1);
  ASSERT_TRUE(AdServices::CanShowAd(AdLocation::KEYWORD_NOT_ENOUGH_COINS, true));

  std::vector<bool> results;
  ASSERT_TRUE(
      AdServices::ShowAd(AdLocation::KEYWORD_NOT_ENOUGH_COINS, [&results](bool done) { results.push_back(done); }));
  step(2);
  engine::Object* popup = TestAdsController::instance->Popup();
  ASSERT_NE(popup, nullptr);
  // The controller sits on the persistent main object, while its popup belongs to the active
  // scene.
  EXPECT_EQ(popup->scene(), &engine.scenes().activeScene());
  EXPECT_EQ(popup->FindChild("Panel/AdTypeName")->GetComponent<engine::Text>()->text, "video");
  EXPECT_EQ(popup->FindChild("Panel/AdLocationName")->GetComponent<engine::Text>()->text, "not_enough_coins");
  EXPECT_EQ(AdServices::state(), AdServices::STATE_SHOWING_AD);

  popup->FindChild("Panel/btn_completed")->GetComponent<engine::Button>()->Press();
  step(3);
  EXPECT_EQ(results, std::vector<bool>{true});
  EXPECT_EQ(TestAdsController::instance->Popup(), nullptr);
  EXPECT_EQ(AdServices::state(), AdServices::STATE_ENABLED);
  // Another second of frames gives a late second callback time to show up.
  step(60);
  EXPECT_EQ(results.size(), 1u);
  EXPECT_TRUE(game.errors.empty()) << ::testing::PrintToString(game.errors);
}

}  // namespace
