#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "apps/touch_script.h"
#include "console_fixture.h"
#include "core/kestrova.h"
#include "core/load_time_registration.h"
#include "engine/application.h"
#include "engine/scene_manager.h"

namespace {

using namespace console_test;

// The console's walk, played as the game plays it on its shipped data.
class ConsoleWalkTest : public ConsoleFixture {
 protected:
  void SetUp() override {
    ConsoleFixture::SetUp();
    for (const char* part : {"resources", "scenes", "build_list.json", "settings"}) CopyShipped(part);
    Restart();  // reads the shipped settings
    engine->application().identifier = engine->gameSettings().GetString("application_identifier");
    // This closed network has no configuration server: fail fast to the embedded copy.
    engine->gameSettings().SetOverride("config_url_1", "http://127.0.0.1:1/");
    engine->gameSettings().SetOverride("config_url_2", "http://127.0.0.1:1/");
    Kestrova::SavedData::Init();
  }
  // Plays the walk to its end (or for `seconds`), the way the game's program does.
  void Play(const std::string& walk, double seconds) {
    TouchScript script;
    std::string error;
    ASSERT_TRUE(script.Load(walk, error)) << error;
    Kestrova::LoadTimeRegistration::Run();
    ASSERT_TRUE(engine->scenes().LoadBuildList());
    ASSERT_TRUE(engine->scenes().LoadScene(0));
    while (!engine->quitRequested() && engine->time().unscaledTimeExact < seconds) {
      script.Feed(engine->time().unscaledTimeExact, *engine);
      GameFrame();
    }
  }
};

TEST_F(ConsoleWalkTest, TheWalkOpensTheConsoleAndListsTheCommands) {
  const auto walk =
      std::filesystem::path(std::getenv("GAME_SOURCE_DIR")) / "game" / "settings" / "walks" / "console.txt";
  std::ifstream in(walk);
  std::string first;
  std::getline(in, first);
  EXPECT_EQ(first, "# reaches Map");
  Play(walk.string(), 9.5);  // before its Back
  EXPECT_EQ(engine->scenes().activeScene().name(), "Map");
  ASSERT_TRUE(DebugConsole::instance);
  EXPECT_TRUE(DebugConsole::console_open);
  EXPECT_EQ(Kestrova::SavedData::GetInt(DebugConsole::KEY_SAVED_STATE, 0), 1);
  EXPECT_TRUE(Logs().object().activeInHierarchy());
  const auto rows = Rows(Logs());
  ASSERT_FALSE(rows.empty());
  // The help command's answer; later rows may come from the scene (the map measures its frame rate).
  const auto help = std::find_if(rows.rbegin(), rows.rend(), [](const std::string& row) {
    return row.substr(0, row.find('\n')) == "List of all available commands:";
  });
  EXPECT_NE(help, rows.rend());
  // The window lives on the main object, through the scene loads.
  EXPECT_TRUE(DebugConsole::instance->object().IsChildOf(&Kestrova::Kestrova::instance->object()));
}

}  // namespace
