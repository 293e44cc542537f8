/*
 * Loads the game's own endpoint file and small JSON texts into the settings store and checks what
 * the typed getters give back. The first two tests read the real file, so they fail when a key
 * there is missing or has the wrong type. The others cover overrides, defaults and input that
 * cannot be loaded.
 */
#include "engine/game_settings.h"
#include "platform/ad_standin_defaults.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// Without GAME_SOURCE_DIR the path is relative to the working directory, so the tests then have to
// run from the source root.
std::string GameDataFolder() {
  const char* source = std::getenv("GAME_SOURCE_DIR");
  return std::string(source ? source : ".") + "/game/";
}

TEST(GameSettingsTest, TheGamesEndpointFileNamesEveryBaseAddress) {
  engine::GameSettings settings;
  std::string error;
  ASSERT_TRUE(settings.LoadFromFile(GameDataFolder() + engine::GameSettings::kEndpointsFile, &error)) << error;
  for (const char* key : {"config_url_1", "config_url_2", "api_base_url", "event_service_url", "club_backend_url",
                          "snapshot_server_url"}) {
    SCOPED_TRACE(key);
    const std::string url = settings.GetString(key);
    // Starting the backward search at position 0 lets it match at the start only, so this tests
    // the prefix.
    EXPECT_EQ(url.rfind("https://", 0), 0u);
    EXPECT_EQ(url.back(), '/');
  }
}

// The ad SDK stand-ins read their answers from these keys; a missing or mistyped one would leave
// them on their built-in answers without a word.
TEST(GameSettingsTest, TheGamesSettingsGiveTheAdStandInsTheirAnswers) {
  engine::GameSettings settings;
  std::string error;
  ASSERT_TRUE(settings.LoadFromFile(GameDataFolder() + engine::GameSettings::kEndpointsFile, &error)) << error;
  for (const char* key : {platform::AdStandInDefaults::kFillSetting, platform::AdStandInDefaults::kRewardSetting}) {
    SCOPED_TRACE(key);
    // A missing or mistyped key gives back the default, which would be false once and true once.
    // The two reads agree just when a real bool is stored.
    EXPECT_EQ(settings.GetBool(key, false), settings.GetBool(key, true)) << "a bool";
  }
  // The default 0 fails the check, so the key must be present with at least 1.
  EXPECT_GE(settings.GetInt(platform::AdStandInDefaults::kFramesOpenSetting, 0), 1);
}

TEST(GameSettingsTest, OverridesWinAndWrongTypesGiveTheDefault) {
  engine::GameSettings settings;
  ASSERT_TRUE(settings.LoadFromText(R"({"api_base_url":"https://a/","timeout":30,"ratio":0.5,"debug":true})"));
  settings.SetOverride("api_base_url", "http://127.0.0.1:5000/");
  EXPECT_EQ(settings.GetString("api_base_url"), "http://127.0.0.1:5000/");
  EXPECT_EQ(settings.GetInt("timeout"), 30);
  // A whole number can be read as a double too; the reverse is not covered here.
  EXPECT_DOUBLE_EQ(settings.GetDouble("timeout"), 30.0);
  EXPECT_DOUBLE_EQ(settings.GetDouble("ratio"), 0.5);
  EXPECT_TRUE(settings.GetBool("debug"));
  EXPECT_EQ(settings.GetInt("api_base_url", -1), -1);
  EXPECT_EQ(settings.GetString("missing", "fallback"), "fallback");
  // The override lay over the loaded value without replacing it, so clearing it brings the file's
  // address back.
  settings.ClearOverrides();
  EXPECT_EQ(settings.GetString("api_base_url"), "https://a/");
}

TEST(GameSettingsTest, MissingOrBrokenFilesLeaveNoValues) {
  engine::GameSettings settings;
  std::string error;
  EXPECT_FALSE(settings.LoadFromFile("/nonexistent/settings.json", &error));
  EXPECT_FALSE(error.empty());
  // This is valid JSON, but the top level must be an object.
  EXPECT_FALSE(settings.LoadFromText("[1,2]"));
  EXPECT_FALSE(settings.LoadFromText("{broken"));
  EXPECT_FALSE(settings.Has("api_base_url"));
}

}  // namespace
