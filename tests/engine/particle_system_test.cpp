/*
 * Checks how particle curves and gradients evaluate, then loads a particle system from scene data
 * and follows its play state over time. The state depends on frames run through the engine, so the
 * scene has to be loaded and one frame run before the component is looked up.
 */
#include <gtest/gtest.h>

#include "engine/particles/particle_system.h"
#include "engine_fixture.h"

using engine::Color;
using engine::ParticleSystem;

namespace {

class ParticleSystemTest : public EngineTest {};

TEST_F(ParticleSystemTest, CurvesAndGradientsByMode) {
  EXPECT_FLOAT_EQ(engine::MinMaxCurve(3.0f).Evaluate(0.7f, 0.9f), 3.0f);
  // The second argument blends between the two constants: 2 + (6 - 2) * 0.25 = 3.
  EXPECT_FLOAT_EQ(engine::MinMaxCurve(2.0f, 6.0f).Evaluate(0, 0.25f), 3.0f);
  // The curve gives 0.5 at time 0.5, and the multiplier 2 makes it 1.
  EXPECT_FLOAT_EQ(engine::MinMaxCurve(2.0f, engine::AnimationCurve::Linear(0, 0, 1, 1)).Evaluate(0.5f), 1.0f);
  engine::MinMaxGradient g;
  g.mode = engine::GradientMode::Gradient;
  g.gradient.colorKeys = {{Color(1, 0, 0, 1), 0}, {Color(0, 0, 1, 1), 1}};
  g.gradient.alphaKeys = {{1, 0}, {0, 1}};
  // Halfway between red and blue, with alpha halfway from 1 to 0.
  EXPECT_EQ(g.Evaluate(0.5f), Color(0.5f, 0, 0.5f, 0.5f));
  EXPECT_EQ(engine::Gradient().Evaluate(0.3f), Color::White());
}

TEST_F(ParticleSystemTest, SceneDataAndPlayState) {
  WriteScene("s", R"([{"name": "sparks", "components": [{"type": "ParticleSystem", "mainTextureName": "spark",
      "shapeScale": [2, 1, 1], "maxParticles": 40, "duration": 0.3, "loop": false,
      "startSpeed": {"mode": 3, "constantMin": 1, "constantMax": 3},
      "startColor": {"mode": 2, "colorMin": [1, 0, 0, 1], "colorMax": [0, 1, 0, 1]}}]}])");
  engine->scenes().LoadScene("s");
  Frames(1, 0.1f);
  auto* ps = engine::Object::Find("sparks")->GetComponent<ParticleSystem>();
  ASSERT_NE(ps, nullptr);
  EXPECT_EQ(ps->mainTextureName, "spark");
  EXPECT_EQ(ps->shapeScale, engine::Vector3(2, 1, 1));
  EXPECT_EQ(ps->maxParticles, 40);
  EXPECT_FLOAT_EQ(ps->startSpeed.Evaluate(0, 0.5f), 2.0f);
  EXPECT_EQ(ps->startColor.Evaluate(0, 0.5f), Color(0.5f, 0.5f, 0, 1));
  EXPECT_TRUE(ps->isPlaying());  // played on awake
  // Three more frames of 0.1 s use up the 0.3 s duration, and looping is off.
  Frames(3, 0.1f);
  EXPECT_TRUE(ps->isStopped());
  ps->Play();
  ps->Pause();
  EXPECT_TRUE(ps->isPaused());
  ps->Stop();
  EXPECT_FALSE(ps->isPlaying());
}

}  // namespace
