/*
 * Drives the shipped game with touch scripts and checks what each one leaves behind: the order of
 * scenes met, the completed status, the stored numbers and the logged lines. A test calls Play
 * once, which steps the game to a given second of game time, and then reads the results from the
 * fixture's game and from the static SceneStatusList and SavedData. The expected numbers rest on
 * the script, the shipped data and the stopping time together, so a change to one of them can call
 * for a change here.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/saved_data.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "framework/game_manager.h"
#include "framework/scene_status_list.h"
#include "framework/timer.h"
#include "shipped_game.h"

using Vantor::SceneStatusList;

namespace {

// What some of the play templates' walks do on the shipped data, beyond reaching their scenes.
class PlayTemplatesGameTest : public ::testing::Test {
 protected:
  // The seconds count from the start of the game, not from this call. A script that fails to load
  // ends only this method, and the calling test goes on to its own expectations.
  void Play(const std::string& walk, double seconds) {
    TouchScript script;
    std::string error;
    ASSERT_TRUE(script.Load((ShippedGame::SourceDir() / "game" / "settings" / "walks" / walk).string(), error))
        << error;
    // Added before the first step so that lines holds the messages of the whole walk, whatever
    // their log type; those logged while the game was being constructed are not in it.
    game.engine().log().AddListener(
        [this](engine::LogType, const std::string& message, const std::string&) { lines.push_back(message); });
    game.PlayUntil(script, seconds);
  }
  // The whole line has to match; a message that merely contains the text does not count.
  bool Logged(const std::string& line) const {
    for (const auto& l : lines)
      if (l == line) return true;
    return false;
  }

  ShippedGame game;
  std::vector<std::string> lines;
};

TEST_F(PlayTemplatesGameTest, TheEraseWalkRubsTheFrostOutUntilTheSceneEnds) {
  Play("erase.txt", 11);
  EXPECT_TRUE(SceneStatusList::GetSceneStatus("Erase", SceneStatusList::SceneStatus::COMPLETED));
  // A name is added to met only when the active scene's name changes, so back() is the latest
  // scene noted.
  EXPECT_EQ(game.met.back(), "Map") << "the end of the scene leads back to the map";
  EXPECT_TRUE(game.errors.empty()) << ::testing::PrintToString(game.errors);
}

TEST_F(PlayTemplatesGameTest, TheLaneRunnerWalkCatchesFruitAndPlaysTheRunnerToItsEnd) {
  Play("lanerunner.txt", 31);
  EXPECT_EQ(game.met, (std::vector<std::string>{"Kestrova_Intro", "Map", "LaneRunner", "Map"}))
      << "the time ran out with lives left: no restart";
  EXPECT_TRUE(SceneStatusList::GetSceneStatus("LaneRunner", SceneStatusList::SceneStatus::COMPLETED));
  EXPECT_GT(Kestrova::SavedData::GetInt("coins", 0), 0) << "fruit was caught";
  EXPECT_TRUE(game.errors.empty()) << ::testing::PrintToString(game.errors);
}

TEST_F(PlayTemplatesGameTest, TheMovieWalkFindsNoVideoWithoutAdNetworks) {
  Play("movie.txt", 9);
  EXPECT_TRUE(Logged("Can't Display Rewarded Video Ad"));
  EXPECT_EQ(game.met.back(), "MovieTheater");
}

TEST_F(PlayTemplatesGameTest, TheDailyWalkCollectsTheFirstDayAndStoresTheStreak) {
  Play("daily.txt", 16);
  EXPECT_EQ(game.met, (std::vector<std::string>{"Kestrova_Intro", "Map", "DailyReward", "Map"}))
      << "the locked castle opened nothing";
  EXPECT_EQ(Kestrova::SavedData::GetInt("DaysInARow", 0), 1);
  EXPECT_EQ(Kestrova::SavedData::GetInt("coins", 0), 10) << "the first day's card";
  EXPECT_TRUE(game.errors.empty()) << ::testing::PrintToString(game.errors);
}

TEST_F(PlayTemplatesGameTest, TheTapWalkCollectsBothFruitsWithTheBasketAndTheSceneEnds) {
  Play("tap.txt", 15);
  EXPECT_EQ(game.met, (std::vector<std::string>{"Kestrova_Intro", "Map", "Tap", "Reward"}))
      << "the fruits' stars fill the level bar, so the scene leads on to the level-up reward";
  EXPECT_TRUE(SceneStatusList::GetSceneStatus("Tap", SceneStatusList::SceneStatus::COMPLETED));
  // Two fruits at 5 coins make 10; one fruit counted twice would give 15.
  EXPECT_EQ(Kestrova::SavedData::GetInt("coins", 0), 10) << "5 for each fruit, each once";
  EXPECT_TRUE(game.errors.empty()) << ::testing::PrintToString(game.errors);
}

TEST_F(PlayTemplatesGameTest, TheMemoryWalkFindsEveryPairDespiteADoubleTap) {
  Play("memory.txt", 20);
  EXPECT_TRUE(SceneStatusList::GetSceneStatus("Memory", SceneStatusList::SceneStatus::COMPLETED));
  EXPECT_EQ(game.met, (std::vector<std::string>{"Kestrova_Intro", "Map", "Memory", "Reward"}))
      << "the pairs' stars fill the level bar, so the game leads on to the level-up reward";
  // 30 coins over three pairs is 10 a pair, so a pair paid twice because of the double tap would
  // show as 40.
  EXPECT_EQ(Kestrova::SavedData::GetInt("coins", 0), 30) << "three pairs";
  EXPECT_TRUE(game.errors.empty()) << ::testing::PrintToString(game.errors);
}

TEST_F(PlayTemplatesGameTest, TheClickIndicatedWalkFindsEveryObjectInTurnBeforeTheCountdownEnds) {
  Play("clickindicated.txt", 16);
  EXPECT_TRUE(SceneStatusList::GetSceneStatus("ClickIndicated", SceneStatusList::SceneStatus::COMPLETED));
  EXPECT_EQ(game.met, (std::vector<std::string>{"Kestrova_Intro", "Map", "ClickIndicated", "Map"}));
  EXPECT_EQ(game.engine().FindComponentOfType<Vantor::Timer>(true), nullptr) << "the countdown went with the game";
  // Fatal, because the next line dereferences the instance.
  ASSERT_NE(Vantor::GameManager::instance.get(), nullptr);
  EXPECT_FALSE(Vantor::GameManager::instance->timerEnabled);
  EXPECT_TRUE(game.errors.empty()) << ::testing::PrintToString(game.errors);
}

}  // namespace
