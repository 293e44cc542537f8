/*
 * Drives a controller directly, without a play object, and checks how its slots are started,
 * advanced and combined. Tests put probe animations into slots keyed by event, start them by key
 * and call Tick, which steps the engine and then Animate. Animate advances the playing slots,
 * merges what they contribute into frameData and writes the alpha to the renderer. The tests read
 * the merged frame, the probes' own state and the renderer.
 */
#include "animation/scripted_animations/scripted_animation_controller.h"

#include <gtest/gtest.h>

#include "animation/masked_object.h"
#include "engine/animation/skeleton_animation.h"
#include "engine/engine_fixture.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources.h"
#include "probe_animation.h"

namespace Kestrova::ScriptedAnimations {
namespace {

using Event = Vantor::PlayObj::Event;
using State = ScriptedAnimation::PlaybackState;
constexpr float kDt = 1.0f / 64.0f;  // speed 4: 16 steps per cycle

// A probe of speed 4 moving by `direction` over each cycle.
std::shared_ptr<Animation_test_probe> Probe(float repeat, engine::Vector2 direction = {0, 0}) {
  // The repeat count is the number of cycles to play, with 0 and below meaning endless. A zero
  // direction makes the probe write no position at all.
  auto probe = std::make_shared<Animation_test_probe>();
  probe->SetSpeed(4);
  probe->SetRepeat(repeat);
  probe->SetDirection(direction);
  return probe;
}

class ScriptedAnimationControllerTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    auto o = engine::Object::Create("obj");
    obj = o.get();
    sprite = obj->AddComponent<engine::SpriteRenderer>();
    // Set before the controller exists, because the controller keeps this as the start alpha and
    // multiplies the animations' alpha into it.
    sprite->color.a = 0.8f;
    controller = obj->AddComponent<ScriptedAnimationController>();
  }
  // Engine frames with the controller's step after each, as the play object runs it.
  void Tick(int frames) {
    // The engine steps first so that Animate, which takes no time argument, works with the new
    // frame's time. One round is 1/16 of a cycle for a probe.
    for (int i = 0; i < frames; ++i) {
      engine->Step(kDt);
      controller->Animate();
    }
  }
  // Counts the steps until nothing plays, endless slots included. An idle controller gives 0, and
  // a slot that never ends gives the limit instead of hanging the test.
  int StepsUntilIdle(int limit = 1000) {
    int steps = 0;
    while (controller->HasPlayingAnimations(true) && steps < limit) {
      Tick(1);
      ++steps;
    }
    return steps;
  }

  engine::Object* obj = nullptr;
  engine::SpriteRenderer* sprite = nullptr;
  ScriptedAnimationController* controller = nullptr;
};

TEST_F(ScriptedAnimationControllerTest, SlotsCombineAlphaMultipliedAndOffsetsAdded) {
  auto masked = obj->AddComponent<MaskedObject>();
  auto a = Probe(1, {1, 0});
  auto b = Probe(1, {0, 2});
  for (auto* p : {a.get(), b.get()}) {
    p->writeAlpha = true;
    p->writeMask = true;
    p->writeRotation = true;
    p->SetAmount(10);
  }
  // Only this probe scales, so the combined scale has to equal its own.
  b->settings()->SetScale({0.5f, 0.25f});
  controller->SetAnimation(Event::CLICK, a);
  controller->SetAnimation(Event::CORRECT, b);
  EXPECT_EQ(a->slot(), Event::CLICK) << "keyed by its slot";
  controller->PlayAnimationSlot(Event::CLICK);
  controller->PlayAnimationSlot(Event::CORRECT);
  Tick(20);  // both ended and hold their last frame

  const AnimationData& d = controller->frameData();
  EXPECT_EQ(a->state(), State::FINISHED);
  // Each probe ends at alpha 0.5, and 0.5 × 0.5 = 0.25; adding them would give 1. Rotation does
  // add up: 10 + 10 = 20.
  EXPECT_FLOAT_EQ(d.alpha(), 0.25f);
  EXPECT_EQ(d.position(), engine::Vector3(1, 2, 0));
  EXPECT_EQ(d.scale(), engine::Vector3(0.5f, 0.25f, 0));
  EXPECT_FLOAT_EQ(d.rotation(), 20);
  EXPECT_FLOAT_EQ(sprite->color.a, 0.8f * 0.25f) << "alpha written back over the start alpha";
  EXPECT_FLOAT_EQ(masked->fill, 2) << "the mask gets the sum";

  // A stopped slot contributes nothing any more.
  controller->StopAnimationSlot(Event::CORRECT);
  // The merged frame is rebuilt by Animate, so the stop shows only after another step. The
  // finished slot still contributes its last frame, which leaves x = 1 and alpha 0.5.
  Tick(1);
  EXPECT_EQ(controller->frameData().position(), engine::Vector3(1, 0, 0));
  EXPECT_FLOAT_EQ(controller->frameData().alpha(), 0.5f);
}

