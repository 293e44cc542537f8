#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "ads/ad_data.h"
#include "ads/ad_service.h"
#include "ads/ad_services.h"
#include "ads/ovik_ads_wrapper.h"
#include "ads/ovikads/ovik_ads.h"
#include "devtools/console/console.h"
#include "devtools/console/debug_console.h"
#include "engine/game_settings.h"
#include "engine/object.h"
#include "platform/ad_standin_defaults.h"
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
  // The stand-in keeps the ad open for the frames the game's settings give.
  step(8 + engine.gameSettings().GetInt(platform::AdStandInDefaults::kFramesOpenSetting));
  EXPECT_EQ(heard, (std::vector<std::string>{"15", "16", "18", "17"}));
  EXPECT_TRUE(game.errors.empty()) << ::testing::PrintToString(game.errors);
}

// The shipped configuration lists the house network under its connector's id, so the connector
// starts, its units load from the stand-in SDK and the console gets its tab.
TEST(HouseAdsGameTest, TheShippedConfigurationRunsTheHouseAdsAndTheConsoleGetsTheirTab) {
  using Kestrova::Ads::AdData;
  using Kestrova::Ads::AdService;
  using Kestrova::Ads::AdServices;
  using Kestrova::Utils::Debug::Console::DebugConsole;
  ShippedGame game;
  auto& engine = game.engine();
  for (int i = 0; i < 60 * 20 && !AdServices::ad_services_initialized; ++i) engine.Step(1.0f / 60.0f);
  ASSERT_TRUE(AdServices::ad_services_initialized);
  std::shared_ptr<AdService> house;
  for (const auto& service : AdServices::ad_services)
    if (service && service->service_id == AdService::SERVICE_OVIKADS) house = service;
  ASSERT_NE(house, nullptr) << "network 17 is in the configuration";
  EXPECT_EQ(house->state, AdService::STATE_ENABLED);
  EXPECT_NE(std::dynamic_pointer_cast<Kestrova::Ads::OvikAdsWrapper>(house), nullptr);

  std::vector<std::shared_ptr<AdData>> units;
  for (const auto& unit : AdServices::unique_ads)
    if (unit && unit->ServiceId() == AdService::SERVICE_OVIKADS) units.push_back(unit);
  ASSERT_FALSE(units.empty());
  for (int i = 0; i < 60 * 5; ++i) engine.Step(1.0f / 60.0f);
  for (const auto& unit : units) EXPECT_EQ(unit->state, AdData::STATE_LOADED) << unit->key << " " << unit->type;

  ASSERT_TRUE(DebugConsole::instance) << "the intro's console";
  int tabs = 0;
  for (const auto& tab : DebugConsole::instance->console->custom_tabs)
    tabs += tab && tab->name() == std::string("Tab-") + Kestrova::Ads::OvikAdsWrapper::kDebugTabName ? 1 : 0;
  EXPECT_EQ(tabs, 1);
  EXPECT_TRUE(game.errors.empty()) << ::testing::PrintToString(game.errors);
}

}  // namespace
