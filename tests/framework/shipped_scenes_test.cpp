#include <gtest/gtest.h>

#include <string>

#include "animation/particles_controller.h"
#include "engine/camera.h"
#include "engine/input.h"
#include "engine/object.h"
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

}  // namespace
