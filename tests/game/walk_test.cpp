#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "apps/touch_script.h"
#include "core/app_config.h"
#include "core/load_time_registration.h"
#include "engine/application.h"
#include "engine/engine.h"
#include "engine/game_settings.h"
#include "engine/log.h"
#include "engine/scene_manager.h"
#include "engine/temp_folder.h"

// Every walk in the game's settings/walks/ (a touch sequence whose first line is "# reaches <Scene>"),
// played the way the game's program plays it on the shipped data: the walk reaches its scene, leaves it
// again (another scene or the game's quit), runs to its last step and logs no error on the way. A new
// walk file is a new case.

namespace {

namespace fs = std::filesystem;

fs::path SourceDir() {
  const char* source = std::getenv("GAME_SOURCE_DIR");
  return source ? fs::path(source) : fs::current_path();
}

std::vector<fs::path> Walks() {
  std::vector<fs::path> walks;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(SourceDir() / "game" / "settings" / "walks", ec))
    if (entry.is_regular_file() && entry.path().extension() == ".txt") walks.push_back(entry.path());
  std::sort(walks.begin(), walks.end());
  return walks;
}

// "Kestrova_Intro" from "# reaches Kestrova_Intro"; empty when the first line is not of that form.
std::string ReachedScene(const fs::path& walk) {
  std::ifstream in(walk);
  std::string first;
  std::getline(in, first);
  if (!first.empty() && first.back() == '\r') first.pop_back();
  const std::string prefix = "# reaches ";
  if (first.rfind(prefix, 0) != 0) return "";
  std::string scene = first.substr(prefix.size());
  while (!scene.empty() && std::isspace(static_cast<unsigned char>(scene.back()))) scene.pop_back();
  return scene;
}

class WalkTest : public ::testing::TestWithParam<fs::path> {};

TEST_P(WalkTest, ReachesItsSceneAndLeavesItWithoutAnError) {
  const fs::path& walk = GetParam();
  const std::string scene = ReachedScene(walk);
  ASSERT_FALSE(scene.empty()) << walk << ": the first line is not \"# reaches <SceneName>\"";
  TouchScript script;
  std::string error;
  ASSERT_TRUE(script.Load(walk.string(), error)) << error;

  TempFolder app;
  engine::EngineOptions options;
  options.gameFolder = SourceDir() / "game";
  options.appFolder = app.path();
  options.randomSeed = 1;
  auto game = std::make_unique<engine::Engine>(options);
  std::vector<std::string> errors;
  game->log().AddListener([&errors](engine::LogType type, const std::string& message, const std::string&) {
    if (type != engine::LogType::Log && type != engine::LogType::Warning)
      errors.push_back(std::string(engine::LogTypeName(type)) + ": " + message);
  });
  // This closed network has no configuration server: fail fast to the embedded copy.
  game->gameSettings().SetOverride("config_url_1", "http://127.0.0.1:1/");
  game->gameSettings().SetOverride("config_url_2", "http://127.0.0.1:1/");
  if (game->gameSettings().Has("application_identifier"))
    game->application().identifier = game->gameSettings().GetString("application_identifier");
  Kestrova::LoadTimeRegistration::Run();
  ASSERT_TRUE(game->scenes().LoadBuildList());
  ASSERT_TRUE(game->scenes().LoadScene(0));

  // The scenes in the order the walk met them; the walk may take a few seconds after its last step
  // (a scene's fade, a quit on the way).
  std::vector<std::string> met;
  const double end = script.lastTime() + 5;
  while (!game->quitRequested() && game->time().unscaledTimeExact < end) {
    if (const std::string active = game->scenes().activeScene().name(); met.empty() || met.back() != active)
      met.push_back(active);
    script.Feed(game->time().unscaledTimeExact, *game);
    game->Step(1.0f / 60.0f);
  }
  const bool quit = game->quitRequested();
  if (!quit) game->Quit();
  Kestrova::AppConfig::WaitForPendingWrites();
  game.reset();

  std::string path;
  for (const auto& name : met) path += (path.empty() ? "" : " -> ") + name;
  const auto reached = std::find(met.begin(), met.end(), scene);
  ASSERT_NE(reached, met.end()) << "the walk met " << path << ", not " << scene;
  EXPECT_TRUE(quit || reached + 1 != met.end()) << "the walk stays in " << scene << " (" << path << ")";
  EXPECT_TRUE(script.finished()) << "the game quit before the walk's last step (" << path << ")";
  EXPECT_TRUE(errors.empty()) << ::testing::PrintToString(errors);
}

std::string CaseName(const ::testing::TestParamInfo<fs::path>& info) {
  std::string name = info.param.stem().string();
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(GameWalks, WalkTest, ::testing::ValuesIn(Walks()), CaseName);

}  // namespace
