/*
 * Plays the tap game as a whole: spawning, the time bar, the removal of copies, the next button,
 * and the loss of lives up to the scene's reload. Fields, lives and data objects are put in place
 * before the first Step, in which the runner picks them up. Results are then read from the
 * runner's state, its list of road objects and its lives.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/scene.h"
#include "engine/scene_manager.h"
#include "framework/game_manager.h"
#include "tap_moving_fixture.h"

using engine::Vector2;
using engine::Vector3;
using Vantor::Template;

namespace {

class Template37Test : public TapMovingTest {};

TEST_F(Template37Test, SpawnsStartAtTheirStartPositionAndAStandingCopyStaysUntilTheEnd) {
  Runner& t = MakeRunner(3, 0.5f);
  auto* bar = engine::Object::Create("bar")->AddComponent<Vantor::SpriteProgressBar>();
  t.spriteProgressBar = bar->HandleAs<Vantor::SpriteProgressBar>();
  Data(t, "still", true, 45, 30, Vector2(2, -1));
  Step();
  EXPECT_FLOAT_EQ(t.startingGameTime, 3);
  ASSERT_EQ(t.roadObjects.size(), 1u) << "the first spawn comes at once";
  Road& first = *t.roadObjects.front();
  Step();
  EXPECT_FLOAT_EQ(first.playObj->position().x, 2);
  EXPECT_FLOAT_EQ(first.playObj->position().y, -1);
  Step(60);
  EXPECT_NEAR(bar->Value(), 1 - t.gameTime / 3, 1e-5) << "the bar shows the time passed";
  // 62 frames have run by now, 1 + 1 + 60, so about 1.03 of the 3 seconds are gone and the bar
  // stands near 0.34.
  EXPECT_NEAR(bar->Value(), 62 * kDt / 3, 1e-4);
  EXPECT_GT(t.roadObjects.size(), 1u);
  EXPECT_TRUE(t.roadObjects.front()) << "a standing copy never leaves";
  EXPECT_EQ(t.roadObjects.front().get(), &first);
  // Three seconds are 180 frames, so the limit of 200 more leaves ample room.
  ASSERT_TRUE(StepUntil([&] { return t.state != Template::STAT_ENABLED; }, 200));
  EXPECT_LE(t.gameTime, 0) << "play ends when the time is up";
}

TEST_F(Template37Test, CopiesThatLeaveOrAreDoneAreRemoved) {
  Runner& t = MakeRunner();
  Road& data = Data(t, "apple", true, 0, 20, Vector2(4.9f, 0));
  Step();
  ASSERT_EQ(t.roadObjects.size(), 1u);
  const Road& leaving = *t.roadObjects.front();
  EXPECT_FALSE(leaving.IsOutsideScreen());
  // Three ways out are tried together: one copy travels off the screen, one is flagged as done and
  // one has its component switched off.
  Road& tapped = InPlay(t, data);
  Road& switchedOff = InPlay(t, data);
  tapped.destroyed = true;
  switchedOff.SetEnabled(false);
  ASSERT_TRUE(StepUntil([&] { return t.roadObjects.empty(); }, 120));
  // An empty list does not yet prove that the objects are gone, so one more frame runs before the
  // search by name.
  Step();
  EXPECT_EQ(engine::Object::Find("apple(Copy)"), nullptr);
}

TEST_F(Template37Test, TheNextButtonShowsOnlyWhenAskedAndEndsTheScene) {
  for (bool show : {true, false}) {
    SCOPED_TRACE(show);
    Runner& t = MakeRunner();
    t.showNextButton = show;
    Vantor::PlayObj& next = Obj("btn_next", Vector3(4, -3, 0));
    Step();
    EXPECT_EQ(t.btnNext.get(), &next);
    EXPECT_EQ(next.object().activeSelf(), show);
    if (show) {
      Tap(next);
      EXPECT_NE(t.state, Template::STAT_ENABLED);
    }
    engine::RemoveImmediate(&t);
    engine::RemoveImmediate(&next.object());
  }
}

TEST_F(Template37Test, TwoLivesThenOneAndTheSceneReloadsOnce) {
  WriteScene("tap37", R"([{"name": "camera", "tag": "MainCamera", "position": [0, 0, -10],
                          "components": [{"type": "Camera", "orthographicSize": 5}]}])");
  engine->scenes().LoadScene("tap37");
  Step();
  // Loading replaced the earlier scene, so the fixture's camera pointer has to be taken anew.
  camera = engine::Camera::main();
  Manager();
  Runner& t = MakeRunner();
  Vantor::PlayObj& left = Life("left", -4);
  Vantor::PlayObj& right = Life("right", -3);
  Road& data = Data(t, "bomb", false, 45, 0, Vector2(1, 1));
  Step();
  ASSERT_EQ(t.availableLives.size(), 2u);
  InPlay(t, data).SetClick();
  EXPECT_FALSE(right.visible) << "the last life goes first";
  EXPECT_TRUE(left.visible);
  EXPECT_EQ(Vantor::GameManager::s_currentSceneOperation, nullptr) << "no reload with two lives";
  // The reload hangs on the lives left before the tap: going from 2 to 1 asks for none, going from
  // 1 to 0 does.
  InPlay(t, data).SetClick();
  EXPECT_FALSE(left.visible);
  EXPECT_TRUE(t.availableLives.empty());
  const auto reload = Vantor::GameManager::s_currentSceneOperation;
  ASSERT_NE(reload, nullptr) << "one life left: the scene reloads";
  // Neither a direct call nor another wrong tap may replace the pending operation once the lives
  // are used up.
  t.DecreaseLife();
  InPlay(t, data).SetClick();
  EXPECT_EQ(Vantor::GameManager::s_currentSceneOperation, reload) << "and asks for no second reload";
}

}  // namespace
