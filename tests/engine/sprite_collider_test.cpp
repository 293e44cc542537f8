/*
 * Checks that 2D colliders take their shape from the sprite beside them and that point queries
 * respect the sprite's sorting order. Both tests share one half-transparent picture, give an
 * object a SpriteRenderer with that sprite, and then add the collider. The results are read from
 * the collider itself or through PhysicsWorld2D::OverlapPoint.
 */
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/physics_world_2d.h"
#include "engine/physics/polygon_collider_2d.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture2d.h"
#include "engine_fixture.h"

namespace {

class SpriteColliderTest : public EngineTest {
 protected:
  // A 20 x 10 picture, opaque but for a transparent 10-pixel column on the right.
  std::shared_ptr<engine::Sprite> HalfOpaqueSprite() {
    auto texture = std::make_shared<engine::Texture2D>(20, 10);
    for (int y = 0; y < 10; ++y)
      for (int x = 0; x < 20; ++x) texture->SetPixel32(x, y, engine::Color32(255, 255, 255, x < 10 ? 255 : 0));
    // At 10 pixels a unit with a central pivot the sprite spans x from -1 to 1 and y from -0.5 to
    // 0.5, so its opaque part ends exactly at x = 0.
    return engine::Sprite::Create(texture, engine::Rect(0, 0, 20, 10), engine::Vector2(0.5f, 0.5f), 10.0f);
  }
};

TEST_F(SpriteColliderTest, CollidersTakeTheirShapeFromTheSprite) {
  auto sprite = HalfOpaqueSprite();
  auto boxed = engine::Object::Create("boxed");
  boxed->AddComponent<engine::SpriteRenderer>()->sprite = sprite;
  auto* box = boxed->AddComponent<engine::BoxCollider2D>();
  // The box covers the whole picture, transparent columns included.
  EXPECT_NEAR(box->size().x, 2.0f, 1e-5);  // 20 px at 10 px a unit
  EXPECT_NEAR(box->size().y, 1.0f, 1e-5);

  auto traced = engine::Object::Create("traced");
  traced->AddComponent<engine::SpriteRenderer>()->sprite = sprite;
  auto* polygon = traced->AddComponent<engine::PolygonCollider2D>();
  ASSERT_EQ(polygon->pathCount(), 1);
  auto& world = engine->GetModule<engine::PhysicsWorld2D>();
  // Only the opaque left half is solid: x from -1 to 0 in local units.
  EXPECT_NE(world.OverlapPoint(engine::Vector2(-0.5f, 0.0f)), nullptr);
  // Moving the object away from the box at the origin leaves the polygon alone under the query
  // points. Its solid part now runs from x = 9 to 10, so 10.5 falls in the transparent half.
  traced->transform().SetPosition(engine::Vector3(10, 0, 0));
  EXPECT_EQ(world.OverlapPoint(engine::Vector2(10.5f, 0.0f)), nullptr);
  EXPECT_EQ(world.OverlapPoint(engine::Vector2(9.5f, 0.0f)), polygon);
}

TEST_F(SpriteColliderTest, PickOrderFollowsTheSpritesSortingOrder) {
  auto sprite = HalfOpaqueSprite();
  auto back = engine::Object::Create("back");
  auto* backRenderer = back->AddComponent<engine::SpriteRenderer>();
  backRenderer->sprite = sprite;
  backRenderer->sortingOrder = 5;
  auto* backBox = back->AddComponent<engine::BoxCollider2D>();
  auto front = engine::Object::Create("front");
  front->AddComponent<engine::SpriteRenderer>()->sprite = sprite;
  // This object is created later and keeps the default order, in the same place as the other one,
  // so a pick by creation order would give the wrong box.
  front->AddComponent<engine::BoxCollider2D>();
  auto& world = engine->GetModule<engine::PhysicsWorld2D>();
  EXPECT_EQ(world.OverlapPoint(engine::Vector2(0, 0)), backBox);  // the higher order is on top
}

}  // namespace
