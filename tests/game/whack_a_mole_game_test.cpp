#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/saved_data.h"
#include "framework/scene_status_list.h"
#include "framework/template.h"
#include "shipped_game.h"
#include "templates/play/template38.h"

namespace {

// The whack-a-mole walk on the shipped data: the taps on the correct moles pay, the one tap on a bomb
// takes one of the three lives, and the game runs out of time and goes back to the map.
TEST(WhackAMoleGameTest, TheWalkPaysForMolesLosesOneLifeAndEndsOnTheMap) {
  TouchScript script;
  std::string error;
  ASSERT_TRUE(
      script.Load((ShippedGame::SourceDir() / "game" / "settings" / "walks" / "whackamole.txt").string(), error))
      << error;
  ShippedGame game;
  game.PlayUntil(script, 18);
  ASSERT_EQ(game.engine().scenes().activeScene().name(), "WhackAMole");
  auto* t = dynamic_cast<Vantor::Template38*>(Vantor::Template::activeInstance.get());
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->lives_left(), 2);
  EXPECT_EQ(t->wrong_actions, 1);
  EXPECT_GE(Kestrova::SavedData::GetInt("coins", 0), 8) << "the correct moles are hit again and again";

  game.PlayUntil(script, script.lastTime());
  EXPECT_EQ(game.met, (std::vector<std::string>{"Kestrova_Intro", "Map", "WhackAMole", "Map"}));
  EXPECT_TRUE(Vantor::SceneStatusList::GetSceneStatus("WhackAMole", Vantor::SceneStatusList::SceneStatus::COMPLETED));
  EXPECT_TRUE(game.errors.empty()) << ::testing::PrintToString(game.errors);
}

}  // namespace
