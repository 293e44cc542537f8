#include <gtest/gtest.h>

#include <string>

#include "core/saved_data.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "engine/scene_manager.h"
#include "framework/game_manager.h"
#include "shipped_game.h"

namespace {

bool Worn(const char* name) {
  engine::Object* o = engine::Object::Find(name);
  return o && o->activeInHierarchy();
}

// The wardrobe walk up to its first pick: the apple's cell, tapped, puts the apple on and stores it
// as worn; the scene loaded again starts with the apple on, and the orange still off.
TEST(DressupSceneTest, AnItemWornByATapIsWornAgainAfterTheSceneReloads) {
  TouchScript script;
  std::string error;
  ASSERT_TRUE(script.Load((ShippedGame::SourceDir() / "game" / "settings" / "walks" / "dressup.txt").string(), error))
      << error;
  ShippedGame game;
  game.PlayUntil(script, 7.6);
  ASSERT_EQ(game.engine().scenes().activeScene().name(), "Dressup");
  EXPECT_TRUE(Worn("apple"));
  EXPECT_FALSE(Worn("orange"));
  EXPECT_EQ(Kestrova::SavedData::GetString("_Scene_id_45_Used_Items", ""),
            R"({"items":[{"category":0,"pos_x":0.0,"pos_y":0.0,"item_index":-1,"depth_index":0.0}]})");

  Vantor::GameManager::ReloadScene();
  TouchScript none;
  game.PlayUntil(none, 10.0);
  ASSERT_EQ(game.engine().scenes().activeScene().name(), "Dressup");
  EXPECT_TRUE(Worn("apple"));
  EXPECT_FALSE(Worn("orange"));
  EXPECT_TRUE(game.errors.empty()) << ::testing::PrintToString(game.errors);
}

}  // namespace
