/*
 * Runs two click components on a real skeleton animation: one switches between two named
 * animations and mutes or restores an idle sound with them, the other shows one animation on a
 * click and another whenever an animation completes. The fixture writes a skeleton with animations
 * of known length, and Hero builds the character that shows one of them. Each test then adds the
 * component, fills in its fields and runs a frame before the first press. Time advances in steps
 * of 1/60 s, so a number of frames stands for a place within an animation. Most presses are direct
 * calls to the handler; one goes through input, camera and collider.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "animation/change_spine_animation_on_click.h"
#include "animation/play_spine_animation_on_click.h"
#include "engine/audio/audio_source.h"
#include "engine/camera.h"
#include "engine/engine_fixture.h"
#include "engine/input.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/pointer/pointer_events.h"
#include "engine/resources.h"
#include "engine/transform.h"
#include "framework/play_obj.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;

class SpineClickAnimationTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The lengths matter to the frame counts below: at 1/60 s a frame, one loop of jump takes 30
    // frames and one loop of the others 60.
    game.Write("game/resources/hero.skeleton.json", R"({
      "scale": 0.01, "bones": [{"name": "root"}],
      "slots": [{"name": "body", "bone": "root", "attachment": "body"}],
      "skins": [{"name": "default", "attachments": {"body": {"body": {"width": 100, "height": 100}}}}],
      "animations": [{"name": "walk", "duration": 1}, {"name": "dance", "duration": 1},
                     {"name": "other", "duration": 1}, {"name": "jump", "duration": 0.5},
                     {"name": "rest", "duration": 1}]})");
  }

  // A character showing `animation` (looping), with a play object when asked.
  engine::SkeletonAnimation& Hero(const std::string& animation, bool withPlayObj = true) {
    auto o = engine::Object::Create("hero");
    auto* skeleton = o->AddComponent<engine::SkeletonAnimation>();
    skeleton->skeletonDataAsset = engine->resources().Load<engine::SkeletonData>("hero");
    skeleton->animationName = animation;
    skeleton->loop = true;
    skeleton->Initialize();
    if (withPlayObj) o->AddComponent<Vantor::PlayObj>();
    return *skeleton;
  }
  static std::string Shown(engine::SkeletonAnimation& s) { return s.AnimationName(); }
  engine::PointerEventData event;
};

TEST_F(SpineClickAnimationTest, APressTogglesTheAnimationAndTheIdleSound) {
  auto hum = engine::AudioClip::Create("hum", 5);
  // A source of the scene that plays no clip comes first: it is never taken for the idle sound.
  auto* silent = engine::Object::Create("silent")->AddComponent<engine::AudioSource>();
  auto* idle = engine::Object::Create("idle_source")->AddComponent<engine::AudioSource>();
  idle->clip = hum;
  idle->Play();
  struct Case {
    const char* name;
    bool playObj;
    bool idleClip;
  };
  for (const Case& c : {Case{"with its idle sound", true, true}, Case{"idle sound without a clip", true, false},
                        Case{"no play object", false, false}}) {
    SCOPED_TRACE(c.name);
    silent->volume = 1;
    idle->volume = 1;
    engine::SkeletonAnimation& skeleton = Hero("walk", c.playObj);
    // The play object holds only a clip. The source in the scene with that same clip is the one
    // that gets muted, which is why `idle` was given `hum` as well.
    if (c.playObj && c.idleClip) skeleton.object().GetComponent<Vantor::PlayObj>()->idleSound->audioClip = hum;
    auto* toggle = skeleton.object().AddComponent<ChangeSpineAnimationOnClick>();
    toggle->spineAnimator = skeleton.HandleAs<engine::SkeletonAnimation>();
    toggle->firstAnimationName = "walk";
    toggle->secondAnimationName = "dance";
    // No press has happened yet: the first frame alone mutes the idle sound, because the character
    // already shows the first animation.
    Frames(1, kDt);
    const float muted = c.idleClip ? 0.0f : 1.0f;  // untouched without an idle clip
    EXPECT_EQ(idle->volume, muted);
    EXPECT_EQ(silent->volume, 1) << "a source without a clip is not muted";

    toggle->OnPointerDown(event);
    EXPECT_EQ(Shown(skeleton), "dance");
    EXPECT_EQ(idle->volume, 1);
    toggle->OnPointerDown(event);
    EXPECT_EQ(Shown(skeleton), "walk");
    EXPECT_EQ(idle->volume, muted);
    // The name is now neither of the two, and the volume is put back to 1 so that the muting seen
    // next can only come from this press.
    skeleton.SetAnimationName("other");
    idle->volume = 1;
    toggle->OnPointerDown(event);
    EXPECT_EQ(Shown(skeleton), "walk") << "any other animation goes to the first";
    EXPECT_EQ(idle->volume, c.idleClip ? 0.0f : 1.0f);
    EXPECT_EQ(silent->volume, 1);
    // Removes this case's character at once. The two sources stay for the next case, which is why
    // their volumes are reset at the top of the loop.
    engine::RemoveImmediate(&skeleton.object());
  }
}

TEST_F(SpineClickAnimationTest, ATapOnTheCharacterReachesTheToggle) {
  engine->screen().width = 1024;
  engine->screen().height = 768;
  auto cam = engine::Object::Create("camera");
  cam->SetTag("MainCamera");
  cam->transform().SetPosition(engine::Vector3(0, 0, -10));
  auto* camera = cam->AddComponent<engine::Camera>();
  engine->GetModule<engine::PointerEvents>();
  engine::SkeletonAnimation& skeleton = Hero("walk");
  skeleton.object().AddComponent<engine::BoxCollider2D>();
  auto* toggle = skeleton.object().AddComponent<ChangeSpineAnimationOnClick>();
  toggle->spineAnimator = skeleton.HandleAs<engine::SkeletonAnimation>();
  toggle->firstAnimationName = "walk";
  toggle->secondAnimationName = "dance";
  Frames(1, kDt);
  // The character was never moved, so the world origin projected through the camera gives the
  // pixel to tap, whatever the screen size.
  const engine::Vector3 at = camera->WorldToScreenPoint(engine::Vector3(0, 0, 0));
  engine->input().SetPointer(0, at.x, at.y, true);
  Frames(1, kDt);
  EXPECT_EQ(Shown(skeleton), "dance");
}

TEST_F(SpineClickAnimationTest, TheFinishAnimationFollowsEveryCompletion) {
  engine::SkeletonAnimation& skeleton = Hero("walk");
  auto* play = skeleton.object().AddComponent<PlaySpineAnimationOnClick>();
  play->spineAnimator = skeleton.HandleAs<engine::SkeletonAnimation>();
  play->clickAnimationName = "jump";
  play->onFinishAnimationName = "rest";
  Frames(1, kDt);
  // With the frame before, 71 frames make about 1.18 s, past the 1 s of walk. The finish animation
  // appears although nothing was clicked.
  Frames(70, kDt);
  EXPECT_EQ(Shown(skeleton), "rest") << "the first loop of walk has completed";

  play->OnPointerClick(event);
  EXPECT_EQ(Shown(skeleton), "jump");
  // 20 frames are 0.33 s of the 0.5 s jump. The 15 after them bring it to 0.58 s, just past its
  // end.
  Frames(20, kDt);
  EXPECT_EQ(Shown(skeleton), "jump") << "before the end of its first loop";
  Frames(15, kDt);
  EXPECT_EQ(Shown(skeleton), "rest");
  skeleton.SetAnimationName("dance");
  // 65 frames are 1.08 s, enough for one loop of dance. That animation was set from outside and
  // not by a click, so the component reacts to completions of animations it did not start.
  Frames(65, kDt);
  EXPECT_EQ(Shown(skeleton), "rest") << "every later completion";

  // Removed, it leaves the skeleton alone.
  engine::RemoveImmediate(play);
  skeleton.SetAnimationName("dance");
  // The same 65 frames that led to "rest" above; dance now loops on because nothing listens to its
  // completion.
  Frames(65, kDt);
  EXPECT_EQ(Shown(skeleton), "dance");
}

}  // namespace
