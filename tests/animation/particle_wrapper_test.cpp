/*
 * Checks how a particle wrapper turns its plain settings into values on an engine particle system
 * and its own transform, and how it switches the system and an animator on and off. ApplyData
 * converts anchor and bound from tenths of a unit and takes speed and size as percentages of what
 * the system already has. Place, shape, picture and rotation are applied either way, while amount,
 * speed, size and colours depend on randomColor. A wrapper lacking either engine part must still
 * accept the calls.
 */
#include <memory>

#include "animation/particle_wrapper.h"
#include "engine/animation/animator.h"
#include "engine/engine_fixture.h"
#include "engine/math/quaternion.h"
#include "engine/particles/particle_system.h"
#include "engine/render/sprite.h"
#include "engine/render/texture2d.h"
#include "engine/transform.h"

namespace {

class ParticleWrapperTest : public EngineTest {
 protected:
  // An effect object with the given engine parts, then the wrapper (which looks them up at creation).
  ParticleWrapper* Effect(bool withSystem, bool withAnimator) {
    auto obj = engine::Object::Create("effect");
    if (withSystem) system = obj->AddComponent<engine::ParticleSystem>();
    if (withAnimator) animator = obj->AddComponent<engine::Animator>();
    // The wrapper must be added last: a part added later would be missed by its lookup.
    return obj->AddComponent<ParticleWrapper>();
  }
  static std::shared_ptr<engine::Sprite> Picture(const std::string& textureName) {
    auto texture = std::make_shared<engine::Texture2D>(4, 4);
    // The particle system records its picture by texture name, so the name is what the tests
    // compare.
    texture->name = textureName;
    return engine::Sprite::Create(texture, engine::Rect(0, 0, 4, 4));
  }

