#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "ads/ad_services.h"
#include "ads/ads_per_minute_tracker.h"
#include "ads/ovik_pulse_listener.h"
#include "ads/soomla_wrapper.h"
#include "apps/touch_script.h"
#include "console_fixture.h"
#include "core/ab_testing.h"
#include "core/app_config.h"
#include "core/consent_package.h"
#include "core/kestrova.h"
#include "core/load_time_registration.h"
#include "core/privacy_settings.h"
#include "core/sfbx/sfbx_wrapper.h"
#include "devtools/fps_tracker_controller.h"
#include "engine/application.h"
#include "engine/scene_manager.h"

namespace {

using namespace console_test;

// The console's walk, played as the game plays it on its shipped data.
class ConsoleWalkTest : public ConsoleFixture {
 protected:
  void SetUp() override {
    ResetGame();
    ConsoleFixture::SetUp();
    for (const char* part : {"resources", "scenes", "build_list.json", "settings"}) CopyShipped(part);
    Restart();  // reads the shipped settings
    engine->application().identifier = engine->gameSettings().GetString("application_identifier");
    // This closed network has no configuration server: fail fast to the embedded copy.
    engine->gameSettings().SetOverride("config_url_1", "http://127.0.0.1:1/");
    engine->gameSettings().SetOverride("config_url_2", "http://127.0.0.1:1/");
    Kestrova::SavedData::Init();
  }
  void TearDown() override {
    ConsoleFixture::TearDown();
    ResetGame();
  }
  static void ResetGame() {
    Kestrova::Kestrova::ResetForTests();
    Kestrova::AppConfig::ResetForTests();
    Kestrova::ABTesting::ResetForTests();
    Kestrova::PrivacySettings::ResetForTests();
    Kestrova::Ads::AdServices::ResetForTests();
    Kestrova::SoomlaWrapper::ResetForTests();
    Kestrova::OvikPulseListener::ResetForTests();
    Kestrova::LoadTimeRegistration::ResetForTests();
    Kestrova::SFBX::SFBXWrapper::ResetForTests();
    Kestrova::ConsentPackage::ResetForTests();
    Kestrova::Ads::AdsPerMinuteTracker::ResetForTests();
    Kestrova::FPSTrackerController::ResetForTests();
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
  const auto walk = std::filesystem::path(std::getenv("GAME_SOURCE_DIR")) / "game" / "settings" / "walks" / "console.txt";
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
  EXPECT_EQ(rows.back().substr(0, rows.back().find('\n')), "List of all available commands:");
  // The window lives on the main object, through the scene loads.
  EXPECT_TRUE(DebugConsole::instance->object().IsChildOf(&Kestrova::Kestrova::instance->object()));
}

}  // namespace
