#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "club/screens/subscription_manager.h"
#include "club_road_server.h"
#include "shipped_game.h"

// Every walk in the game's settings/walks/ (a touch sequence whose first line is "# reaches <Scene>"),
// played the way the game's program plays it on the shipped data: the walk reaches its scene, leaves it
// again (another scene or the game's quit; a scene loaded over another by being unloaded), runs to
// its last step and logs no error on the way. A new walk file is a new case.
//
// A walk that reaches a club scene plays with the club's server at hand (ClubRoadServer, on loopback):
// the club opens only after a download of its configuration, and offline there is only the retry
// panel.

namespace {

namespace fs = std::filesystem;

std::vector<fs::path> Walks() {
  std::vector<fs::path> walks;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(ShippedGame::SourceDir() / "game" / "settings" / "walks", ec))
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

  std::unique_ptr<ClubRoadServer> server;
  if (Kestrova::Subscription::SubscriptionManager::SubscriptionManager::IsSubscriptionScene(scene))
    server = std::make_unique<ClubRoadServer>();
  // The walk may take a few seconds after its last step (a scene's fade, a quit on the way).
  auto game = server ? std::make_unique<ShippedGame>(server->gameFolder()) : std::make_unique<ShippedGame>();
  if (server) ClubRoadServer::HoldWhileWaiting(*game);
  game->PlayUntil(script, script.lastTime() + 5);
  const bool quit = game->engine().quitRequested();
  const std::vector<std::string> met = game->met, opened = game->opened, closed = game->closed, errors = game->errors;
  game.reset();

  std::string path;
  for (const auto& name : opened) path += (path.empty() ? "" : " -> ") + name;
  const auto reached = std::find(met.begin(), met.end(), scene);
  if (reached == met.end()) {
    // Loaded over the game: left when it is unloaded again.
    ASSERT_NE(std::find(opened.begin(), opened.end(), scene), opened.end())
        << "the walk opened " << path << ", not " << scene;
    EXPECT_NE(std::find(closed.begin(), closed.end(), scene), closed.end())
        << scene << " stays loaded (" << path << ")";
  } else {
    EXPECT_TRUE(quit || reached + 1 != met.end()) << "the walk stays in " << scene << " (" << path << ")";
  }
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
