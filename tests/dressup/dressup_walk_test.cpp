#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "apps/touch_script.h"
#include "core/app_config.h"
#include "core/load_time_registration.h"
#include "engine/application.h"
#include "engine/engine.h"
#include "engine/game_settings.h"
#include "engine/scene_manager.h"
#include "engine/temp_folder.h"
#include "framework/coin_system.h"
#include "framework/scene_status_list.h"

// The scrubbing and cups walks, played as the game plays them on its shipped data with seed 1: each
// enters its scene from the map once, plays it to its end (the scene is recorded as completed and
// has paid its coins) and leads on to the level-up reward, since its stars filled the level bar.
namespace {

namespace fs = std::filesystem;

struct Walked {
  std::vector<std::string> met;
  bool completed = false;
  int coins = 0;
};

Walked Play(const std::string& walkName, const std::string& scene) {
  const char* source = std::getenv("GAME_SOURCE_DIR");
  const fs::path root = source ? fs::path(source) : fs::current_path();
  TouchScript script;
  std::string error;
  Walked walked;
  EXPECT_TRUE(script.Load((root / "game" / "settings" / "walks" / walkName).string(), error)) << error;
  TempFolder app;
  engine::EngineOptions options;
  options.gameFolder = root / "game";
  options.appFolder = app.path();
  options.randomSeed = 1;
  auto game = std::make_unique<engine::Engine>(options);
  game->gameSettings().SetOverride("config_url_1", "http://127.0.0.1:1/");
  game->gameSettings().SetOverride("config_url_2", "http://127.0.0.1:1/");
  if (game->gameSettings().Has("application_identifier"))
    game->application().identifier = game->gameSettings().GetString("application_identifier");
  Kestrova::LoadTimeRegistration::Run();
  EXPECT_TRUE(game->scenes().LoadBuildList());
  EXPECT_TRUE(game->scenes().LoadScene(0));
  while (!game->quitRequested() && game->time().unscaledTimeExact < script.lastTime()) {
    if (const std::string active = game->scenes().activeScene().name();
        walked.met.empty() || walked.met.back() != active)
      walked.met.push_back(active);
    script.Feed(game->time().unscaledTimeExact, *game);
    game->Step(1.0f / 60.0f);
  }
  walked.completed = Vantor::SceneStatusList::GetSceneStatus(scene, Vantor::SceneStatusList::SceneStatus::COMPLETED);
  if (auto* coins = Vantor::CoinSystem::instance.get()) walked.coins = coins->Coins();
  game->Quit();
  Kestrova::AppConfig::WaitForPendingWrites();
  return walked;
}

struct WalkCase {
  const char* walk;
  const char* scene;
  int coins;  // two stains of 5; the right cup's 10
};

class DressupWalkTest : public ::testing::TestWithParam<WalkCase> {};

TEST_P(DressupWalkTest, PlaysItsSceneToItsEnd) {
  const WalkCase& c = GetParam();
  const Walked walked = Play(c.walk, c.scene);
  EXPECT_EQ(walked.met, (std::vector<std::string>{"Kestrova_Intro", "Map", c.scene, "Reward"}))
      << "entered once (a wrong cup would start the scene again) and left for the level-up reward";
  EXPECT_TRUE(walked.completed);
  EXPECT_EQ(walked.coins, c.coins);
}

INSTANTIATE_TEST_SUITE_P(Walks, DressupWalkTest,
                         ::testing::Values(WalkCase{"scrub.txt", "Scrub", 10}, WalkCase{"cups.txt", "Cups", 10}),
                         [](const ::testing::TestParamInfo<WalkCase>& info) { return std::string(info.param.scene); });

}  // namespace
