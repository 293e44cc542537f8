/*
 * Exercises ParticlesController from the outside: tests build emitters with the fixture's Emitter,
 * drive them in quarter-second frames through Step, and read back the particle list, the mesh and
 * the material. One table of expected burst sizes and intervals feeds the tests that loop over
 * presets. Scene values such as direction and speed are set before the first Step or Play, because
 * the controller converts them once at that point. Particles come from the emitter's own timer,
 * from Play or SpawnParticles, or singly from CreateParticle where a test needs an exact number.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "animation/particles_controller.h"
#include "engine/animation/animator.h"
#include "engine/math/quaternion.h"
#include "engine/render/material.h"
#include "particles_fixture.h"

using engine::Vector2;
using engine::Vector3;

namespace {

struct PresetRow {
  CustomParticleTypes type;
  // Both burst bounds are inclusive; a preset without a random extra has the same number twice.
  int smallestBurst;
  int largestBurst;
  int intervalFrames;  // at amount 4, speed 10 and quarter-second frames: spawn time × 10 frames
};

// An interval of 10 frames is 2.5 seconds at a quarter second each, so the 300 of the slow presets
// is 75 seconds.
const PresetRow kPresets[] = {
    {CustomParticleTypes::Bubble, 1, 1, 10},     {CustomParticleTypes::Explosion, 1, 1, 300},
    {CustomParticleTypes::Burst, 4, 4, 20},      {CustomParticleTypes::Sparkle, 10, 11, 300},
    {CustomParticleTypes::Fireworks, 40, 43, 300}, {CustomParticleTypes::Smoke, 1, 1, 5},
    {CustomParticleTypes::Spray, 1, 1, 20},      {CustomParticleTypes::RainShower, 1, 2, 5},
    {CustomParticleTypes::Snow, 1, 2, 5},        {CustomParticleTypes::LiquidStream, 1, 1, 5},
};

// Averages the four corners of one quad after taking them through `drawnUnder`, which gives the
// centre in world space. Quad q owns vertices 4q to 4q + 3, so quad 2 reads 8 to 11.
Vector2 QuadCentre(const ParticlesController& e, int quad, const engine::Transform& drawnUnder) {
  Vector3 sum(0, 0, 0);
  for (int k = 0; k < 4; ++k) sum = sum + drawnUnder.TransformPoint(e.mesh->vertices[4 * quad + k]);
  return Vector2(sum.x / 4, sum.y / 4);
}

}  // namespace

// Runs two full intervals and records each frame with births. Bubble must give exactly {10, 20},
// so an early, late or additional burst fails as surely as a missing one.
TEST_F(ParticlesTest, EveryPresetSpawnsItsBurstAtItsSpawnInterval) {
  for (const PresetRow& row : kPresets) {
    SCOPED_TRACE(static_cast<int>(row.type));
    ParticlesController* e = Emitter(row.type);
    e->isPlaying = true;  // a one-shot preset repeats its burst as well
    std::vector<int> burstFrames;
    for (int frame = 1; frame <= 2 * row.intervalFrames; ++frame) {
      Step();
      const int born = Newborn(*e);
      // Quiet frames are skipped so that the size bounds apply to bursts alone.
      if (born == 0) continue;
      burstFrames.push_back(frame);
      EXPECT_GE(born, row.smallestBurst);
      EXPECT_LE(born, row.largestBurst);
    }
    EXPECT_EQ(burstFrames, (std::vector<int>{row.intervalFrames, 2 * row.intervalFrames}));
    // Removed at once, so that this emitter does not keep running during the next preset's frames.
    engine::RemoveImmediate(&e->object());
  }
}

TEST_F(ParticlesTest, BurstSizesCoverTheCountPlusEachRandomExtra) {
  for (const PresetRow& row : kPresets) {
    // An explosion's count depends on its amount, so the fixed range of the table does not
    // describe it; the next test covers it.
    if (row.type == CustomParticleTypes::Explosion) continue;
    SCOPED_TRACE(static_cast<int>(row.type));
    ParticlesController* e = Emitter(row.type);
    Step();
    std::set<int> sizes;
    // Two hundred bursts are enough for each possible size to turn up, Fireworks having the most
    // with 40, 41, 42 and 43. Comparing sets catches a size that never appears as well as one out
    // of range.
    for (int i = 0; i < 200; ++i) {
      const std::size_t before = e->particles.size();
      e->SpawnParticles();
      sizes.insert(static_cast<int>(e->particles.size() - before));
    }
    std::set<int> expected;
    for (int n = row.smallestBurst; n <= row.largestBurst; ++n) expected.insert(n);
    EXPECT_EQ(sizes, expected);
    engine::RemoveImmediate(&e->object());
  }
}

TEST_F(ParticlesTest, AnExplosionsBurstComesFromItsAmount) {
  // The pairs follow 1 + amount / 5 in whole numbers: 4 gives 1 + 0, 12 gives 1 + 2 and 25 gives 1
  // + 5. No frame is stepped, so the whole burst has to come from Play itself.
  const std::pair<int, int> cases[] = {{0, 1}, {4, 1}, {5, 2}, {12, 3}, {25, 6}};
  for (auto [amount, burst] : cases) {
    ParticlesController* e = Emitter(CustomParticleTypes::Explosion, amount);
    e->Play();
    EXPECT_EQ(e->particles.size(), static_cast<std::size_t>(burst)) << "amount " << amount;
    EXPECT_FALSE(e->isPlaying);
  }
}

TEST_F(ParticlesTest, AnEmitterWithoutAmountOrAnchorMakesNothing) {
  ParticlesController* still = Emitter(CustomParticleTypes::Smoke, 0);
  still->Play();
  ParticlesController* loose = Emitter(CustomParticleTypes::Burst);
  loose->tParent = nullptr;
  loose->Play();
  // Forty frames would hold eight smoke intervals at amount 4, so an empty list is not just a
  // matter of waiting too briefly.
  Step(40);
  EXPECT_TRUE(still->isPlaying);
  EXPECT_TRUE(still->particles.empty());
  EXPECT_TRUE(loose->particles.empty());
}

TEST_F(ParticlesTest, DrawsTheFiftyOldestAndHidesTheRestOfTheBufferOnceFewerLive) {
  ParticlesController* e = Emitter(CustomParticleTypes::Bubble);
  // The wide bound scatters the bubbles, so a quad drawn for the wrong particle shows up as a
  // wrong centre.
  e->bound = Vector2(300, 300);
  Step();
  for (int i = 0; i < 30; ++i) e->CreateParticle();
  Step(4);  // the first thirty are half-way through their two seconds
  for (int i = 0; i < 30; ++i) e->CreateParticle();
  Step();
  ASSERT_EQ(e->particles.size(), 60u);
  // The buffer has a fixed room of 50 quads: 4 × 50 vertices and colours, 6 × 50 triangle indices.
  // The ten youngest of the 60 particles live on without being drawn.
  ASSERT_EQ(e->mesh->vertices.size(), 200u);
  ASSERT_EQ(e->mesh->triangles.size(), 300u);
  ASSERT_EQ(e->mesh->colors.size(), 200u);
  for (int q = 0; q < 50; ++q) {
    const Vector2 c = QuadCentre(*e, q, e->transform());
    EXPECT_NEAR(c.x, e->particles[q].position.x, 1e-5) << q;
    EXPECT_NEAR(c.y, e->particles[q].position.y, 1e-5) << q;
    EXPECT_EQ(e->mesh->colors[4 * q + 3].a, e->particles[q].color.a) << q;
  }

  Step(3);  // the first thirty end their life
  ASSERT_EQ(e->particles.size(), 30u);
  // Thirty live particles fill vertices 0 to 119. The buffer does not shrink, so the other 80
  // vertices must turn transparent or the dead particles' quads would stay on screen.
  for (int k = 0; k < 120; ++k) EXPECT_GT(e->mesh->colors[k].a, 0.0f) << k;
  for (int k = 120; k < 200; ++k) EXPECT_EQ(e->mesh->colors[k].a, 0.0f) << k;
  // The survivors were particles 30 to 59 and have moved up to the front of both the list and the
  // buffer.
  for (int q = 0; q < 30; ++q) EXPECT_NEAR(QuadCentre(*e, q, e->transform()).x, e->particles[q].position.x, 1e-5);
}

TEST_F(ParticlesTest, TheEmissionPointFollowsTheAnchorsPositionRotationAndScale) {
  struct Case {
    Vector3 position;
    float degrees;
    Vector3 scale;
    Vector3 anchorPixels;  // y down
    Vector2 expected;
  };
  // The expected point is the pixel offset divided by 100 with y flipped, then scaled, rotated and
  // added to the position. In the third case 30 pixels down become (0, -0.3), scaled (0, -0.6),
  // turned by 90 degrees (0.6, 0), and so (2.6, 1).
  const Case cases[] = {
      {{2, 1, 0}, 0, {1, 1, 1}, {50, 30, 0}, {2.5f, 0.7f}},
      {{2, 1, 0}, 90, {2, 2, 1}, {50, 0, 0}, {2, 2}},
      {{2, 1, 0}, 90, {2, 2, 1}, {0, 30, 0}, {2.6f, 1}},
      {{-1, -4, 5}, 180, {1, 3, 1}, {10, 10, 0}, {-1.1f, -3.7f}},
  };
  for (const Case& c : cases) {
    ParticlesController* e = Emitter(CustomParticleTypes::Smoke);
    e->anchor = c.anchorPixels;
    e->bound = Vector2(400, 400);  // smoke ignores its emission rectangle
    anchor->transform().SetPosition(c.position);
    anchor->transform().SetLocalRotation(engine::Quaternion::Euler(0, 0, c.degrees));
    anchor->transform().SetLocalScale(c.scale);
    Step();
    e->CreateParticle();
    ASSERT_EQ(e->particles.size(), 1u);
    EXPECT_NEAR(e->particles[0].position.x, c.expected.x, 1e-5);
    EXPECT_NEAR(e->particles[0].position.y, c.expected.y, 1e-5);
    engine::RemoveImmediate(&e->object());
  }

  // Moving the anchor moves where the next particles start; live ones stay where they are.
  ParticlesController* e = Emitter(CustomParticleTypes::Smoke);
  // The cases above share this anchor and the last one left it turned by 180 degrees and
  // stretched, so it is reset first.
  anchor->transform().SetLocalRotation(engine::Quaternion::Identity());
  anchor->transform().SetLocalScale(Vector3(1, 1, 1));
  anchor->transform().SetPosition(Vector3(0, 0, 0));
  Step();
  e->CreateParticle();
  anchor->transform().SetPosition(Vector3(3, -2, 0));
  e->CreateParticle();
  Step();
  EXPECT_NEAR(e->particles[0].position.x, 0, 1e-6);
  EXPECT_NEAR(e->particles[1].position.x, 3, 1e-6);
  EXPECT_NEAR(e->particles[1].position.y, -2, 1e-6);
}

// Vertices are stored relative to the emitter object, while particles live in world space. The
// turn, shift and uneven scale given here must therefore cancel out when the quad is transformed
// back.
TEST_F(ParticlesTest, QuadsLandOnTheirParticlesWhereverTheEmitterObjectStands) {
  ParticlesController* e = Emitter(CustomParticleTypes::Smoke);
  e->object().transform().SetPosition(Vector3(-3, 1, 0));
  e->object().transform().SetLocalRotation(engine::Quaternion::Euler(0, 0, 30));
  e->object().transform().SetLocalScale(Vector3(2, 0.5f, 1));
  anchor->transform().SetPosition(Vector3(1.5f, 2, 0));
  Step();
  e->CreateParticle();
  Step();
  const Vector2 c = QuadCentre(*e, 0, e->transform());
  EXPECT_NEAR(c.x, 1.5f, 1e-4);
  EXPECT_NEAR(c.y, 2, 1e-4);
  // And the quad is upright in the world, not turned with the emitter.
  const Vector3 a = e->transform().TransformPoint(e->mesh->vertices[0]);
  // Corners 0 and 1 share a horizontal edge, so their heights agree only if the emitter's 30
  // degrees have been undone.
  const Vector3 b = e->transform().TransformPoint(e->mesh->vertices[1]);
  EXPECT_NEAR(a.y, b.y, 1e-5);
}

TEST_F(ParticlesTest, OnlyTheRectanglePresetsScatterOverTheirBound) {
  for (const PresetRow& row : kPresets) {
    SCOPED_TRACE(static_cast<int>(row.type));
    const bool atThePoint = row.type == CustomParticleTypes::Smoke || row.type == CustomParticleTypes::Spray ||
                            row.type == CustomParticleTypes::LiquidStream;
    ParticlesController* e = Emitter(row.type);
    e->bound = Vector2(100, 60);  // half-extents of 0.5 and 0.3 world units
    Step();
    bool scattered = false;
    for (int i = 0; i < 20; ++i) {
      e->CreateParticle();
      const Vector2 p = e->particles.back().position;
      // The limits hold for the point presets too, since they emit at the origin, where the anchor
      // stands.
      EXPECT_LE(std::abs(p.x), 0.5f);
      EXPECT_LE(std::abs(p.y), 0.3f);
      // One particle off the exact point is enough to prove scattering, and the point presets must
      // hit zero exactly in all 20 tries.
      if (p.x != 0 || p.y != 0) scattered = true;
    }
    EXPECT_EQ(scattered, !atThePoint);
    engine::RemoveImmediate(&e->object());
  }
}

TEST_F(ParticlesTest, RandomColourDrawsATintedWhiteSilhouetteOfThePicture) {
  auto coloured = std::make_shared<engine::Texture2D>(2, 1);
  coloured->SetPixel32(0, 0, engine::Color32{200, 10, 10, 255});
  // The partly transparent pixel shows that the silhouette replaces the colour but keeps the alpha
  // of 100.
  coloured->SetPixel32(1, 0, engine::Color32{10, 200, 50, 100});
  coloured->Apply();
  ParticlesController* plain = Emitter(CustomParticleTypes::Burst, 4, "plain");
  plain->imageRes = engine::Sprite::Create(coloured, engine::Rect(0, 0, 2, 1));
  ParticlesController* tinted = Emitter(CustomParticleTypes::Burst, 4, "tinted");
  tinted->imageRes = plain->imageRes;
  tinted->randomColor = true;
  Step();

  // Without random colour the material shares the picture's own texture; the tinted emitter needs
  // a separate one, so that whitening it leaves the source pixels unchanged.
  EXPECT_EQ(plain->meshRenderer->sharedMaterial()->mainTexture(), coloured);
  auto silhouette =
      std::dynamic_pointer_cast<engine::Texture2D>(tinted->meshRenderer->sharedMaterial()->mainTexture());
  ASSERT_NE(silhouette, nullptr);
  ASSERT_NE(silhouette, coloured);
  EXPECT_EQ(silhouette->GetPixel32(0, 0), (engine::Color32{255, 255, 255, 255}));
  EXPECT_EQ(silhouette->GetPixel32(1, 0), (engine::Color32{255, 255, 255, 100}));
  EXPECT_EQ(coloured->GetPixel32(1, 0), (engine::Color32{10, 200, 50, 100}));
  EXPECT_EQ(tinted->meshRenderer->sortingOrder, 5);

  // Each particle is white or a fully saturated, full-brightness hue; about one in ten stays white.
  int white = 0;
  std::set<int> hues;
  for (int i = 0; i < 400; ++i) {
    tinted->CreateParticle();
    const engine::Color c = tinted->particles.back().color;
    const float hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b});
    EXPECT_EQ(c.a, 1.0f);
    // A lowest channel of 1 means that all three are 1, which is white and has no hue to sort.
    if (lo == 1.0f) {
      ++white;
      continue;
    }
    EXPECT_NEAR(hi, 1.0f, 1e-5);
    EXPECT_NEAR(lo, 0.0f, 1e-5);
    float h, s, v;
    engine::Color::RGBToHSV(c, h, s, v);
    hues.insert(static_cast<int>(h * 6));
  }
  // At one in ten, 400 draws give about 40 whites with a spread of about 6, so the limits leave
  // room for chance on both sides.
  EXPECT_GT(white, 15);
  EXPECT_LT(white, 70);
  EXPECT_EQ(hues.size(), 6u);  // every sixth of the colour wheel turns up
  plain->CreateParticle();
  EXPECT_EQ(plain->particles.back().color, engine::Color(1, 1, 1, 1));
}

TEST_F(ParticlesTest, StopEndsSpawningOfContinuousPresetsAndLetsTheLiveOnesFinish) {
  ParticlesController* smoke = Emitter(CustomParticleTypes::Smoke);
  smoke->Play();
  EXPECT_TRUE(smoke->isPlaying);
  Step(12);
  const std::size_t live = smoke->particles.size();
  // Smoke spawns every 5 frames, so 12 frames bring births at 5 and 10.
  ASSERT_EQ(live, 2u);
  smoke->Stop();
  EXPECT_FALSE(smoke->isPlaying);
  Step();
  EXPECT_EQ(smoke->particles.size(), live);  // none removed by stopping
  Step(20);  // five seconds of life
  // Had spawning gone on, the births of frames 15 to 30 would still be alive here, so an empty
  // list also proves that the timer stopped.
  EXPECT_TRUE(smoke->particles.empty());

  // A one-shot emitter ignores Stop, also while a loop keeps it spawning.
  ParticlesController* burst = Emitter(CustomParticleTypes::Burst);
  burst->isPlaying = true;
  burst->Stop();
  EXPECT_TRUE(burst->isPlaying);
}

TEST_F(ParticlesTest, SnowKeepsItsAlphaWhileOtherPresetsFadeOut) {
  ParticlesController* snow = Emitter(CustomParticleTypes::Snow, 4, "snow");
  ParticlesController* rain = Emitter(CustomParticleTypes::RainShower, 4, "rain");
  Step();
  snow->CreateParticle();
  rain->CreateParticle();
  // Both live six or seven seconds: look just before the end of the shorter one.
  Step(23);
  ASSERT_EQ(snow->particles.size(), 1u);
  ASSERT_EQ(rain->particles.size(), 1u);
  EXPECT_EQ(snow->particles[0].color.a, 1.0f);
  EXPECT_LT(rain->particles[0].color.a, 0.2f);
  // Now at 6.75 of its seven seconds, the snow must still be there; two more frames take it past
  // the end.
  Step(4);
  ASSERT_EQ(snow->particles.size(), 1u);
  EXPECT_EQ(snow->particles[0].color.a, 1.0f);  // opaque to the last
  Step(2);
  EXPECT_TRUE(snow->particles.empty());
}

TEST_F(ParticlesTest, PlayBeforeTheFirstFrameUsesTheConvertedSceneValues) {
  ParticlesController* e = Emitter(CustomParticleTypes::Burst);
  e->direction = Vector2(0, 100);  // downwards in scene terms
  // Play comes before any Step, so it has to do the conversion itself: y is flipped to point up
  // and speed 10 becomes 1.
  e->Play();
  ASSERT_EQ(e->particles.size(), 4u);
  EXPECT_FLOAT_EQ(e->particles[0].velocity.y, -100.0f);
  EXPECT_FLOAT_EQ(e->speed, 1.0f);
  Step(2);
  // A second conversion in the frames after Play would turn the direction back to +100 and the
  // speed to 0.1.
  EXPECT_FLOAT_EQ(e->direction.y, -100.0f);  // converted once only
  EXPECT_FLOAT_EQ(e->speed, 1.0f);
  EXPECT_LT(e->particles[0].position.y, 0.0f);
}

TEST_F(ParticlesTest, AnimationTypePlaysTheAnswerStateOfTheAnimatorAndDrawsNothing) {
  // The answer states last 5 seconds, so they are still current when checked one frame after Play.
  auto controller = engine::AnimatorController::FromJson(
      "fx", nlohmann::json::parse(R"({"defaultState": "idle", "states": [{"name": "idle", "loop": true},
          {"name": "Correct FX Animation", "length": 5}, {"name": "ShowWrong", "length": 5}]})"));
  ParticlesController* correct = Emitter(CustomParticleTypes::Animation, 4, "correct");
  auto* animator = correct->object().AddComponent<engine::Animator>();
  animator->controller = controller;
  // Starts disabled to show that Play switches the animator on.
  animator->SetEnabled(false);
  ParticlesController* wrong = Emitter(CustomParticleTypes::Animation, 4, "wrong");
  wrong->animType = AnimationType::Wrong;
  wrong->object().AddComponent<engine::Animator>()->controller = controller;
  // Has no Animator at all: Play must cope with that and still create nothing.
  ParticlesController* bare = Emitter(CustomParticleTypes::Animation, 4, "bare");
  Step();

  correct->Play();
  wrong->Play();
  bare->Play();
  Step();
  EXPECT_TRUE(animator->enabled());
  EXPECT_EQ(animator->currentStateName(), "Correct FX Animation");
  EXPECT_EQ(wrong->object().GetComponent<engine::Animator>()->currentStateName(), "ShowWrong");
  for (ParticlesController* e : {correct, wrong, bare}) {
    EXPECT_EQ(e->mesh, nullptr);
    EXPECT_TRUE(e->particles.empty());
    EXPECT_EQ(e->object().GetComponent<engine::MeshRenderer>(), nullptr);
  }
}
