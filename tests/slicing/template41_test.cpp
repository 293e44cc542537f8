#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include "engine/camera.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/render/material.h"
#include "engine/render/sprite_renderer.h"
#include "framework/coin_system.h"
#include "framework/object_sub_type.h"
#include "slicing/template41_fixture.h"

namespace {

using Vantor::Template41;
using Vantor::Template41Layer;

class Template41Test : public Template41Fixture {};

TEST_F(Template41Test, WavePauseFollowsTheIntensityWithoutLowerBound) {
  struct Case {
    int intensity;
    float pause;
  };
  for (const Case& c : {Case{0, 2.5f}, Case{12, 0.1f}, Case{13, -0.1f}}) {
    SCOPED_TRACE(c.intensity);
    OpenSlicing(c.intensity, 100, 0);
    EXPECT_NEAR(T().add_object_interval, c.pause, 1e-5f);
  }
}

TEST_F(Template41Test, CopiesPerWaveGrowWithTheIntensity) {
  struct Case {
    int intensity;
    int most;  // copies of the one model in one wave
  };
  for (const Case& c : {Case{8, 1}, Case{9, 2}, Case{11, 2}, Case{12, 3}}) {
    SCOPED_TRACE(c.intensity);
    OpenSlicing(c.intensity, 1000, 0, 0, 5);
    // A wave's copies come one frame apart; waves are at least the pause (0.1 s or more) apart.
    std::set<std::uint64_t> seen;  // by serial: a new copy may take a removed one's memory
    std::map<int, int> waves;      // copies in a wave -> how many waves
    int inWave = 0, quiet = 0;
    for (int frame = 0; frame < 1200; ++frame) {
      GameFrame();
      int fresh = 0;
      for (auto* copy : Copies())
        if (seen.insert(copy->serial()).second) ++fresh;
      if (fresh)
        inWave += fresh, quiet = 0;
      else if (++quiet == 3 && inWave)
        waves[inWave]++, inWave = 0;
    }
    ASSERT_FALSE(waves.empty());
    EXPECT_EQ(waves.rbegin()->first, c.most);
    EXPECT_EQ(waves.begin()->first, 1);
  }
}

TEST_F(Template41Test, EndsWhenTimeIsUpAndNoCopyIsLeft) {
  OpenSlicing(0, 1.0f, 0);
  GameFrames(30);
  ASSERT_EQ(Copies().size(), 1u);  // the first wave's copy is in the air
  int frames = 0;
  while (!Copies().empty() && frames < 600) GameFrame(), ++frames;
  EXPECT_EQ(T().state, Template41::STAT_ENABLED) << "the last copy has just gone";
  GameFrame();
  EXPECT_EQ(T().state, Template41::STAT_TIMEOUT);
  EXPECT_GE(T().game_timer, 1.0f);
}

TEST_F(Template41Test, WrongCutsTakeLivesShiftTheIconsAndReloadOnceAtNone) {
  OpenSlicing(0, 100, 2, Vantor::ObjectSubType::TYPE_WRONG_OBJECT);
  Template41& t = T();
  const auto life0 = engine::Object::Find("life0")->handle();
  engine::Object* life1 = engine::Object::Find("life1");
  Template41Layer& model = Model();
  const engine::Vector3 cameraAt = t.camera->transform().localPosition();

  t.CheckIfObjectIsWrong(model);
  EXPECT_EQ(t.lives_left, 1);
  EXPECT_EQ(t.lives[0].get(), life1->GetComponent<Vantor::PlayObj>());  // shifted left
  GameFrame();
  EXPECT_FALSE(life0);                                         // the first icon is gone
  EXPECT_NE(t.camera->transform().localPosition(), cameraAt);  // shaking
  GameFrames(60);
  EXPECT_EQ(t.camera->transform().localPosition(), cameraAt);

  // Two wrong cuts in one frame: one life left, one reload, the count never below zero.
  int loads = 0;
  engine->scenes().AddSceneLoadedListener([&](engine::Scene&, engine::LoadSceneMode) { ++loads; });
  t.CheckIfObjectIsWrong(model);
  t.CheckIfObjectIsWrong(model);
  EXPECT_EQ(t.lives_left, 0);
  GameFrames(3);
  EXPECT_EQ(loads, 1);
  EXPECT_EQ(Active(), "Slicing");
  EXPECT_EQ(T().lives_left, 2);  // the scene again from its data
}

TEST_F(Template41Test, NoLivesInTheSceneMakesWrongObjectsCostNothing) {
  OpenSlicing(0, 100, 0, Vantor::ObjectSubType::TYPE_WRONG_OBJECT);
  EXPECT_FALSE(T().restricted_by_lives);
  GameFrames(3);
  ASSERT_EQ(Copies().size(), 1u);
  EXPECT_TRUE(Copies()[0]->OnSliced.size() == 2u);  // only its own sounds listen
}

TEST_F(Template41Test, FastSwipeIsCutByTheRayBetweenTrailPoints) {
  OpenSlicing(0, 100, 0);
  Template41Layer& model = Model();
  // Up in the air, away from the copies waiting below the screen.
  model.transform().SetPosition(engine::Vector3(1, 1, 0));
  const engine::Vector3 at = model.transform().position();
  Finger(true);
  GameFrame();
  // Two trail points on either side of the model, the trail's own collider never on it.
  T().virtualTrail.trailPoints.clear();
  T().virtualTrail.trailPoints.emplace_back(engine::slicing::SliceVector2(at.x - 2, at.y), 1.0f);
  T().virtualTrail.trailPoints.emplace_back(engine::slicing::SliceVector2(at.x + 2, at.y), 1.0f);
  T().CheckForUndetectedSlice();
  EXPECT_TRUE(model.sliced);
}

}  // namespace
