#include <string>

#include "engine/input.h"
#include "engine/pointer/pointer_events.h"
#include "road_fixture.h"

namespace {

// The small game of the road fixture with a next-scene button at the middle of the screen of its
// plain scenes.
class NextSceneButtonTest : public RoadTest {
 protected:
  void SetUp() override {
    RoadTest::SetUp();
    const std::string button = R"(, {"name": "next", "components": [{"type": "NextSceneButton"}]})";
    WriteScene("Scene1", SceneJson("Template49", "2", "Scene2", true, "", button));
    WriteScene("Scene2", SceneJson("Template49", "3", "", true, "", button));
    engine->GetModule<engine::PointerEvents>();
  }
  void Tap(float x, float y) {
    engine->input().SetPointer(0, x, y, true);
    GameFrame();
    engine->input().SetPointer(0, x, y, false);
    GameFrames(40);
  }
};

TEST_F(NextSceneButtonTest, PressGoesOnAlongTheRoad) {
  struct Case {
    std::string scene;
    std::string next;  // the template's next scene, else back to the map
  };
  for (const Case& c : {Case{"Scene1", "Scene2"}, Case{"Scene2", "Map"}}) {
    Fresh();
    engine->GetModule<engine::PointerEvents>();
    Open("Map");  // the live manager
    Open(c.scene);
    GameFrame();  // the button's first frame gives it its circle
    Tap(512, 384);
    EXPECT_EQ(Active(), c.next) << c.scene;
  }
}

TEST_F(NextSceneButtonTest, PressBesideTheCircleStaysInTheScene) {
  Open("Map");
  Open("Scene1");
  GameFrame();
  Tap(512 + 60, 384);  // 0.78 units to the right at 76.8 pixels a unit; the circle's radius is 0.5
  EXPECT_EQ(Active(), "Scene1");
  Tap(512 + 30, 384);
  EXPECT_EQ(Active(), "Scene2");
}

}  // namespace