  // Effect sets these only for the parts it is asked for, so a later call without parts leaves the
  // earlier pointers in place.
  engine::ParticleSystem* system = nullptr;
  engine::Animator* animator = nullptr;
};

TEST_F(ParticleWrapperTest, ApplyDataSetsEveryFieldOfTheParticleSystem) {
  ParticleWrapper* w = Effect(true, false);
  system->playOnAwake = false;
  system->startSpeed = engine::MinMaxCurve(5.0f);
  system->startSize = engine::MinMaxCurve(1.0f, 3.0f);
  // A scale other than 1 makes it visible that ApplyData resets it.
  w->transform().SetLocalScale({3, 3, 3});
  w->amount = 25;
  w->speed = 200;  // percent
  w->size = 50;
  w->randomColor = true;
  w->imageRes = Picture("spark");
  w->anchor = {10, 20, 5};  // tenths of units
  w->bound = {30, 40};
  w->direction = {-2, 1};

  w->ApplyData();
  EXPECT_EQ(w->transform().localPosition(), engine::Vector3(1, 2, 0.5f));
  EXPECT_EQ(w->transform().localScale(), engine::Vector3(1, 1, 1));
  EXPECT_EQ(system->mainTextureName, "spark");
  EXPECT_EQ(system->shapeScale, engine::Vector3(3, 4, 0));
  EXPECT_EQ(system->maxParticles, 25);
  EXPECT_EQ(system->startSpeed.mode, engine::CurveMode::Constant);
  // 200 percent of the start speed 5 is 10. Below, 50 percent of the size range 1 to 3 is 0.5 to
  // 1.5, and both values keep their mode.
  EXPECT_FLOAT_EQ(system->startSpeed.constant, 10);
  EXPECT_EQ(system->startSize.mode, engine::CurveMode::TwoConstants);
  EXPECT_FLOAT_EQ(system->startSize.constantMin, 0.5f);
  EXPECT_FLOAT_EQ(system->startSize.constantMax, 1.5f);
  // (1, 2) and (-2, 1) are square to each other.
  EXPECT_NEAR(w->transform().localEulerAngles().z, 90, 1e-3f);

  const engine::MinMaxGradient& colour = system->startColor;
  ASSERT_EQ(colour.mode, engine::GradientMode::Gradient);
  const engine::Color expected[] = {engine::Color::Red(),  engine::Color::Magenta(), engine::Color::Blue(),
                                    engine::Color::Cyan(), engine::Color::Green(),   engine::Color::Yellow()};
  ASSERT_EQ(colour.gradient.colorKeys.size(), 6u);
  for (std::size_t i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(colour.gradient.colorKeys[i].color, expected[i]);
    // Six keys spread evenly over 0 to 1 lie 0.2 apart.
    EXPECT_FLOAT_EQ(colour.gradient.colorKeys[i].time, 0.2f * static_cast<float>(i));
  }
  ASSERT_EQ(colour.gradient.alphaKeys.size(), 2u);
  EXPECT_FLOAT_EQ(colour.gradient.alphaKeys[0].alpha, 1);
  EXPECT_FLOAT_EQ(colour.gradient.alphaKeys[0].time, 0);
  EXPECT_FLOAT_EQ(colour.gradient.alphaKeys[1].alpha, 1);
  EXPECT_FLOAT_EQ(colour.gradient.alphaKeys[1].time, 1);
  // 0.3 is halfway between the keys at 0.2 and 0.4, so red has fallen to 0.5 while blue stays at
  // 1.
  EXPECT_EQ(colour.Evaluate(0.3f), engine::Color(0.5f, 0, 1, 1));  // between magenta and blue
}

TEST_F(ParticleWrapperTest, WithoutRandomColorOnlyPlaceShapeAndPictureChange) {
  ParticleWrapper* w = Effect(true, false);
  engine::AnimationCurve curve;
  curve.AddKey(0, 1);
  curve.AddKey(1, 2);
  system->startSize = engine::MinMaxCurve(2.0f, curve);
  // The values from before the call are kept, since the check is that ApplyData leaves them as
  // they were.
  const int maxParticles = system->maxParticles;
  const float startSpeed = system->startSpeed.constant;
  const engine::GradientMode colourMode = system->startColor.mode;
  w->amount = 7;
  w->speed = 300;
  w->size = 300;
  w->imageRes = Picture("dust");
  w->anchor = {0, 10, 0};
  w->bound = {5, 0};
  w->direction = {1, 0};
  w->ApplyData();
  EXPECT_EQ(system->mainTextureName, "dust");
  EXPECT_EQ(system->shapeScale, engine::Vector3(0.5f, 0, 0));
  EXPECT_NEAR(w->transform().localEulerAngles().z, 90, 1e-3f);
  EXPECT_EQ(system->maxParticles, maxParticles);
  EXPECT_FLOAT_EQ(system->startSpeed.constant, startSpeed);
  EXPECT_EQ(system->startColor.mode, colourMode);

  // A start value given as a curve is left alone even with random colours.
  w->randomColor = true;
  w->ApplyData();
  EXPECT_EQ(system->maxParticles, 7);
  // The factor of 3 is measured from the speed saved before the first ApplyData, which shows that
  // the first call did not scale it.
  EXPECT_FLOAT_EQ(system->startSpeed.constant, startSpeed * 3);
  EXPECT_EQ(system->startSize.mode, engine::CurveMode::Curve);
  EXPECT_FLOAT_EQ(system->startSize.curveMultiplier, 2);
  // The curve ends at 2 and its multiplier is still 2, giving 4; applying the 300 percent would
  // have given 12.
  EXPECT_FLOAT_EQ(system->startSize.Evaluate(1), 4);
}

TEST_F(ParticleWrapperTest, RotationIsTheUnsignedAngleToTheDirection) {
  struct Case {
    engine::Vector3 anchor;
    engine::Vector2 direction;
    float z;
  };
  // Up and down both give 90 from an anchor on the x axis, because the angle has no sign. Parallel
  // vectors give 0, and so does a zero anchor or direction, which has no angle of its own.
  const Case cases[] = {
      {{10, 0, 0}, {0, 1}, 90},   {{10, 0, 0}, {0, -1}, 90}, {{10, 0, 0}, {-1, 0}, 180},
      {{10, 0, 0}, {1, -1}, 45},  {{10, 10, 0}, {3, 3}, 0},  {{0, 0, 0}, {1, 0}, 0},
      {{10, 0, 0}, {0, 0}, 0},
  };
  ParticleWrapper* w = Effect(false, false);  // without a particle system only the place and turn change
  // One wrapper serves all cases, so ApplyData has to set the rotation afresh; adding to the
  // previous one would fail from the second case on.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.anchor.x << "," << c.anchor.y << " to " << c.direction.x << ","
                                    << c.direction.y);
    w->anchor = c.anchor;
    w->direction = c.direction;
    w->ApplyData();
    EXPECT_NEAR(w->transform().localEulerAngles().z, c.z, 1e-3f);
  }
}

TEST_F(ParticleWrapperTest, PlayAndStopSwitchTheSystemAndTheAnimator) {
  ParticleWrapper* w = Effect(true, true);
  system->playOnAwake = false;
  // The system is stopped first, so that isPlaying below can only come from Play.
  system->Stop();
  EXPECT_TRUE(w->hasParticleSystem);
  EXPECT_TRUE(w->hasAnimator);
  EXPECT_FALSE(animator->enabled());  // held off from creation
  w->Play();
  EXPECT_TRUE(system->isPlaying());
  EXPECT_TRUE(animator->enabled());
  w->Stop();
  EXPECT_FALSE(system->isPlaying());
  EXPECT_FALSE(animator->enabled());

  // Parts removed since creation are let be.
  engine::RemoveImmediate(system);
  engine::RemoveImmediate(animator);
  // There is nothing to compare here: the calls just have to get through, although the wrapper
  // found both parts when it was created. The fixture's two pointers are no longer valid from here
  // on.
  w->Play();
  w->Stop();
  w->ApplyData();

  ParticleWrapper* bare = Effect(false, false);
  EXPECT_FALSE(bare->hasParticleSystem);
  EXPECT_FALSE(bare->hasAnimator);
  bare->Play();
  bare->Stop();
}

}  // namespace
