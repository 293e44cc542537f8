#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "ads/ad_services.h"
#include "ads/ovikads/ovik_ads.h"
#include "engine/object.h"
#include "shipped_game.h"

// The shipped game carries the house-ad facade on its persistent main object; with the bridge
// started, the stand-in SDK's answers reach it by name, so a rewarded house ad loads and plays to
// its end without scripting.

namespace {

using Kestrova::OvikAdsPackage::OvikAds;
using Kestrova::OvikAdsPackage::OvikAdsEvent;

TEST(HouseAdsGameTest, TheFacadeOnTheMainObjectHearsARewardedHouseAdPlayToItsEnd) {
  ShippedGame game;
  auto& engine = game.engine();
  auto step = [&engine](int frames) {
    for (int i = 0; i < frames; ++i) engine.Step(1.0f / 60.0f);
  };
  for (int i = 0; i < 60 * 20 && !Kestrova::Ads::AdServices::ad_services_initialized; ++i) step(1);
  ASSERT_TRUE(OvikAds::instance);
  EXPECT_EQ(OvikAds::instance->object().name(), "Kestrova");

  std::vector<std::string> heard;
  for (OvikAds::Event* event : {&OvikAds::OnRewardedVideoLoaded, &OvikAds::OnRewardedVideoOpened,
                                &OvikAds::OnRewardedVideoCompleted, &OvikAds::OnRewardedVideoClosed})
    event->Add([&heard](const OvikAdsEvent& e) { heard.push_back(std::to_string(static_cast<int>(e.id))); });
  OvikAds::instance->InitNativeBridge();
  OvikAds::instance->Init();
  OvikAds::instance->LoadRewardedVideo();
  step(3);
  EXPECT_EQ(heard, std::vector<std::string>{"15"});
  OvikAds::instance->ShowRewardedVideo();
  step(8);
  EXPECT_EQ(heard, (std::vector<std::string>{"15", "16", "18", "17"}));
  EXPECT_TRUE(game.errors.empty()) << ::testing::PrintToString(game.errors);
}

}  // namespace
