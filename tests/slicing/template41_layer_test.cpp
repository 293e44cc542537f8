#include <gtest/gtest.h>

#include <memory>

#include "engine/camera.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/render/material.h"
#include "engine/render/render_texture.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture2d.h"
#include "framework/coin_system.h"
#include "framework/object_sub_type.h"
#include "slicing/template41_fixture.h"

namespace {

using Vantor::Template41Layer;

class Template41LayerTest : public Template41Fixture {
 protected:
  // Makes the model a launched object in the middle of the screen (a dynamic body, as thrown).
  Template41Layer& Thrown() {
    Template41Layer& m = Model();
    m.layerState = Template41Layer::STATE_LAUNCHED;
    m.rb->SetBodyType(engine::BodyType2D::Dynamic);
    m.rb->SetGravityScale(0);
    // In the air, well above the bottom line and away from the trail and the finger.
    m.object().transform().SetPosition(engine::Vector3(3, 2, 0));
    return m;
  }
};

TEST_F(Template41LayerTest, ModelsWaitBelowTheScreenAsKinematicBodies) {
  OpenSlicing(0, 100, 0);
  Template41Layer& m = Model();
  EXPECT_EQ(m.object().layer(), 8);
  engine::Rigidbody2D& body = *m.rb;
  EXPECT_EQ(body.bodyType(), engine::BodyType2D::Kinematic);
  EXPECT_TRUE(body.useFullKinematicContacts());
  EXPECT_EQ(body.gravityScale(), 1);
  EXPECT_FLOAT_EQ(body.angularDrag(), 0.1f);
  EXPECT_EQ(body.mass(), 1);
  const engine::Vector3 bottomLeft = engine::Camera::main()->ScreenToWorldPoint(engine::Vector3(0, 0, 0));
  EXPECT_FLOAT_EQ(m.bottom_line, bottomLeft.y - 3);
  EXPECT_FLOAT_EQ(m.start_point.y, m.bottom_line);
  EXPECT_GE(m.start_point.x, m.lowerLeft.x);
  EXPECT_LE(m.start_point.x, m.lowerRight.x);
  EXPECT_FLOAT_EQ(m.lowerLeft.x, bottomLeft.x + 1);
  EXPECT_EQ(m.layerState, 0);
}

TEST_F(Template41LayerTest, LaunchThrowsTowardsTheMiddle) {
  OpenSlicing(0, 100, 0);
  for (int seed = 1; seed <= 8; ++seed) {
    SCOPED_TRACE(seed);
    engine->random().Seed(static_cast<std::uint64_t>(seed));
    Template41Layer& m = Model();
    m.rb->SetBodyType(engine::BodyType2D::Kinematic);
    m.rb->SetVelocity(engine::Vector2(0, 0));
    // At the left corner t = 0: the sideways impulse lies in 0..5.
    m.object().transform().SetPosition(engine::Vector3(m.lowerLeft.x, m.bottom_line, 0));
    GameFrame();
    m.Launch();
    EXPECT_EQ(m.layerState, Template41Layer::STATE_LAUNCHED);
    EXPECT_EQ(m.rb->bodyType(), engine::BodyType2D::Dynamic);
    const engine::Vector2 v = m.rb->velocity();
    EXPECT_GE(v.x, 0);
    EXPECT_LE(v.x, 5);
    EXPECT_NEAR(v.y, 12, 1e-3f);
    EXPECT_LE(std::abs(m.launchTorque()), 100);
  }
}

TEST_F(Template41LayerTest, MissedObjectIsRemovedTheFrameAfterItPassesTheBottomLine) {
  OpenSlicing(0, 100, 0);
  GameFrames(2);
  ASSERT_EQ(Copies().size(), 1u);
  Template41Layer* copy = Copies()[0];
  engine::Handle<engine::Object> obj = copy->object().handle();
  int frames = 0;
  while (copy->layerState != Template41Layer::STATE_MISSED && frames < 600) GameFrame(), ++frames;
  ASSERT_EQ(copy->layerState, Template41Layer::STATE_MISSED);
  EXPECT_LT(copy->transform().position().y, copy->bottom_line);
  EXPECT_TRUE(obj);
  GameFrame();
  EXPECT_FALSE(obj);
  // Gone from the copies in the air (a later wave's copy may be there).
  for (const auto& inStage : T().objects_in_stage) EXPECT_TRUE(inStage);
}

TEST_F(Template41LayerTest, CutNeedsAFingerAndHappensOnce) {
  OpenSlicing(0, 100, 0, Vantor::ObjectSubType::TYPE_WRONG_OBJECT);
  Template41Layer& m = Thrown();
  m.throwForceMultiplier = 1000;  // a push far beyond the cap
  engine->input().SetMousePosition(10, 10);
  engine->input().SetMouseButton(0, true);
  GameFrame();
  m.PerformSlicing();
  EXPECT_FALSE(m.sliced) << "the mouse alone cuts nothing";
  engine->input().SetMouseButton(0, false);

  int announced = 0;
  m.OnSliced += [&](const Vantor::SliceableTemplate::Pieces* list) {
    EXPECT_EQ(list, nullptr);
    ++announced;
  };
  Finger(true, 10, 10);
  GameFrame();
  Finger(true, 60, 10);  // the finger moves 50 pixels this frame
  GameFrame();
  m.PerformSlicing();
  m.PerformSlicing();
  EXPECT_TRUE(m.sliced);
  EXPECT_EQ(announced, 1);
  EXPECT_EQ(m.spriteRenderer->sprite, nullptr);

  // Two halves under holders under the layer: "_Left" 0 (hiding the left) and 1.
  std::vector<engine::Object*> halves;
  for (const auto& holder : m.object().children())
    for (const auto& half : holder->children()) halves.push_back(half.get());
  ASSERT_EQ(halves.size(), 2u);
  auto* a = halves[0]->GetComponent<engine::SpriteRenderer>();
  auto* b = halves[1]->GetComponent<engine::SpriteRenderer>();
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->sharedMaterial()->GetFloat("_Left"), 0);
  EXPECT_EQ(b->sharedMaterial()->GetFloat("_Left"), 1);
  EXPECT_EQ(halves[0]->GetComponent<engine::CircleCollider2D>(), nullptr);  // colliders are not copied
  auto* bodyA = halves[0]->GetComponent<engine::Rigidbody2D>();
  auto* bodyB = halves[1]->GetComponent<engine::Rigidbody2D>();
  ASSERT_TRUE(bodyA && bodyB);
  EXPECT_FLOAT_EQ(bodyB->mass(), 0.5f);
  EXPECT_FLOAT_EQ(bodyA->mass(), 0.5f / 1.5f);
  EXPECT_GE(bodyA->angularVelocity(), 15);
  EXPECT_LE(bodyA->angularVelocity(), 20);
  EXPECT_NEAR(m.direction.x, 50, 1e-3f);

