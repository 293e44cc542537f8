#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "club/config/subscription_data_config.h"
#include "club/screens/subscription_loading_controller.h"
#include "core/app_config.h"
#include "engine/scene_manager.h"
#include "shipped_game.h"
#include "support/loopback_http_server.h"

// On the shipped data: the club walk's door on the map asks for the club configuration again; with a
// club server at hand (a loopback one here) the loading panel gives way to the club screen.

namespace {

using Kestrova::Subscription::SubscriptionLoadingController;
using Kestrova::Subscription::Config::SubscriptionDataConfig;

TEST(ClubRoadTest, OnTheShippedDataTheMapsDoorOpensTheClubScreenBehindThePanel) {
  test_support::LoopbackHttpServer server;
  server.Routes().Get("/games_data.json", [](const httplib::Request&, httplib::Response& response) {
    response.set_content(
        R"({"version": "9.0", "games": [{"bundle": "com.kestrova.app.pastryparlor.free", "active": true,
            "android": true, "rew": true, "interstitial": true, "promo_panel": true}], "settings": [{}]})",
        "application/json");
  });
  server.Start();
  TouchScript script;
  std::string error;
  ASSERT_TRUE(script.Load((ShippedGame::SourceDir() / "game" / "settings" / "walks" / "club.txt").string(), error))
      << error;
  ShippedGame game;
  auto& engine = game.engine();
  // Up to the tap on the door: the start-up download has failed on this closed network by then.
  game.PlayUntil(script, 6.4);
  // On a slow machine the failure may take longer in real time: frames of no game time let it
  // arrive without moving the walk on.
  for (int i = 0; i < 2000 && SubscriptionDataConfig::isCurrentlyLoading; ++i) {
    engine.Step(0.0f);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ASSERT_EQ(engine.scenes().activeScene().name(), "Map");
  ASSERT_TRUE(SubscriptionDataConfig::isLoaded);
  ASSERT_FALSE(SubscriptionDataConfig::isLoadedFromServer);
  ASSERT_FALSE(SubscriptionDataConfig::isCurrentlyLoading);
  Kestrova::AppConfig::settings->subscription_data_url = server.Url("/games_data.json");

  game.PlayUntil(script, 6.8);
  SubscriptionLoadingController* panel = SubscriptionLoadingController::instance.get();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->panel_state, SubscriptionLoadingController::LoadingPanelState::showing_loading);
  EXPECT_TRUE(panel->loading_panel->activeInHierarchy());
  game.PlayUntil(script, 9.3);
  EXPECT_EQ(engine.scenes().GetSceneByName("Subscription_Screen"), nullptr) << "the panel stays 3 s";
  // Then as long as the download takes, with real time for the loopback server between frames.
  for (int i = 0; i < 3000 && !engine.scenes().GetSceneByName("Subscription_Screen"); ++i) {
    engine.Step(1.0f / 60.0f);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_TRUE(SubscriptionDataConfig::isLoadedFromServer);
  EXPECT_NE(engine.scenes().GetSceneByName("Subscription_Screen"), nullptr);
  EXPECT_EQ(panel->panel_state, SubscriptionLoadingController::LoadingPanelState::disabled);
  EXPECT_TRUE(game.errors.empty()) << ::testing::PrintToString(game.errors);
  server.Stop();
}

}  // namespace
