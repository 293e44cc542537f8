#include <memory>
#include <string>
#include <vector>

#include "animation/custom_slide_out_to_mask.h"
#include "animation/scripted_animations/scripted_animation.h"
#include "animation/scripted_animations/scripted_animation_controller.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/camera.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture2d.h"
#include "engine/transform.h"
#include "road_fixture.h"

using Kestrova::ScriptedAnimations::ScriptedAnimation;
using Kestrova::ScriptedAnimations::ScriptedAnimationController;
using Vantor::PlayObj;
using Vantor::Template;
using Event = PlayObj::Event;

namespace {

constexpr float kDt = 1.0f / 60.0f;

// A plain template scene with one play object "star" (optionally with a scripted-animation controller
// and a slide that leaves at the end) and a "btn_back" button; the links are the play objects' own.
class SceneRoadLinksTest : public RoadTest {
 protected:
  void SetUp() override {
    RoadTest::SetUp();
    CopyShipped("resources/DefaultSounds.asset.json");  // the audio helper plays once its bank is there
    CopyShipped("resources/Sounds");
  }
  void OpenPlay(bool controller, const std::string& starExtra = "") {
    const std::string star = std::string(R"(,{"name": "star", "position": [1, 0, 0], "components": [{"type": "PlayObj"})") +
                             (controller ? R"(, {"type": "ScriptedAnimationController"})" : "") + starExtra + "]}";
    WriteScene("Play", SceneJson("Template49", "12", "Scene2", true, "",
                                 star + R"(,{"name": "btn_back", "components": [{"type": "SpriteRenderer"},
                                                                                 {"type": "PlayObj"}]})"));
    Open("Play");
    t = Template::activeInstance.get();
    ASSERT_NE(t, nullptr);
    star_ = engine::Object::Find("star")->GetComponent<PlayObj>();
  }
  // Frames until the end sequence has handed over, at most `limit`.
  int FramesUntilCompleted(int limit = 300) {
    int frames = 0;
    while (t->state == Template::STAT_TIMEOUT && frames < limit) {
      GameFrame(kDt);
      ++frames;
    }
    return frames;
  }
  Template* t = nullptr;
  PlayObj* star_ = nullptr;
};

// The end plays the object's END slot and its end sound and hands over once the longer of them is over.
TEST_F(SceneRoadLinksTest, TheEndWaitsForTheEndAnimationAndTheEndSoundOfAPlayObject) {
  struct Case {
    float animationSeconds, soundSeconds;
  };
  for (const Case c : {Case{1.0f, 0.1f}, Case{0.2f, 0.6f}}) {
    SCOPED_TRACE(c.animationSeconds);
    OpenPlay(true);
    auto animation = std::make_shared<ScriptedAnimation>();
    animation->settings()->SetSpeed(1 / c.animationSeconds);
    auto* controller = star_->object().GetComponent<ScriptedAnimationController>();
    controller->SetAnimation(Event::END, animation);
    star_->endSound->audioClip = engine::AudioClip::Create("bye", c.soundSeconds);
    star_->endSound->soundEndCheck = true;

    t->OnNextButtonCLick();
    ASSERT_EQ(t->state, Template::STAT_TIMEOUT);
    EXPECT_TRUE(controller->HasPlayingSlot(Event::END, false));
    ASSERT_TRUE(star_->endSound->source);
    EXPECT_TRUE(star_->endSound->source->isPlaying());
    EXPECT_EQ(&star_->endSound->source->object(), &engine::Camera::main()->object());

    const int frames = FramesUntilCompleted();
    const int expected = static_cast<int>(std::max(c.animationSeconds, c.soundSeconds) / kDt);
    EXPECT_GE(frames, expected - 2);
    EXPECT_LE(frames, expected + 3);
    EXPECT_EQ(t->state, Template::STAT_COMPLETED);
    EXPECT_FALSE(controller->HasPlayingSlot(Event::END, false));
    EXPECT_FALSE(star_->endSound->source->isPlaying());
    GameFrames(40);  // the next scene is in before the next case opens the scene again
    EXPECT_EQ(Active(), "Scene2");
  }
}

