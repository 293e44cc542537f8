#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/application.h"
#include "shipped_game.h"

namespace {

// The Saved Data walk on the shipped game: the console's tab saves the player's data as a snapshot.
TEST(SavedDataWalkTest, TheWalkSavesTheWalkCheckSnapshot) {
  TouchScript script;
  std::string error;
  ASSERT_TRUE(script.Load((ShippedGame::SourceDir() / "game" / "settings" / "walks" / "snapshot.txt").string(), error))
      << error;
  ShippedGame game;
  game.PlayUntil(script, 10.0);  // before its Back
  const std::filesystem::path data = game.engine().application().persistentDataPath;
  EXPECT_TRUE(std::filesystem::is_regular_file(data / "game_snapshots" / "walk-check" / "saved_data.json"));
  EXPECT_EQ(game.met.back(), "Map");
  EXPECT_TRUE(game.errors.empty()) << ::testing::PrintToString(game.errors);
}

}  // namespace
