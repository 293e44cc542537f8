#include <filesystem>

#include "core/deep_linking/deep_linking_manager.h"
#include "devtools/console/content_sdk_debugging.h"
#include "engine/application.h"
#include "engine/engine.h"
#include "engine/scene.h"
#include "engine/scene_manager.h"
#include "engine/temp_folder.h"

namespace {

using Kestrova::DeepLinking::DeepLinkingManager;
using Kestrova::Utils::Debug::Console::ContentSDKDebugging;

// The game's own data: its first scene holds the router, and the game declares no controller.
TEST(GameDeepLinkTest, TheIntroRoutesTheLaunchLinkAndKeepsTheRouterAcrossScenes) {
  ASSERT_TRUE(std::filesystem::exists("game/build_list.json")) << "run from the source folder";
  TempFolder app;
  engine::EngineOptions options;
  options.gameFolder = "game";
  options.appFolder = app.path();
  engine::Engine game(options);
  ASSERT_TRUE(game.scenes().LoadBuildList());
  game.application().absoluteURL = "motradl://mylink/open?item=hat";
  ASSERT_TRUE(game.scenes().LoadScene(0));
  for (int i = 0; i < 150; ++i) game.Step(1.0f / 60.0f);  // the intro moves on once its 1.5 s logo has ended

  EXPECT_EQ(game.scenes().activeScene().name(), "Map");
  ASSERT_TRUE(DeepLinkingManager::instance);
  EXPECT_EQ(DeepLinkingManager::instance->enabled_deep_links().size(), 1u);
  // An enabled link without a controller ends silently.
  game.application().ActivateDeepLink("motradl://mylink/open?item=shoes");
  int deepLinkLines = 0;
  for (const auto& line : ContentSDKDebugging::logQueue.Snapshot())
    deepLinkLines += line.service_name == Kestrova::Utils::Debug::SDKDebug::ServiceName::DeepLinking ? 1 : 0;
  EXPECT_EQ(deepLinkLines, 0);
}

}  // namespace
