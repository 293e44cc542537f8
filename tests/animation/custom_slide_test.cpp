/*
 * These tests load small scenes and follow custom slide animations from their trigger to their
 * arrival. An event key reaches TriggerAnimation either straight from the test or through the play
 * object; when it matches the slide's own, the object is moved by the anchor, masked, and carried
 * along the direction frame by frame. The isCustomAnimPlaying flag is the shared signal: the slide
 * clears it on arrival, and the play object counts as animating until then. Positions are read
 * both from the play object and from the transform, and the two must agree once a slide has ended.
 */
#include <gtest/gtest.h>

#include <string>

#include "animation/custom_animation.h"
#include "animation/custom_slide_in_masked.h"
#include "animation/custom_slide_out_to_mask.h"
#include "animation/scripted_animations/scripted_animation_controller.h"
#include "engine/math/rect.h"
#include "engine/object.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_mask.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture2d.h"
#include "engine/transform.h"
#include "framework/framework_fixture.h"
#include "framework/play_obj.h"

namespace {

using Event = Vantor::PlayObj::Event;
// A power of two, so frame times add up without rounding: 32 frames are exactly half a second.
constexpr float kDt = 1.0f / 64.0f;

// Compares only x and y; depth is checked on its own where it matters.
void ExpectAt(const engine::Vector3& p, float x, float y) {
  EXPECT_NEAR(p.x, x, 1e-4f);
  EXPECT_NEAR(p.y, y, 1e-4f);
}

// A play object with a 4 x 2 texel sprite at 2 texels per unit, standing at (1, 1, 5) with scale 2.
class CustomSlideTest : public FrameworkTest {
 protected:
  // Builds the scene with the given slide as the last component. Calling it again replaces the
  // object, so obj and play are set anew and earlier component pointers must not be used.
  void Load(const std::string& slide) {
    WriteScene("s", R"([{"name": "obj", "position": [1, 1, 5], "scale": [2, 2, 1],
                         "components": [{"type": "SpriteRenderer"}, {"type": "PlayObj"}, )" + slide + "]}]");
    engine->scenes().LoadScene("s");
    Frames(1, kDt);
    obj = engine::Object::Find("obj");
    ASSERT_NE(obj, nullptr);
    auto texture = std::make_shared<engine::Texture2D>(4, 2);
    // 4 x 2 texels at 2 per unit make 2 x 1 units, or 4 x 2 in the world at scale 2.
    obj->GetComponent<engine::SpriteRenderer>()->sprite =
        engine::Sprite::Create(texture, engine::Rect(0, 0, 4, 2), engine::Vector2(0.5f, 0.5f), 2.0f);
    // With the frame above, two frames have passed when Load returns. A slide on START is
    // therefore already under way.
    Frames(1, kDt);
    play = obj->GetComponent<Vantor::PlayObj>();
  }
  // Returns 0 for a slide that has already ended, and the limit for one that never arrives.
  int FramesUntilArrived(CustomAnimation& slide, int limit = 1000) {
    int frames = 0;
    while (slide.isCustomAnimPlaying && frames < limit) {
      Frames(1, kDt);
      ++frames;
    }
    return frames;
  }
  engine::Object* obj = nullptr;
  Vantor::PlayObj* play = nullptr;
};

TEST_F(CustomSlideTest, SlideInArrivesAndSlidesAgainWhenRetriggered) {
  Load(R"({"type": "CustomSlideInMasked", "animationType": 7, "anchor": [-2, 0], "direction": [2, 0], "speed": 2,
           "maskSize": [1, 0.5]})");
  auto* slide = obj->GetComponent<CustomSlideInMasked>();
  // The scene's animationType 7 answers CLICK, so WRONG must neither start the slide nor create
  // its mask.
  slide->TriggerAnimation(Event::WRONG);
  EXPECT_FALSE(slide->isCustomAnimPlaying) << "another key does nothing";
  EXPECT_EQ(slide->maskObject(), nullptr);

  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    slide->TriggerAnimation(Event::CLICK);
    EXPECT_TRUE(slide->isCustomAnimPlaying);
    // The anchor shifts the object from 1 to 1 - 2 = -1, and the direction then leads it to -1 + 2
    // = 1, its old place. This is why a second round can repeat the same numbers.
    ExpectAt(play->position(), -1, 1);
    EXPECT_EQ(slide->targetPosition, engine::Vector2(1, 1));
    engine::Object* mask = slide->maskObject();
    ASSERT_NE(mask, nullptr);
    EXPECT_EQ(mask->name(), "mask_obj");
    ExpectAt(mask->transform().position(), 1, 1);
    // The mask size (1, 0.5) is multiplied by the object's scale of 2.
    EXPECT_EQ(mask->transform().localScale(), engine::Vector3(2, 1, 0));
    EXPECT_EQ(mask->GetComponent<engine::SpriteMask>()->sprite->rect(), engine::Rect(0, 0, 4, 2));
    EXPECT_EQ(mask->GetComponent<engine::SpriteRenderer>()->color.a, 0) << "never seen";
    EXPECT_EQ(obj->GetComponent<engine::SpriteRenderer>()->maskInteraction,
              engine::SpriteMaskInteraction::VisibleInsideMask);

    Frames(32, kDt);  // 0.5 s at 2 units per second
    ExpectAt(play->position(), 0, 1);
    EXPECT_EQ(play->position().z, 5);
    // One of the 2 units is left, 32 frames at this speed, with two frames to spare.
    EXPECT_LE(FramesUntilArrived(*slide), 34);
    ExpectAt(obj->transform().position(), 1, 1);
  }
  // Counted across the engine after both rounds, so a mask left behind by the first would show up.
  EXPECT_EQ(engine->FindComponentsOfType<engine::SpriteMask>().size(), 1u) << "one mask, placed anew";
}