TEST_F(ScriptedAnimationControllerTest, StartAlphaIsWrittenBackEveryFrame) {
  controller->SetAnimation(Event::CLICK, Probe(1, {1, 0}));
  controller->PlayAnimationSlot(Event::CLICK);
  // Changed after the slot was started, so the 0.1 is not taken as the start alpha. The probe
  // writes no alpha, and the result is the plain 0.8.
  sprite->color = engine::Color(0.2f, 0.3f, 0.4f, 0.1f);
  Tick(1);
  EXPECT_FLOAT_EQ(sprite->color.a, 0.8f);
  EXPECT_FLOAT_EQ(sprite->color.r, 0.2f) << "only the alpha is written";
}

TEST_F(ScriptedAnimationControllerTest, AlphaGoesToTheSkeletonWithoutASpriteRenderer) {
  game.Write("game/resources/hero.skeleton.json",
             R"({"bones": [{"name": "root"}], "slots": [{"name": "body", "bone": "root"}], "skins": [], "animations": []})");
  auto o = engine::Object::Create("hero");
  auto* skeletal = o->AddComponent<engine::SkeletonAnimation>();
  // The data has to be assigned before the controller is added, since adding the controller is
  // what builds the skeleton from it.
  skeletal->skeletonDataAsset = engine->resources().Load<engine::SkeletonData>("hero");
  auto* c = o->AddComponent<ScriptedAnimationController>();
  ASSERT_TRUE(skeletal->valid()) << "the controller builds the skeleton";
  auto fade = Probe(1);
  fade->writeAlpha = true;
  fade->alphaAtEnd = 0.3f;
  c->SetAnimation(Event::START, fade);
  c->PlayAnimationSlot(Event::START);
  // Tick runs only the fixture's controller, so this one is stepped by hand. Twenty frames cover
  // the 16 of the cycle, and the last frame is held.
  for (int i = 0; i < 20; ++i) {
    engine->Step(kDt);
    c->Animate();
  }
  EXPECT_FLOAT_EQ(skeletal->skeleton()->color.a, 0.3f);
}

// Animate passes over a slot keyed NONE although it can be started. Its progress stays at 0, so it
// never finishes, and waiting for the controller to become idle would not end.
TEST_F(ScriptedAnimationControllerTest, SlotKeyedNoneNeverAdvancesButCountsAsPlaying) {
  auto none = Probe(1, {5, 0});
  controller->SetAnimation(Event::NONE, none);
  controller->PlayAnimationSlot(Event::NONE);
  Tick(30);
  EXPECT_TRUE(none->isPlaying());
  EXPECT_EQ(none->progress()->completed(), 0);
  EXPECT_EQ(controller->frameData().position(), engine::Vector3(0, 0, 0));
  EXPECT_TRUE(controller->HasPlayingAnimations(true));
}

TEST_F(ScriptedAnimationControllerTest, EndlessSlotsCountOnlyAsLooping) {
  for (float repeat : {0.0f, -1.0f}) {
    SCOPED_TRACE(repeat);
    controller->SetAnimation(Event::IDLE, Probe(repeat));
    controller->PlayAnimationSlot(Event::IDLE);
    // Two and a half cycles, enough to show that neither repeat value ends after one or two.
    Tick(40);
    EXPECT_FALSE(controller->HasPlayingAnimations(false));
    EXPECT_TRUE(controller->HasPlayingAnimations(true));
    EXPECT_FALSE(controller->HasPlayingSlot(Event::IDLE, false));
    EXPECT_TRUE(controller->HasPlayingSlot(Event::IDLE, true));
  }
  controller->SetAnimation(Event::CLICK, Probe(2));
  controller->PlayAnimationSlot(Event::CLICK);
  // IDLE is still looping from the last pass and CLICK has two cycles to play. The flag decides
  // whether endless slots count, and the list names the slots to leave out: without CLICK, only
  // the endless IDLE is left to find.
  EXPECT_TRUE(controller->HasPlayingExcept(false, {Event::IDLE}));
  EXPECT_FALSE(controller->HasPlayingExcept(false, {Event::IDLE, Event::CLICK}));
  EXPECT_TRUE(controller->HasPlayingExcept(true, {Event::CLICK}));
  EXPECT_FALSE(controller->HasPlayingSlot(Event::WRONG, true)) << "no such slot";
}