// An END slide plays once (one anchor step) whether the END event or the end sequence itself starts
// it, and the end waits until it has arrived.
TEST_F(SceneRoadLinksTest, TheEndStartsACustomEndAnimationOnceAndWaitsForIt) {
  for (const bool controller : {true, false}) {
    SCOPED_TRACE(controller);
    OpenPlay(controller, R"(, {"type": "CustomSlideOutToMask", "animationType": 5, "anchor": [0, 1],
                               "direction": [2, 0], "speed": 4})");
    auto* slide = star_->object().GetComponent<CustomSlideOutToMask>();
    ASSERT_EQ(star_->customAnimation.get(), slide);
    t->OnNextButtonCLick();
    EXPECT_TRUE(slide->isCustomAnimPlaying);
    EXPECT_NEAR(star_->position().y, 1, 1e-4f);
    EXPECT_NEAR(slide->targetPosition.x, 3, 1e-4f);

    const int frames = FramesUntilCompleted();
    EXPECT_GE(frames, 29);  // 2 units at 4 per second
    EXPECT_LE(frames, 33);
    EXPECT_EQ(t->state, Template::STAT_COMPLETED);
    EXPECT_FALSE(slide->isCustomAnimPlaying);
    EXPECT_NEAR(star_->position().x, 3, 1e-3f);
    EXPECT_NEAR(star_->position().y, 1, 1e-4f);
    GameFrames(40);
    EXPECT_EQ(Active(), "Scene2");
  }
}

// An END slot that still plays a finite animation gets no second END; the looping idle slot and a
// finished click do not hold up the end.
TEST_F(SceneRoadLinksTest, APlayingEndIsNotRaisedAgainAndLoopingOrIgnoredSlotsDoNotHoldTheEnd) {
  OpenPlay(true);
  auto* controller = star_->object().GetComponent<ScriptedAnimationController>();
  auto end = std::make_shared<ScriptedAnimation>();
  end->settings()->SetSpeed(2);  // half a second
  controller->SetAnimation(Event::END, end);
  for (Event key : {Event::IDLE, Event::CLICK}) {
    auto animation = std::make_shared<ScriptedAnimation>();
    animation->settings()->SetRepeat(key == Event::IDLE ? 0 : 1);
    animation->settings()->SetSpeed(0.1f);
    controller->SetAnimation(key, animation);
  }
  star_->TriggerEvent(Event::END);
  star_->TriggerEvent(Event::IDLE);
  star_->TriggerEvent(Event::CLICK);
  GameFrames(15);  // a quarter of a second into the END animation
  const int percentBefore = controller->GetAnimationSlotCompletedPercentage(Event::END);
  EXPECT_GT(percentBefore, 0);
  t->OnNextButtonCLick();
  EXPECT_EQ(controller->GetAnimationSlotCompletedPercentage(Event::END), percentBefore) << "not restarted";
  const int frames = FramesUntilCompleted();
  EXPECT_GE(frames, 13);
  EXPECT_LE(frames, 18);
  EXPECT_EQ(t->state, Template::STAT_COMPLETED);
  EXPECT_TRUE(controller->HasPlayingSlot(Event::CLICK, false)) << "the click still plays";
}

// A change of the display cutouts carries the scene's buttons off the new notch.
TEST_F(SceneRoadLinksTest, NewCutoutsCarryTheScenesButtons) {
  OpenPlay(false);
  auto* button = engine::Object::Find("btn_back")->GetComponent<PlayObj>();
  auto* camera = engine::Camera::main();
  const float leftX = camera->ScreenToWorldPoint(engine::Vector3(0, 0, 10)).x + 0.5f;
  button->SetPosition(engine::Vector3(leftX, 0, 0));
  button->object().GetComponent<engine::SpriteRenderer>()->sprite = engine::Sprite::Create(
      std::make_shared<engine::Texture2D>(1, 1), engine::Rect(0, 0, 1, 1), engine::Vector2(0.5f, 0.5f), 1);
  GameFrames(2);
  ASSERT_TRUE(button->isButton);
  const float before = button->position().x;

  const auto& screen = engine->screen();
  engine->screen().cutouts = {engine::ScreenRect{0, 0, 40, static_cast<float>(screen.height)}};
  GameFrame(kDt);
  EXPECT_GT(button->position().x, before + 0.01f);
  EXPECT_FLOAT_EQ(button->position().z, 1.25f + 10);  // in the camera's local space
  const float carried = button->position().x;
  GameFrame(kDt);
  EXPECT_FLOAT_EQ(button->position().x, carried) << "unchanged cutouts carry nothing again";
}

}  // namespace
