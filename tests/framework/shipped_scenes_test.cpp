#include <gtest/gtest.h>

#include <string>

#include "animation/particles_controller.h"
#include "engine/camera.h"
#include "engine/input.h"
#include "engine/object.h"
#include "engine/text/text_mesh.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/bars_container.h"
#include "framework/coin_system.h"
#include "framework/level_up_system.h"
#include "framework/progress_bar.h"
#include "road_fixture.h"

namespace {

// The game's own scenes, as shipped: what a child can tap does what it shows.
class ShippedScenesTest : public RoadTest {
 protected:
  void SetUp() override {
    RoadTest::SetUp();
    CopyShipped("resources");
    CopyShipped("scenes");
    CopyShipped("build_list.json");
    engine->scenes().LoadBuildList();
  }
  // A finger down and up on an object, one frame each.
  void Tap(const std::string& name) {
    const auto at = engine::Camera::main()->WorldToScreenPoint(engine::Object::Find(name)->transform().position());
    engine->input().SetPointer(0, at.x, at.y, true);
    GameFrame();
    engine->input().SetPointer(0, at.x, at.y, false);
    GameFrame();
  }
  void Settle() { GameFrames(90); }
};

TEST_F(ShippedScenesTest, TheMapsHouseAndTreeOpenTheirScenes) {
  for (const auto& [object, scene] : {std::pair<std::string, std::string>{"house", "Scene1"}, {"tree", "Scene2"}}) {
    Open("Map");
    Settle();
    Tap(object);
    Settle();
    EXPECT_EQ(Active(), scene) << object;
  }
}

TEST_F(ShippedScenesTest, TappingTheStarOfTheFirstSceneBurstsIntoParticles) {
  Open("Scene1");
  Settle();
  auto* fx = engine::Object::Find("star_fx")->GetComponent<ParticlesController>();
  ASSERT_NE(fx, nullptr);
  EXPECT_TRUE(fx->particles.empty());
  Tap("star");
  EXPECT_FALSE(fx->particles.empty());
  EXPECT_TRUE(logged.empty()) << logged.front();
}

// The map carries the coin counter and the level bar, switched on and kept for the play scenes: its
// ripe coin and its star earn coins and experience, and the full level bar opens the level-up reward,
// which gives the level and whose next button leads back to the map.
TEST_F(ShippedScenesTest, TheMapEarnsCoinsAndALevelAndTheBarsGoAlong) {
  Open("Map");
  Settle();
  auto* coins = Vantor::CoinSystem::instance.get();
  auto* levels = Vantor::LevelUpSystem::instance.get();
  ASSERT_TRUE(coins && levels);
  EXPECT_EQ(coins->currentCoinsText->text, "0");
  EXPECT_EQ(levels->levelText->text, "0");
  EXPECT_FALSE(levels->redDot->activeSelf());

  Tap("coin_tree");
  Settle();
  EXPECT_EQ(coins->Coins(), 5);
  EXPECT_EQ(coins->currentCoinsText->text, "5");
  EXPECT_EQ(Kestrova::SavedData::GetInt("coins", 0), 5);

  auto* star = engine::Object::Find("btn_star")->GetComponent<engine::Button>();
  ASSERT_NE(star, nullptr);
  star->onClick.Invoke();
  Settle();
  EXPECT_EQ(levels->experience, levels->levelUpScore);
  EXPECT_TRUE(levels->redDot->activeSelf());

  Tap("Level Bar");
  Settle();
  ASSERT_EQ(Active(), "Reward");
  EXPECT_EQ(levels->currentLevel, 1);
  EXPECT_EQ(levels->levelText->text, "1");
  EXPECT_EQ(coins->currentCoinsText->text, "5");
  EXPECT_EQ(Kestrova::SavedData::GetInt("level", 0), 1);
  Tap("btn_next_custom");
  Settle();
  ASSERT_EQ(Active(), "Map");
  EXPECT_EQ(Vantor::LevelUpSystem::instance.get(), levels) << "the bar came back with the map";
  EXPECT_FALSE(levels->redDot->activeSelf());
  Settle();  // the map glides back to its middle

  Tap("house");
  Settle();
  ASSERT_EQ(Active(), "Scene1");
  EXPECT_EQ(Vantor::CoinSystem::instance.get(), coins);
  EXPECT_TRUE(coins->object().activeInHierarchy());
  EXPECT_TRUE(levels->object().activeInHierarchy());
  EXPECT_EQ(engine->FindComponentsOfType<Vantor::BarsContainer>(true).size(), 1u);
  EXPECT_TRUE(logged.empty()) << logged.front();
}

// The intro's loading bar fills its picture and shows the percent.
TEST_F(ShippedScenesTest, TheIntroBarFillsWithItsPercent) {
  engine->scenes().LoadScene("Kestrova_Intro");
  auto* bar = engine->FindComponentOfType<Vantor::ProgressBar>(true);
  ASSERT_NE(bar, nullptr);
  auto* fill = bar->object().GetComponent<engine::Image>();
  auto* text = bar->object().GetComponent<engine::Text>();
  ASSERT_TRUE(fill && text);
  EXPECT_EQ(fill->type, engine::ImageType::Filled);
  ASSERT_TRUE(fill->sprite);
  for (const float value : {0.25f, 0.5f, 0.99f}) {
    bar->SetValue(value);
    bar->Step();
    EXPECT_FLOAT_EQ(fill->fillAmount, value);
    EXPECT_EQ(text->text, std::to_string(static_cast<int>(value * 100)) + "%");
  }
}

}  // namespace