TEST_F(ScriptedAnimationControllerTest, OperationsByKeyUseTheFirstSlotButTheStepAdvancesBoth) {
  auto first = Probe(1, {1, 0});
  auto second = Probe(1, {0, 1});
  // SetAnimation would replace the first CLICK entry, so the duplicate key is made by adding to
  // the list directly.
  controller->animationsSlots().emplace_back(Event::CLICK, first);
  controller->animationsSlots().emplace_back(Event::CLICK, second);
  controller->PlayAnimationSlot(Event::CLICK);
  EXPECT_TRUE(first->isPlaying());
  EXPECT_FALSE(second->isPlaying());
  EXPECT_EQ(controller->GetAnimationSlot(Event::CLICK)->animation(), first);

  // Playing by key reaches only the first entry, so the second animation is initialised and
  // started by hand.
  second->Init({}, {});
  second->StartPlayback(true);
  Tick(8);
  // Eight of 16 steps put both at 0.5, and their offsets (0.5, 0) and (0, 0.5) are added.
  EXPECT_FLOAT_EQ(first->progress()->completed(), 0.5f);
  EXPECT_FLOAT_EQ(second->progress()->completed(), 0.5f);
  EXPECT_EQ(controller->frameData().position(), engine::Vector3(0.5f, 0.5f, 0));
  EXPECT_EQ(controller->GetAnimationSlotCompletedPercentage(Event::CLICK), 50);
  EXPECT_EQ(controller->GetAnimationSlotCompletedPercentage(Event::WRONG), 0);

  // Removal also stops at the first match, so the second entry keeps the key.
  controller->RemoveAnimationSlot(Event::CLICK);
  ASSERT_EQ(controller->animationsSlots().size(), 1u);
  EXPECT_EQ(controller->animationsSlots()[0].animation(), second);
}

TEST_F(ScriptedAnimationControllerTest, SetAnimationReplacesTheSlotsAnimationOrAppends) {
  auto a = Probe(1);
  a->SetSlot(Event::HOLD);
  // Without a key argument the animation goes into the slot it names itself, here HOLD. The keyed
  // call below then finds that entry and replaces its animation.
  controller->SetAnimation(a);
  auto b = Probe(1);
  controller->SetAnimation(Event::HOLD, b);
  ASSERT_EQ(controller->animationsSlots().size(), 1u);
  EXPECT_EQ(controller->GetAnimationSlot(Event::HOLD)->animation(), b);
  EXPECT_EQ(b->mainTransform(), nullptr) << "not bound until played";
  controller->PlayAnimationSlot(Event::HOLD);
  EXPECT_EQ(b->mainTransform(), &obj->transform());
}

TEST_F(ScriptedAnimationControllerTest, ReplayingAPlayingSlotRunsItsFullCountAgain) {
  auto a = Probe(2);
  controller->SetAnimation(Event::CLICK, a);
  controller->PlayAnimationSlot(Event::CLICK);
  Tick(24);  // halfway through the second cycle
  controller->PlayAnimationSlot(Event::CLICK);
  EXPECT_EQ(controller->GetAnimationSlotCompletedPercentage(Event::CLICK), 0);
  // Continuing from step 24 would have taken only 8 more steps; the replay resets both the
  // progress and the cycle count.
  EXPECT_EQ(StepsUntilIdle(), 32) << "two full cycles of 16 steps";
  EXPECT_EQ(a->state(), State::FINISHED);
  EXPECT_EQ(controller->GetAnimationSlotCompletedPercentage(Event::CLICK), 100);
}

TEST_F(ScriptedAnimationControllerTest, PausedSlotHoldsItsFrameAndResumesWhereItPaused) {
  auto a = Probe(1, {4, 0});
  controller->SetAnimation(Event::HOLD, a);
  controller->PlayAnimationSlot(Event::HOLD);
  Tick(4);
  controller->PauseAnimationSlot(Event::HOLD);
  Tick(10);
  // Four of 16 steps give 4 × 0.25 = 1. Unlike a stopped slot, a paused one keeps contributing its
  // frame, yet it does not count as playing.
  EXPECT_EQ(controller->frameData().position(), engine::Vector3(1, 0, 0));
  EXPECT_FALSE(controller->HasPlayingAnimations(true));
  controller->ResumeAnimationSlot(Event::HOLD);
  Tick(4);
  // Eight steps of playing time give 4 × 0.5 = 2; the ten paused steps add nothing.
  EXPECT_EQ(controller->frameData().position(), engine::Vector3(2, 0, 0));
}

