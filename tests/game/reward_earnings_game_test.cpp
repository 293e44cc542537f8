/*
 * Plays two touch scripts and compares the whole chain of scenes met and the stored progress with
 * fixed values. The fixture is built anew for each test, so each walk starts from a new game with
 * its own data folder.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/saved_data.h"
#include "shipped_game.h"

using Kestrova::SavedData;

namespace {

// The level-up reward's and the earnings screen's walks on the shipped data, beyond reaching their scenes.
class RewardEarningsGameTest : public ::testing::Test {
 protected:
  void Play(const std::string& walk, double seconds) {
    TouchScript script;
    std::string error;
    ASSERT_TRUE(script.Load((ShippedGame::SourceDir() / "game" / "settings" / "walks" / walk).string(), error))
        << error;
    game.PlayUntil(script, seconds);
  }

  ShippedGame game;
};

TEST_F(RewardEarningsGameTest, TheRewardWalkLevelsUpFromTheBarAndGoesBackToTheMap) {
  Play("reward.txt", 15);
  EXPECT_EQ(game.met, (std::vector<std::string>{"Kestrova_Intro", "Map", "Reward", "Map"}))
      << "next goes back to the scene the bar opened the screen from";
  // The first threshold takes 10 of the 30 and leaves 20, the second takes those 20, which gives
  // level 2 and the 0 expected below.
  EXPECT_EQ(SavedData::GetInt("level", 0), 2) << "30 experience over thresholds of 10 and 20";
  // The fallback of -1 tells a stored 0 from a missing key.
  EXPECT_EQ(SavedData::GetInt("experience", -1), 0);
  EXPECT_TRUE(game.errors.empty()) << ::testing::PrintToString(game.errors);
}

TEST_F(RewardEarningsGameTest, TheEarningsWalkEndsTheBranchAndCountsItsCoins) {
  Play("earnings.txt", 23);
  EXPECT_EQ(game.met, (std::vector<std::string>{"Kestrova_Intro", "Map", "Scene2", "Scene3", "Earnings", "Map"}));
  EXPECT_EQ(SavedData::GetInt("coins", 0), 5) << "counted, not doubled without a video";
  EXPECT_TRUE(game.errors.empty()) << ::testing::PrintToString(game.errors);
}

}  // namespace
