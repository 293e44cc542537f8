/*
 * Checks single moving objects: how the angle becomes a velocity, when an object counts as off the
 * screen, and what a right or a wrong tap does to it. A test makes a runner, gives it a data
 * object and steps one frame; the data object then hides, and the assertions look at copies
 * obtained through InPlay. Lives and remaining time belong to the runner, while the flags for
 * being frozen or done belong to the copy. Tap tests use an angle of 45, at which a copy stands
 * still and its place is known.
 */
#include <gtest/gtest.h>

#include "animation/particle_preset_controller.h"
#include "animation/particle_slot.h"
#include "animation/particles_controller.h"
#include "engine/physics/box_collider_2d.h"
#include "tap_moving_fixture.h"

using engine::Vector2;
using engine::Vector3;
using Kestrova::Particles::ParticlePresetController;

namespace {

class Template37RoadObjectTest : public TapMovingTest {};

TEST_F(Template37RoadObjectTest, TheAngleSetsTheVelocityAndOnlyTheFourDirectionsMove) {
  struct Case {
    int angle;
    Vector2 perSecond;
  };
  // Angles turn clockwise from the right, so 90 points down and 270 up. The 15 handed to Data
  // becomes 1.5 units a second; 45 is none of the four directions and gives no movement.
  for (const Case& c : {Case{0, Vector2(1.5f, 0)}, Case{90, Vector2(0, -1.5f)}, Case{180, Vector2(-1.5f, 0)},
                        Case{270, Vector2(0, 1.5f)}, Case{45, Vector2(0, 0)}}) {
    SCOPED_TRACE(c.angle);
    Runner& t = MakeRunner();
    Road& data = Data(t, "data", true, c.angle, 15, Vector2(0.5f, -1));
    Step();
    EXPECT_FALSE(data.object().activeSelf()) << "data objects hide at once";
    Road& copy = InPlay(t, data);
    EXPECT_FLOAT_EQ(copy.speedVector.x, c.perSecond.x);
    EXPECT_FLOAT_EQ(copy.speedVector.y, c.perSecond.y);
    const Vector3 before = copy.playObj->position();
    // Sixty frames make one second, so the distance covered can be compared directly with the
    // velocity.
    Step(60);
    const Vector3 after = copy.playObj->position();
    EXPECT_NEAR(after.x - before.x, c.perSecond.x, 1e-3);
    EXPECT_NEAR(after.y - before.y, c.perSecond.y, 1e-3);
    // The cases share one scene, so this case's objects have to go before the next runner is made.
    engine::RemoveImmediate(&t);
    engine::RemoveImmediate(&copy.object());
    engine::RemoveImmediate(&data.object());
  }
}

TEST_F(Template37RoadObjectTest, ACopyIsOutsideOnceItIsHalfItsSizeBeyondTheEdgeItTravelsTo) {
  // The sprites are 0.5 units: the margin is 0.5 × 50 = 25 pixels.
  struct Case {
    int angle;
    Vector3 inside, outside;  // screen points
  };
  Runner& t = MakeRunner();
  // The two points lie one pixel either side of the 25-pixel margin on a 1024 by 768 screen:
  // travelling left, x = -24 is still inside and x = -26 is outside. Only the edge ahead of the
  // object matters.
  for (const Case& c : {Case{180, Vector3(-24, 300, 0), Vector3(-26, 300, 0)},
                        Case{0, Vector3(1024 + 24, 300, 0), Vector3(1024 + 26, 300, 0)},
                        Case{270, Vector3(500, 768 + 24, 0), Vector3(500, 768 + 26, 0)},
                        Case{90, Vector3(500, -24, 0), Vector3(500, -26, 0)},
                        Case{45, Vector3(500, 300, 0), Vector3(-5000, -5000, 0)}}) {
    SCOPED_TRACE(c.angle);
    // One runner serves all the cases, so the name carries the angle to tell the data objects
    // apart.
    Road& data = Data(t, "data" + std::to_string(c.angle), true, c.angle);
    Step();
    Road& copy = InPlay(t, data);
    EXPECT_FLOAT_EQ(copy.screenThreshold.x, 25);
    EXPECT_FLOAT_EQ(copy.screenThreshold.y, 25);
    // No frame runs between placing the copy and asking, so its own movement cannot shift it
    // across the margin.
    copy.transform().SetPosition(World(c.inside.x, c.inside.y));
    EXPECT_FALSE(copy.IsOutsideScreen());
    copy.transform().SetPosition(World(c.outside.x, c.outside.y));
    EXPECT_EQ(copy.IsOutsideScreen(), c.angle != 45) << "a standing object never leaves";
  }
}

TEST_F(Template37RoadObjectTest, ACorrectTapPaysOnceAndIsDone) {
  Runner& t = MakeRunner();
  Road& data = Data(t, "apple", true, 45, 0, Vector2(1, 1));
  // Set before the first frame, since a copy takes over the sound its data object holds.
  data.clickSound->audioClip = cheer;
  Step();
  Road& copy = InPlay(t, data, false);
  EXPECT_EQ(copy.clickSound, data.clickSound);
  Tap(*copy.playObj);
  EXPECT_EQ(coins->Coins(), 5);
  EXPECT_EQ(levels->experience, 2);
  ASSERT_FALSE(CoinStarts().empty());
  EXPECT_NEAR(CoinStarts().back().x, 1, 1e-3) << "the coins fly from the object";
  EXPECT_TRUE(copy.waitToDestroy);
  EXPECT_TRUE(copy.destroyed);
  EXPECT_EQ(Playing(cheer), 1) << "the click sound plays once at the camera";
  // Calls the handler directly instead of tapping, so it is the copy itself that must turn the
  // second click away.
  copy.SetClick();
  EXPECT_EQ(coins->Coins(), 5) << "further taps do nothing";
}

TEST_F(Template37RoadObjectTest, AWrongTapEndsByTheObjectsSlots) {
  struct Case {
    const char* name;
    bool endSlot, clickSlot;
    bool destroyedAtOnce, frozen;
    int livesAfterTwoTaps;
  };
  // With an END slot the copy stays tappable and a second tap costs another life, 3 to 2 to 1.
  // With a CLICK slot it is frozen until the animation ends, so the count stays at 2. With neither
  // it is done at once and no second tap is tried.
  for (const Case& c : {Case{"END slot", true, false, false, false, 1}, Case{"CLICK slot", false, true, false, true, 2},
                        Case{"neither", false, false, true, false, 2}}) {
    SCOPED_TRACE(c.name);
    Runner& t = MakeRunner();
    // Three lives leave one over even after two costly taps, so no case runs out of them.
    for (int i = 0; i < 3; ++i) Life("life" + std::to_string(i), -4.0f + static_cast<float>(i));
    Road& data = Data(t, "bomb", false, 45, 0, Vector2(1, 1));
    Step();
    ASSERT_EQ(t.availableLives.size(), 3u);
    Road& copy = InPlay(t, data);
    // The slots go on the copy already in play, not on the data object, so they affect this one
    // object only.
    if (c.endSlot) Slot(*copy.playObj, Event::END, 0.2f);
    if (c.clickSlot) Slot(*copy.playObj, Event::CLICK, 0.2f);
    copy.SetClick();
    EXPECT_EQ(t.availableLives.size(), 2u) << "a wrong tap costs a life";
    EXPECT_TRUE(t.shakeParticle->m_playing);
    EXPECT_EQ(copy.destroyed, c.destroyedAtOnce);
    EXPECT_EQ(copy.waitToDestroy, c.frozen);
    if (!c.destroyedAtOnce) {
      copy.SetClick();
      EXPECT_EQ(static_cast<int>(t.availableLives.size()), c.livesAfterTwoTaps)
          << "an END slot takes taps on, a frozen object none";
    }
    if (c.clickSlot) {
      ASSERT_TRUE(StepUntil([&] { return copy.destroyed; }, 30)) << "done once CLICK has played";
      // The runner's time counts down, so a value of at least 19.7 means no more than 0.3 s have
      // gone from 20.
      EXPECT_GE(t.gameTime, 20 - 0.3f) << "about 0.2 s";
    }
    engine::RemoveImmediate(&t);
    // Looks roads up by type because the runner can spawn copies besides the one tested; leftover
    // lives would likewise spoil the next case's count of three.
    for (auto* road : engine->FindComponentsOfType<Road>(true)) engine::RemoveImmediate(&road->object());
    for (auto* obj : engine->FindComponentsOfType<Vantor::PlayObj>())
      if (obj->subtype == Runner::TYPE_LIVE) engine::RemoveImmediate(&obj->object());
  }
}

TEST_F(Template37RoadObjectTest, CopiesShareTheDataObjectsParticleSlotsWhichFollowTheCopyTappedLast) {
  Runner& t = MakeRunner();
  Road& data = Data(t, "apple", true, 45, 0, Vector2(1, 1));
  auto sparkle = engine::Object::Create("sparkle");
  auto* emitter = sparkle->AddComponent<ParticlesController>();
  // The emitter stands outside the data object and the slot only refers to it, so copying the data
  // object leaves both copies pointing at one emitter.
  data.object().AddComponent<ParticlePresetController>()->AddSlot(
      Kestrova::Particles::ParticleSlot(Event::CLICK, emitter->HandleAs<ParticlesController>()));
  Step();
  Road& first = InPlay(t, data);
  Road& second = InPlay(t, data);
  for (Road* copy : {&first, &second}) {
    auto* particles = copy->GetComponent<ParticlePresetController>();
    ASSERT_NE(particles, nullptr);
    ASSERT_EQ(particles->m_particleSlots.size(), 1u);
    EXPECT_EQ(particles->m_particleSlots[0].particlesController(), emitter) << "the same wrapper";
    const auto* box = copy->GetComponent<engine::BoxCollider2D>();
    ASSERT_NE(box, nullptr);
    EXPECT_NEAR(box->size().x, 0.75f, 1e-4) << "the sprite's box × 1.5";
    EXPECT_NEAR(box->size().y, 0.75f, 1e-4);
  }
  // Tapping in the reverse order of creation shows that the emitter goes to whichever copy was
  // tapped last, not to the newest one.
  second.SetClick();
  EXPECT_EQ(emitter->tParent.get(), &second.object());
  first.SetClick();
  EXPECT_EQ(emitter->tParent.get(), &first.object());
}

}  // namespace