TEST_F(CustomSlideTest, StartSlideHasMovedTheObjectBeforeItsFirstFrame) {
  // Load has already run two frames, so the speed is tiny: 2/64 s x 0.001 is about 0.00003 units,
  // below the tolerance, and the object still appears at 1 - 3 = -2.
  Load(R"({"type": "CustomSlideInMasked", "animationType": 4, "anchor": [0, -3], "direction": [0, 3], "speed": 0.001})");
  auto* slide = obj->GetComponent<CustomSlideInMasked>();
  EXPECT_TRUE(slide->isCustomAnimPlaying);
  ExpectAt(play->position(), 1, -2);
  EXPECT_NEAR(slide->targetPosition.y, 1, 1e-4f);
}

TEST_F(CustomSlideTest, ASlideWithoutSpeedOrDistanceEndsOnItsFirstFrame) {
  struct Case {
    float speed;
    engine::Vector2 direction;
    float endX;
  };
  // Without a usable speed the object is put on its target at once, 1 + 3 = 4. A distance of 0.005
  // is too short to slide, and the object stays at 1, not at 1.005.
  for (const Case& c : {Case{0, {3, 0}, 4}, Case{-1, {3, 0}, 4}, Case{2, {0.005f, 0}, 1}}) {
    Load(R"({"type": "CustomSlideInMasked", "animationType": 7, "speed": )" + std::to_string(c.speed) +
         R"(, "direction": [)" + std::to_string(c.direction.x) + ", 0]}");
    auto* slide = obj->GetComponent<CustomSlideInMasked>();
    slide->TriggerAnimation(Event::CLICK);
    Frames(1, kDt);
    EXPECT_FALSE(slide->isCustomAnimPlaying) << c.speed;
    ExpectAt(play->position(), c.endX, 1);
  }
}

TEST_F(CustomSlideTest, APlainCustomAnimationEndsOnTheNextFrame) {
  Load(R"({"type": "CustomAnimation", "animationType": 8})");
  auto* custom = obj->GetComponent<CustomAnimation>();
  custom->TriggerAnimation(Event::CLICK);
  EXPECT_FALSE(custom->isCustomAnimPlaying);
  // The type 8 in the scene answers CORRECT. The base class has nowhere to move, so it plays for a
  // single frame.
  custom->TriggerAnimation(Event::CORRECT);
  EXPECT_TRUE(custom->isCustomAnimPlaying);
  Frames(1, kDt);
  EXPECT_FALSE(custom->isCustomAnimPlaying);
}

TEST_F(CustomSlideTest, SlideOutMasksWithTheGivenSpriteAndMovesAnObjectWithoutPlayObject) {
  auto cover = engine::Object::Create("cover");
  auto* coverSprite = cover->AddComponent<engine::SpriteRenderer>();
  coverSprite->sprite = engine::Sprite::Create(std::make_shared<engine::Texture2D>(2, 2), engine::Rect(0, 0, 2, 2));
  auto plain = engine::Object::Create("plain");
  plain->transform().SetPosition(engine::Vector3(0, 0, 1));
  auto* plainSprite = plain->AddComponent<engine::SpriteRenderer>();
  // Switched off while the slide is added and gets its event, direction and mask, and switched on
  // once they are set.
  plain->SetActive(false);
  auto* slide = plain->AddComponent<CustomSlideOutToMask>();
  slide->animationType = Event::END;
  slide->direction = {0, -1};
  slide->mask = coverSprite->HandleAs<engine::SpriteRenderer>();
  plain->SetActive(true);
  Frames(1, kDt);
  EXPECT_EQ(cover->GetComponent<engine::SpriteMask>(), nullptr) << "set up only when triggered";

  slide->TriggerAnimation(Event::END);
  // The opposite of the slide in: here the object disappears where the mask covers it.
  EXPECT_EQ(plainSprite->maskInteraction, engine::SpriteMaskInteraction::VisibleOutsideMask);
  auto* mask = cover->GetComponent<engine::SpriteMask>();
  ASSERT_NE(mask, nullptr);
  EXPECT_EQ(mask->sprite, coverSprite->sprite);
  // There is no play object to move, so the slide works on the transform itself and leaves its
  // depth of 1 alone.
  EXPECT_EQ(slide->playObj.get(), nullptr);
  // No speed is set here; one unit in at most 34 frames asks for a default of about 2 units per
  // second.
  EXPECT_LE(FramesUntilArrived(*slide), 34);
  ExpectAt(plain->transform().position(), 0, -1);
  EXPECT_EQ(plain->transform().position().z, 1);

  // Serves as a marker: a mask that was replaced or set up again by the second trigger would lose
  // this value.
  mask->alphaCutoff = 0.5f;
  slide->TriggerAnimation(Event::END);
  EXPECT_EQ(cover->GetComponents<engine::SpriteMask>().size(), 1u);
  EXPECT_EQ(cover->GetComponent<engine::SpriteMask>()->alphaCutoff, 0.5f) << "an existing mask stays as it is";
}

