/*
 * These tests run single animation kinds over many frames and check what they leave on the object:
 * skeleton animation, active children, added components, material and pose. A kind is driven
 * either by hand, with Run, Step and Animate, or from a controller slot that is filled with
 * SetAnimation, started with PlayAnimationSlot and moved on by Tick. Results are read from the
 * kind's progress() frame, from the components beside it or from the controller's combined
 * frameData(). The kind, the controller and the components share one object, so what one test step
 * adds or scales is seen by the next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "animation/masked_object.h"
#include "animation/scripted_animations/animation_change_frame.h"
#include "animation/scripted_animations/animation_random_fly.h"
#include "animation/scripted_animations/scripted_animation_controller.h"
#include "engine/animation/skeleton_animation.h"
#include "engine/animation/skeleton_data.h"
#include "engine/camera.h"
#include "engine/input.h"
#include "engine/resources.h"
#include "engine/screen.h"
#include "framework/vantor_input.h"
#include "kind_fixture.h"

namespace Kestrova::ScriptedAnimations {
namespace {

using Event = ScriptedAnimation::Event;

class KindWithControllerTest : public KindTest {
 protected:
  // Adds the controller on first use and hands back the same one later. Tick and the tests also
  // use the field directly, and it is null until this has run, so each test calls this before
  // either.
  ScriptedAnimationController* Controller() {
    if (!controller) controller = obj->AddComponent<ScriptedAnimationController>();
    return controller;
  }
  void Tick(int frames) {
    for (int i = 0; i < frames; ++i) {
      // The engine step comes first and the controller is then animated by hand, so one tick is
      // one animation frame of kDt.
      engine->Step(kDt);
      controller->Animate();
    }
  }
  ScriptedAnimationController* controller = nullptr;
};

TEST_F(KindWithControllerTest, ChangeFrameStepsThroughTheSkeletonsAnimationsOncePerPlay) {
  game.Write("game/resources/hero.skeleton.json",
             R"({"bones": [{"name": "root"}], "slots": [], "skins": [],
                 "animations": [{"name": "a", "duration": 1}, {"name": "b", "duration": 1}, {"name": "c", "duration": 1}]})");
  auto* skeletal = obj->AddComponent<engine::SkeletonAnimation>();
  // The asset is loaded by name from the file written above, so the write has to come before this
  // line.
  skeletal->skeletonDataAsset = engine->resources().Load<engine::SkeletonData>("hero");
  auto change = Kind("change_frame");
  Controller()->SetAnimation(Event::CLICK, change);
  // The skeleton starts on "a", so the first play already moves on to "b". The third play steps
  // past "c" and wraps to "a", and the fourth gives "b" again.
  for (const char* expected : {"b", "c", "a", "b"}) {
    controller->PlayAnimationSlot(Event::CLICK);
    EXPECT_EQ(skeletal->AnimationName(), expected);
    EXPECT_TRUE(skeletal->loop);
    Tick(30);
    EXPECT_EQ(skeletal->AnimationName(), expected) << "the per-frame step does not step it";
    EXPECT_TRUE(change->isPlaying());
    EXPECT_FALSE(controller->HasPlayingAnimations(false)) << "waits for the end do not wait for it";
    EXPECT_FALSE(controller->HasPlayingSlot(Event::CLICK, true));
  }
  // The direction is turned on the instance the slot already holds, and the place in the list is
  // kept: from "b" one step back is "a", and the next wraps to "c".
  change->SetInverted(true);
  controller->PlayAnimationSlot(Event::CLICK);
  EXPECT_EQ(skeletal->AnimationName(), "a") << "inverted it steps back";
  controller->PlayAnimationSlot(Event::CLICK);
  EXPECT_EQ(skeletal->AnimationName(), "c") << "and wraps below the first";
}

TEST_F(KindWithControllerTest, HideSwitchesChildrenAndScriptedComponentsAfterItsDelay) {
  auto child = engine::Object::Create("child", obj);
  auto* masked = obj->AddComponent<MaskedObject>();  // a scripted component
  auto* skeletal = obj->AddComponent<engine::SkeletonAnimation>();  // the skeletal runtime's, counted as scripted
  auto* camera = obj->AddComponent<engine::Camera>();  // an engine component: left alone
  Controller();
  auto hide = Kind("hide");
  hide->SetTimeout(1);
  hide->SetStartTimeout(true);
  controller->SetAnimation(Event::CLICK, hide);
  controller->PlayAnimationSlot(Event::CLICK);
  // The delay of 1 s is 64 ticks. After 63 nothing has changed yet, although the slot already
  // counts as playing; tick 64 switches everything at once.
  Tick(63);
  EXPECT_TRUE(child->activeSelf());
  EXPECT_TRUE(masked->enabled());
  EXPECT_FLOAT_EQ(sprite->color.a, 1);
  EXPECT_TRUE(controller->HasPlayingSlot(Event::CLICK, false));
  Tick(1);
  EXPECT_FALSE(child->activeSelf());
  EXPECT_FALSE(masked->enabled());
  EXPECT_FALSE(skeletal->enabled());
  EXPECT_TRUE(camera->enabled());
  EXPECT_TRUE(controller->enabled());
  EXPECT_TRUE(sprite->enabled()) << "the sprite follows the alpha";
  EXPECT_FLOAT_EQ(sprite->color.a, 0);
  EXPECT_FALSE(controller->HasPlayingSlot(Event::CLICK, true)) << "the playback ended";

  // Shown again by an inverted one, without delay.
  controller->StopAnimationSlot(Event::CLICK);
  // A second instance in another slot brings the object back. The CLICK slot was stopped first,
  // which leaves this one alone to set the alpha.
  auto show = Kind("hide");
  show->SetInverted(true);
  controller->SetAnimation(Event::CORRECT, show);
  controller->PlayAnimationSlot(Event::CORRECT);
  Tick(1);
  EXPECT_TRUE(child->activeSelf());
  EXPECT_TRUE(masked->enabled());
  EXPECT_TRUE(skeletal->enabled());
  EXPECT_FLOAT_EQ(sprite->color.a, 1);
}

TEST_F(KindWithControllerTest, HideWithoutStartDelayHidesAtOnce) {
  auto child = engine::Object::Create("child", obj);
  Controller()->SetAnimation(Event::CLICK, Kind("hide"));
  controller->PlayAnimationSlot(Event::CLICK);
  // No tick runs between the play call and this check, so the child must be switched off inside
  // PlayAnimationSlot itself.
  EXPECT_FALSE(child->activeSelf());
}

TEST_F(KindWithControllerTest, SlideMaskedAddsItsMaskedObjectAndRemovesItAtTheEnd) {
  // Kept for comparison: while the slide plays the sprite uses the mask's material, and at the end
  // it must get this very one back.
  const auto original = sprite->sharedMaterial();
  auto slide = Kind("slide_masked");  // one second per cycle
  Controller()->SetAnimation(Event::START, slide);
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    controller->PlayAnimationSlot(Event::START);
    // Fetched anew in each round, because the component of the round before has been removed. The
    // pointer must not be used after the second Tick below, which runs past the end.
    auto* masked = obj->GetComponent<MaskedObject>();
    ASSERT_NE(masked, nullptr);
    Tick(32);
    // 32 ticks are half of the one-second cycle. The tolerance of 0.02 is a little more than one
    // frame, 1/64 or about 0.016.
    EXPECT_NEAR(masked->fill, 0.5f, 0.02f);
    EXPECT_EQ(sprite->sharedMaterial(), masked->maskedMaterial);
    EXPECT_EQ(sprite->sharedMaterial()->shaderName(), "Masked/Mask");
    // 32 + 40 = 72 ticks, past the 64 of one cycle, so the removal at the end has taken place.
    Tick(40);
    EXPECT_EQ(obj->GetComponent<MaskedObject>(), nullptr);
    EXPECT_EQ(sprite->sharedMaterial(), original);
    EXPECT_FALSE(controller->HasPlayingAnimations(true));
  }
  // Restarted while it plays: the old mask goes and a fresh one comes at once.
  controller->PlayAnimationSlot(Event::START);
  Tick(10);
  // Only 10 ticks into the cycle, so the first mask is still on the object when the second play
  // begins. The 80 ticks that follow cover the whole new cycle.
  controller->PlayAnimationSlot(Event::START);
  EXPECT_NE(obj->GetComponent<MaskedObject>(), nullptr);
  Tick(80);
  EXPECT_EQ(obj->GetComponent<MaskedObject>(), nullptr);
}

TEST_F(KindWithControllerTest, FillAddsAMaskedObjectOnce) {
  Controller()->SetAnimation(Event::START, Kind("fill"));
  controller->PlayAnimationSlot(Event::START);
  controller->PlayAnimationSlot(Event::START);
  // Counted rather than tested for null, since a second play that added another component would
  // pass a null check.
  EXPECT_EQ(obj->GetComponents<MaskedObject>().size(), 1u);
}

TEST_F(KindTest, RandomFlyStaysInsideItsArea) {
  // The cast gives access to bounds(), which the tests read from the concrete kind.
  auto fly = std::static_pointer_cast<Animation_random_fly>(Kind("random_fly"));
  fly->SetAmount(50);
  fly->SetRepeat(0);
  fly->SetScale({3, 3});  // around (0, 0): |2 x 3 x 0.5 - 1| by |1 x 3 x 0.5 - 0.5|
  Run(*fly, 0);
  // The area is half the scaled size less half the object's own: 3 - 1 = 2 across and 1.5 - 0.5 =
  // 1 up.
  EXPECT_EQ(fly->bounds(), engine::Vector2(2, 1));
  float maxX = 0, maxY = 0;
  std::set<float> rotations;
  for (int i = 0; i < 64 * 30; ++i) {
    fly->Animate(kDt, false);
    const engine::Vector3 p = fly->progress()->position();
    // An ASSERT inside the loop stops at the first stray frame instead of reporting up to 1920 of
    // them.
    ASSERT_LE(std::fabs(p.x), 2.0f + 1e-4f) << i;
    ASSERT_LE(std::fabs(p.y), 1.0f + 1e-4f) << i;
    maxX = std::max(maxX, std::fabs(p.x));
    maxY = std::max(maxY, std::fabs(p.y));
    ASSERT_LE(std::fabs(fly->progress()->rotation()), 180.0f + 1e-3f);
    rotations.insert(fly->progress()->rotation());
  }
  // An object that never moved would pass the limits above, so these lower bounds ask for real
  // movement and for many different angles.
  EXPECT_GT(maxX, 0.8f) << "it roams the area";
  EXPECT_GT(maxY, 0.4f);
  EXPECT_GT(rotations.size(), 100u);
}

TEST_F(KindTest, RandomFlyWithoutAnAreaKeepsFullSpeed) {
  auto fly = Kind("random_fly");
  fly->SetRepeat(0);
  // A direction with a sum other than 0, such as {2, 0}, makes the kind fly straight along it
  // instead.
  fly->SetDirection({1, -1});  // sums to 0: a random cycle at once
  fly->Init(obj->handle(), {});  // no renderer: no area
  fly->StartPlayback(true);
  for (int cycle = 0; cycle < 3; ++cycle) {
    // Half a second brings a one-second cycle to its middle, and the second Step finishes it, so
    // every pass begins on a new cycle. A flight without an area has no length to divide by, which
    // the NaN check guards.
    Step(*fly, 0.5f);
    EXPECT_FLOAT_EQ(fly->progress()->speed, fly->speed());
    EXPECT_NEAR(fly->progress()->completed(), 0.5f, 1e-4f) << "it keeps moving";
    EXPECT_FALSE(std::isnan(fly->progress()->position().x));
    Step(*fly, 0.5f);
  }
}

TEST_F(KindTest, SwingAroundKeepsItsAnchor) {
  auto swing = Kind("swing_around");
  swing->SetAmount(40);
  swing->SetAnchor({-1, 1});
  swing->SetBounce(true);
  swing->SetRepeat(0);
  Run(*swing, 0);
  // The object stands at (3, 4), so the anchor (-1, 1) becomes (2, 5). The distance between the
  // two is the root of 1 + 1, the radius used below.
  EXPECT_EQ(swing->anchor(), engine::Vector2(2, 5)) << "made a world point once";
  const float radius = std::sqrt(2.0f);
  for (int i = 0; i < 200; ++i) {
    swing->Animate(kDt, false);
    const engine::Vector3 p = swing->progress()->position();
    // The frame holds an offset, so the object's (3, 4) is added before the distance to the anchor
    // (2, 5) is taken.
    EXPECT_NEAR(std::hypot(3 + p.x - 2, 4 + p.y - 5), radius, 1e-4f) << i;
  }
  // Starting again must not convert a second time: adding (3, 4) once more would give (5, 9).
  swing->StartPlayback(true);
  EXPECT_EQ(swing->anchor(), engine::Vector2(2, 5)) << "not moved again";
}

TEST_F(KindWithControllerTest, InteractEyesFollowThePointerWithinTheirReach) {
  auto cameraObject = engine::Object::Create("camera");
  cameraObject->SetTag("MainCamera");
  cameraObject->transform().SetPosition(engine::Vector3(0, 0, -10));
  cameraObject->AddComponent<engine::Camera>();
  engine->input().SetPointer(0, static_cast<float>(engine->screen().width), 0, true);  // far right, below
  // The pointer is set and stepped in before Run, whose first pose already follows it.
  engine->Step(kDt);
  auto eyes = Kind("interact_eyes");
  eyes->SetAmount(50);
  eyes->SetSpeed(50);  // half the way per frame
  Run(*eyes, 0);
  EXPECT_TRUE(eyes->settings()->endless());
  // The reach is 50 x 2.4 / 10000 = 0.012. Each frame covers half of what is left: 0.006, then
  // 0.009, and after another second the rest is too small to measure.
  EXPECT_NEAR(eyes->progress()->position().x, 0.006f, 1e-6f);
  EXPECT_NEAR(eyes->progress()->position().y, -0.006f, 1e-6f);
  eyes->Animate(kDt, false);
  EXPECT_NEAR(eyes->progress()->position().x, 0.009f, 1e-6f);
  Step(*eyes, 1);
  EXPECT_NEAR(eyes->progress()->position().x, 0.012f, 1e-6f) << "clamped to amount x 2.4 / 10000";
  EXPECT_TRUE(eyes->isPlaying());
}

// The flight area follows the object's size: a scaling slot on the same object shrinks it between
// cycles, so a flight can start far outside the new area. Every cycle still ends.
TEST_F(KindWithControllerTest, RandomFlyUnderAScalingSlotFinishesEveryCycle) {
  auto fly = std::static_pointer_cast<Animation_random_fly>(Kind("random_fly"));
  fly->SetAmount(50);
  fly->SetScale({3, 3});
  fly->SetRepeat(8);
  auto shrink = Kind("scale");
  shrink->SetScale({-0.9f, -0.9f});  // down to a tenth and back
  shrink->SetBounce(true);
  shrink->SetSpeed(shrink->speed() * 0.7f);  // out of step with the flights
  shrink->SetRepeat(0);
  Controller()->SetAnimation(Event::START, fly);
  controller->SetAnimation(Event::IDLE, shrink);
  controller->PlayAnimationSlot(Event::IDLE);
  controller->PlayAnimationSlot(Event::START);

  // The play object's part: the combined scale offset sizes the object.
  const int limit = 8 * 21 * 64;  // eight cycles at the slowest flight of 1/20 of the speed
  int frames = 0;
  float smallest = 1, largest = 1;
  while (!fly->isFinished() && frames < limit) {
    Tick(1);
    const engine::Vector3& s = controller->frameData().scale();
    // The controller only gathers the scale as an offset from 1, so the test writes it to the
    // transform. The flight then meets the new size on the next tick.
    obj->transform().SetLocalScale(engine::Vector3(1 + s.x, 1 + s.y, 1));
    smallest = std::min(smallest, 1 + s.x);
    largest = std::max(largest, 1 + s.x);
    // A speed of 0 could never complete a cycle, so a stall is reported at the frame where it
    // begins.
    ASSERT_GT(fly->progress()->speed, 0.0f) << "frame " << frames;
    ++frames;
  }
  EXPECT_TRUE(fly->isFinished()) << "stalled at " << fly->completedPercentage() << "%";
  // Finishing proves something only if the size really swung between nearly full and small while
  // the flights ran.
  EXPECT_LT(smallest, 0.3f) << "the scaling slot shrank the object";
  EXPECT_GT(largest, 0.9f);
}

}  // namespace
}  // namespace Kestrova::ScriptedAnimations