TEST_F(ScriptedAnimationControllerTest, PlayingEndStopsStartFirst) {
  // An endless START never finishes on its own, so only the call that plays END can have stopped
  // it.
  auto start = Probe(0);
  auto end = Probe(1);
  controller->SetAnimation(Event::START, start);
  controller->SetAnimation(Event::END, end);
  controller->PlayAnimationSlot(Event::START);
  Tick(3);
  const int startEnds = start->endValues;
  controller->PlayAnimationSlot(Event::END);
  EXPECT_EQ(start->state(), State::STOPPED);
  // Stopping runs the end hook once, so START can put its end values in place before END begins.
  EXPECT_EQ(start->endValues, startEnds + 1);
  EXPECT_TRUE(end->isPlaying());
}

TEST_F(ScriptedAnimationControllerTest, IdleInvertedSlotShowsItsStartPoseUntilPlayed) {
  auto fade = Probe(1);
  fade->writeAlpha = true;
  // Inverted playback runs from 1 down to 0: the idle pose has alpha 1 + (0 - 1) × 1 = 0, and the
  // end of the cycle has alpha 1.
  fade->alphaAtEnd = 0;
  fade->SetInverted(true);
  controller->SetAnimation(Event::INTERACTIVE, fade);
  Tick(3);
  EXPECT_FLOAT_EQ(controller->frameData().alpha(), 0) << "fully transparent until played";
  EXPECT_EQ(fade->mainTransform(), &obj->transform()) << "bound before its first pose";
  controller->PlayAnimationSlot(Event::INTERACTIVE);
  StepsUntilIdle();
  // One more step after the end shows that the finished slot holds its last frame and does not
  // fall back to the transparent pose.
  Tick(1);
  EXPECT_FLOAT_EQ(controller->frameData().alpha(), 1);
}

// Controllers made from scene data copy their slots' animations and pose the end slot.
class ControllerFromSceneTest : public EngineTest {};

TEST_F(ControllerFromSceneTest, SceneSlotsAreCopiedAndTheEndSlotIsPosedFromTheFirstFrame) {
  // The asset has to be on disk before the scene that refers to it is loaded. It is inverted, so
  // its pose at progress 0 is the full offset of 3.
  game.Write("game/resources/Animations/drop.asset.json", R"({"class": "Animation_test_probe", "fields": {
      "m_settings": {"m_speed": 4, "m_invert": true, "m_direction": [3, 0]}}})");
  WriteScene("s", R"([
      {"name": "a", "components": [{"type": "ScriptedAnimationController", "m_animationsSlots": [
          {"m_key": 5, "m_animation": "Animations/drop"}, {"m_key": 7, "m_animation": null}]}]},
      {"name": "b", "components": [{"type": "ScriptedAnimationController", "m_animationsSlots": [
          {"m_key": 5, "m_animation": "Animations/drop"}]}]}])");
  engine->scenes().LoadScene("s");
  Frames(1, kDt);
  auto* a = engine::Object::Find("a")->GetComponent<ScriptedAnimationController>();
  auto* b = engine::Object::Find("b")->GetComponent<ScriptedAnimationController>();
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  auto asset = engine->resources().Load<ScriptedAnimation>("Animations/drop");
  const auto& endA = a->GetAnimationSlot(Event::END)->animation();
  // Both controllers name the same asset, so sharing it would let one controller's playback move
  // the other's object.
  EXPECT_NE(endA, asset);
  EXPECT_NE(endA, b->GetAnimationSlot(Event::END)->animation()) << "no two controllers share an animation";
  ASSERT_EQ(a->animationsSlots().size(), 2u) << "a slot without animation is kept";
  EXPECT_EQ(a->animationsSlots()[1].animation(), nullptr);

  // END has not been played yet, but its inverted start pose already counts: 3 × 1 = 3. The object
  // therefore waits where its END animation will begin.
  a->Animate();
  EXPECT_EQ(a->frameData().position(), engine::Vector3(3, 0, 0)) << "the end pose at progress 0";
  EXPECT_FALSE(a->HasPlayingSlot(Event::END, true));
  a->PlayAnimationSlot(Event::CLICK);  // the empty slot: nothing happens

  a->PlayAnimationSlot(Event::END);
  EXPECT_TRUE(a->HasPlayingSlot(Event::END, true));
  // Starting the slot changes only this controller's copy, so controllers made later still copy an
  // animation at rest.
  EXPECT_EQ(asset->state(), State::STOPPED) << "the asset itself never plays";
}

}  // namespace
}  // namespace Kestrova::ScriptedAnimations
