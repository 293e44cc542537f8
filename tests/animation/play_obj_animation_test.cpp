/*
 * Checks how the transform a play object shows is built from its logical transform and the offsets
 * of its controller's animations. Load makes a scene object with both components and gives the
 * controller a probe; a test then starts the slot through the play object and runs engine frames.
 * The probe moves on once a frame, and the expected values follow from the fraction of the cycle
 * reached.
 */
#include <gtest/gtest.h>

#include "animation/scripted_animations/scripted_animation_controller.h"
#include "engine/transform.h"
#include "framework/framework_fixture.h"
#include "framework/play_obj.h"
#include "probe_animation.h"

namespace {

using Kestrova::ScriptedAnimations::Animation_test_probe;
using Kestrova::ScriptedAnimations::ScriptedAnimationController;
using Vantor::PlayObj;
// At speed 4 a frame is 4 / 64 = 1/16 of a cycle; being a power of two, it adds up without
// rounding.
constexpr float kDt = 1.0f / 64.0f;

void ExpectNear(const engine::Vector3& actual, const engine::Vector3& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// A play object with a controller whose CLICK slot moves by (2, 1), grows by (1, 0.5) and turns by 90
// degrees over one cycle of 16 frames.
class PlayObjAnimationTest : public FrameworkTest {
 protected:
  // The extra fields are pasted right after the type, so a non-empty string has to begin with a
  // comma.
  void Load(const std::string& playObjFields = "") {
    WriteScene("s", R"([{"name": "obj", "position": [1, 2, 3], "scale": [2, 2, 1],
                         "components": [{"type": "PlayObj")" + playObjFields + R"(},
                                        {"type": "ScriptedAnimationController"}]}])");
    engine->scenes().LoadScene("s");
    Frames(2, kDt);
    auto* o = engine::Object::Find("obj");
    ASSERT_NE(o, nullptr);
    play = o->GetComponent<PlayObj>();
    probe = std::make_shared<Animation_test_probe>();
    probe->SetSpeed(4);
    probe->SetAmount(90);
    // Without this flag the probe ignores its amount of 90 and writes no rotation.
    probe->writeRotation = true;
    probe->SetDirection({2, 1});
    probe->settings()->SetScale({1, 0.5f});
    o->GetComponent<ScriptedAnimationController>()->SetAnimation(PlayObj::Event::CLICK, probe);
  }
  PlayObj* play = nullptr;
  std::shared_ptr<Animation_test_probe> probe;
};

TEST_F(PlayObjAnimationTest, FrameStepWritesTheLogicalTransformPlusTheSummedOffsets) {
  Load();
  ASSERT_TRUE(play->hasAnimator());
  play->PlaySlotAnimation(PlayObj::Event::CLICK);
  Frames(8, kDt);  // half a cycle
  ExpectNear(play->transform().position(), {2, 2.5f, 3});
  // The scale offset counts in proportion to the logical scale: at half a cycle it is (0.5, 0.25),
  // so 2 + 2 × 0.5 = 3 and 2 + 2 × 0.25 = 2.5.
  ExpectNear(play->transform().localScale(), {3, 2.5f, 1});
  EXPECT_NEAR(play->transform().eulerAngles().z, 45, 1e-3f);
  ExpectNear(play->position(), {1, 2, 3});  // the logical transform stays
  EXPECT_EQ(play->AnimationSlotCompletedPercentage(PlayObj::Event::CLICK), 50);

  // Writing the transform again in the same frame does not advance the animations again.
  play->UpdatePosition();
  ExpectNear(play->transform().position(), {2, 2.5f, 3});
  Frames(1, kDt);
  // Nine frames are 9/16 = 0.5625 of the cycle: x = 1 + 2 × 0.5625. Had UpdatePosition advanced
  // the probe too, x would be 2.25.
  ExpectNear(play->transform().position(), {2.125f, 2.5625f, 3});
  EXPECT_TRUE(play->HasAnimationSlot(PlayObj::Event::CLICK));
  EXPECT_FALSE(play->HasAnimationSlot(PlayObj::Event::WRONG));
}

TEST_F(PlayObjAnimationTest, PositionOverrideSwitchedOffKeepsThePositionButNotScaleOrRotation) {
  Load();
  play->disablePositionOverrideByAnimation = true;
  play->PlaySlotAnimation(PlayObj::Event::CLICK);
  Frames(8, kDt);
  ExpectNear(play->transform().position(), {1, 2, 3});
  ExpectNear(play->transform().localScale(), {3, 2.5f, 1});
  EXPECT_NEAR(play->transform().eulerAngles().z, 45, 1e-3f);
}

TEST_F(PlayObjAnimationTest, WithoutAControllerSlotCallsDoNothingAndCompletionIs100) {
  WriteScene("s", R"([{"name": "obj", "components": [{"type": "PlayObj"}]}])");
  engine->scenes().LoadScene("s");
  Frames(2, kDt);
  auto* p = engine::Object::Find("obj")->GetComponent<PlayObj>();
  EXPECT_FALSE(p->hasAnimator());
  p->PlaySlotAnimation(PlayObj::Event::CLICK);
  // No controller reads as complete, whereas a controller asked for a slot it lacks answers 0.
  EXPECT_EQ(p->AnimationSlotCompletedPercentage(PlayObj::Event::CLICK), 100);
  EXPECT_FALSE(p->HasAnimationSlot(PlayObj::Event::CLICK));
}

}  // namespace