// The play object passes every event it raises to its custom animation and counts as animating while
// that plays.
TEST_F(CustomSlideTest, APlayObjectTriggersItsSlideByEventKeyAndWaitsForIt) {
  Load(R"({"type": "CustomSlideInMasked", "animationType": 7, "anchor": [-2, 0], "direction": [2, 0], "speed": 2})");
  auto* slide = obj->GetComponent<CustomSlideInMasked>();
  // The test never assigns the slide; the play object has found it on its own object during Load.
  ASSERT_EQ(play->customAnimation.get(), slide);
  play->TriggerEvent(Event::WRONG);
  EXPECT_FALSE(slide->isCustomAnimPlaying);
  EXPECT_TRUE(play->AnimationsEnded());

  engine::PointerEventData click;
  // Takes the whole path from the click through the raised event to the slide, where the earlier
  // tests call TriggerAnimation themselves.
  play->OnPointerClick(click);  // an accepted click raises CLICK
  EXPECT_TRUE(slide->isCustomAnimPlaying);
  ExpectAt(play->position(), -1, 1);
  EXPECT_FALSE(play->AnimationsEnded());
  EXPECT_FALSE(play->SoundAndAnimationsEnded());
  Frames(32, kDt);
  // 32 frames are only half of the 2 units, so waiting code is still held back here.
  EXPECT_FALSE(play->AnimationsEnded());
  FramesUntilArrived(*slide);
  EXPECT_TRUE(play->AnimationsEnded());
  ExpectAt(obj->transform().position(), 1, 1);
}

// The START the play object raises on its first frame is the start the slide made at creation: the
// object is moved by the anchor once and arrives where it was placed. A later START slides it again.
TEST_F(CustomSlideTest, AStartSlideOnAPlayObjectSlidesOnceIntoItsPlaceAndAgainOnALaterStart) {
  Load(R"({"type": "CustomSlideInMasked", "animationType": 4, "anchor": [0, -3], "direction": [0, 3], "speed": 3})");
  auto* slide = obj->GetComponent<CustomSlideInMasked>();
  EXPECT_FALSE(play->AnimationsEnded());
  // 64 frames for the slide and two to spare. Were the anchor applied again by the first START,
  // the object would set out from -5 and end at -2 instead of 1.
  EXPECT_LE(FramesUntilArrived(*slide), 66);  // 3 units at 3 per second
  ExpectAt(play->position(), 1, 1);
  ExpectAt(obj->transform().position(), 1, 1);
  EXPECT_TRUE(play->AnimationsEnded());

  // By now the first START has been dealt with, so this one counts as new and moves the object by
  // the anchor again.
  play->TriggerEvent(Event::START);
  EXPECT_TRUE(slide->isCustomAnimPlaying);
  ExpectAt(play->position(), 1, -2);
  FramesUntilArrived(*slide);
  ExpectAt(play->position(), 1, 1);
}

// "btn_home" with a scripted-animation controller raises nothing on START and IDLE, its custom
// animation included; without a controller the custom animation still plays.
TEST_F(CustomSlideTest, TheHomeButtonStartsItsCustomAnimationOnIdleOnlyWithoutAController) {
  for (const bool controller : {true, false}) {
    WriteScene("home", R"([{"name": "btn_home", "components": [{"type": "PlayObj"},
        {"type": "CustomAnimation", "animationType": 6})" +
                           std::string(controller ? R"(, {"type": "ScriptedAnimationController"})" : "") + "]}]");
    engine->scenes().LoadScene("home");
    Frames(1, kDt);
    auto* home = engine::Object::Find("btn_home")->GetComponent<Vantor::PlayObj>();
    // Frames run only until the play object has taken its logical transform. A plain custom
    // animation ends on the frame after its start, so running further would clear the flag before
    // it is read.
    int frames = 0;
    while (!home->logicalTransformTaken() && frames++ < 3) Frames(1, kDt);
    ASSERT_TRUE(home->logicalTransformTaken());
    // The flag is expected to be the opposite of controller: with one the button raises no IDLE,
    // and its animation never starts.
    EXPECT_EQ(home->object().GetComponent<CustomAnimation>()->isCustomAnimPlaying, !controller) << controller;
  }
}

}  // namespace
