#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/animation/skeleton_animation.h"
#include "engine/object.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture2d.h"
#include "framework/object_sub_type.h"
#include "framework/play_obj.h"
#include "shipped_game.h"

namespace {

namespace fs = std::filesystem;

// The smart walk on the shipped data: in Decorate the tray's items go on the plate and the dancer
// dances; Next writes the plate's picture, which the map's plate then shows.
TEST(SmartWalkTest, TheDecoratedPlateIsSavedAndTheMapShowsIt) {
  TouchScript script;
  std::string error;
  ASSERT_TRUE(script.Load((ShippedGame::SourceDir() / "game" / "settings" / "walks" / "smart.txt").string(), error))
      << error;
  ShippedGame game;
  game.PlayUntil(script, 9.5);  // after the taps on the tray and the dancer, before Next
  ASSERT_EQ(game.engine().scenes().activeScene().name(), "Decorate");
  int imgID = -1;
  for (auto* obj : game.engine().FindComponentsOfType<Vantor::PlayObj>())
    if (obj->subtype == Vantor::ObjectSubType::TYPE_SMART_OBJECT) imgID = obj->imgID;
  ASSERT_GT(imgID, 0);
  const engine::Object* dancer = engine::Object::Find("dancer");
  ASSERT_NE(dancer, nullptr);
  EXPECT_EQ(dancer->GetComponent<engine::SkeletonAnimation>()->AnimationName(), "dance");

  game.PlayUntil(script, 13.5);  // back on the map
  ASSERT_EQ(game.engine().scenes().activeScene().name(), "Map");
  const fs::path file = fs::path(game.engine().application().persistentDataPath) / "smart" /
                        ("smartObj_" + std::to_string(imgID) + ".png");
  std::ifstream in(file, std::ios::binary);
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  engine::Texture2D picture;
  ASSERT_TRUE(picture.LoadImage(bytes)) << file;
  // The plate (5.6 units in its own space) at 100 pixels a unit, with the apple on it.
  EXPECT_NEAR(picture.width(), 560, 4);
  EXPECT_NEAR(picture.height(), 560, 4);
  const engine::Color32 middle = picture.GetPixel32(picture.width() / 2, picture.height() / 2);
  EXPECT_EQ(middle.a, 255) << "the plate is opaque";

  const engine::Object* plate = engine::Object::Find("plate");
  ASSERT_NE(plate, nullptr);
  const auto* sprite = plate->GetComponent<engine::SpriteRenderer>();
  ASSERT_TRUE(sprite && sprite->sprite && sprite->sprite->texture());
  EXPECT_TRUE(sprite->sprite->texture()->texels().pixels == picture.texels().pixels)
      << "the map's plate shows the saved picture, not its own sprite";
  EXPECT_TRUE(game.errors.empty()) << ::testing::PrintToString(game.errors);
}

}  // namespace