  // The push was 50 × 1000 pixels, capped at 250: B (mass 0.5) gains 250 / 0.5 × 0.02 s.
  EXPECT_NEAR(bodyB->velocity().Magnitude(), 250 / 0.5f * 0.02f, 0.5f);
}

TEST_F(Template41LayerTest, PaysOnceOnTheNextFrameAlsoForWrongObjects) {
  OpenSlicing(0, 100, 0, Vantor::ObjectSubType::TYPE_WRONG_OBJECT);
  auto* coins = Vantor::CoinSystem::instance.get();
  ASSERT_EQ(coins, nullptr) << "the test scene has no coin counter";
  Template41Layer& m = Thrown();
  Finger(true);
  GameFrame();
  m.PerformSlicing();
  EXPECT_FALSE(m.awarded);
  GameFrame();
  EXPECT_TRUE(m.awarded);
}

TEST_F(Template41LayerTest, RenderedCutShowsBothHalves) {
  OpenSlicing(0, 100, 0);
  Template41Layer& m = Thrown();
  // A 100 × 100 picture: red on the left half, blue on the right; the camera looks at the model.
  auto texture = std::make_shared<engine::Texture2D>(100, 100);
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 100; ++x)
      texture->SetPixel32(x, y, x < 50 ? engine::Color32(255, 0, 0, 255) : engine::Color32(0, 0, 255, 255));
  texture->Apply();
  m.spriteRenderer->sprite = engine::Sprite::Create(texture, engine::Rect(0, 0, 100, 100));
  m.rb->SetBodyType(engine::BodyType2D::Static);
  engine::Camera* cam = engine::Camera::main();
  const engine::Vector3 at = m.transform().position();
  cam->transform().SetPosition(engine::Vector3(at.x, at.y, -10));
  auto target = std::make_shared<engine::RenderTexture>(40, 40);
  cam->orthographicSize = 1;
  cam->SetTargetTexture(target);
  Finger(true);
  GameFrame();
  m.PerformSlicing();
  for (const auto& holder : m.object().children())
    for (const auto& half : holder->children())
      if (auto* body = half->GetComponent<engine::Rigidbody2D>()) body->SetBodyType(engine::BodyType2D::Static);
  GameFrame();
  // The left quarter shows the red half, the right quarter the blue one: the whole picture.
  const engine::Color32 left = target->texels().At(15, 20), right = target->texels().At(25, 20);
  EXPECT_EQ(left.r, 255);
  EXPECT_EQ(left.b, 0);
  EXPECT_EQ(right.b, 255);
  EXPECT_EQ(right.r, 0);
}

}  // namespace
