/*
 * Takes a local snapshot in the middle of a scripted walk, plays on until the saved numbers have
 * changed, then loads the snapshot and expects the earlier numbers again. One script serves both
 * stretches, since PlayUntil stops at a point in game time and the next call goes on from there.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/saved_data.h"
#include "devtools/snapshots/game_snapshot_controller.h"
#include "shipped_game.h"

using Kestrova::SavedData;
using Kestrova::SavedDataManager::GameSnapshotController;
using Kestrova::SavedDataManager::SnapshotStorageType;

namespace {

// The map's walk: its ripe coin at 5 s and its star at 5.7 s (experience); the level bar at 7 s opens
// the level-up reward, which turns the experience into level 1.
TEST(SnapshotGameTest, ASnapshotOfAPlayedGameBringsItsSavedDataBack) {
  TouchScript script;
  std::string error;
  ASSERT_TRUE(script.Load((ShippedGame::SourceDir() / "game" / "settings" / "walks" / "map.txt").string(), error))
      << error;
  ShippedGame game;
  std::vector<std::string> messages;
  GameSnapshotController::MessageEvent.Add(
      [&](const GameSnapshotController::Message& m) { messages.push_back(m.text); });

  // Stops after the coin and the star but before the tap on the level bar, so the snapshot holds
  // experience not yet spent.
  game.PlayUntil(script, 6.5);
  const int coins = SavedData::GetInt("coins", -1);
  const int level = SavedData::GetInt("level", -1);
  const int experience = SavedData::GetInt("experience", -1);
  ASSERT_GT(coins, 0);
  GameSnapshotController::CreateSnapshot("before the level", SnapshotStorageType::Local);

  game.PlayUntil(script, 9.0);
  ASSERT_EQ(game.met.back(), "Reward");
  // Both values must have moved, or finding the old ones after the load would prove nothing.
  ASSERT_NE(SavedData::GetInt("experience", -1), experience);
  ASSERT_NE(SavedData::GetInt("level", -1), level);

  const auto snapshots = GameSnapshotController::GetSnapshots(SnapshotStorageType::Local).Result();
  ASSERT_EQ(snapshots.size(), 1u);
  GameSnapshotController::Load(snapshots[0]);
  // The list has been collecting since before the snapshot was made, so this also shows that
  // making and listing it sent no message.
  EXPECT_EQ(messages, (std::vector<std::string>{"Saved data resetted", "Loaded 'before the level'"}));
  EXPECT_EQ(SavedData::GetInt("coins", -1), coins);
  EXPECT_EQ(SavedData::GetInt("level", -1), level);
  EXPECT_EQ(SavedData::GetInt("experience", -1), experience);
  // What the files hold, read anew.
  SavedData::Init();
  EXPECT_EQ(SavedData::GetInt("coins", -1), coins);
  EXPECT_TRUE(game.errors.empty()) << ::testing::PrintToString(game.errors);
}

}  // namespace
