/*
 * Supplies a rectangle as one four-point polygon. Size changes only mark the shape dirty, and the
 * physics world asks BuildShapes for the new corners when it next syncs.
 */
#include "engine/physics/box_collider_2d.h"

#include "engine/component_registry.h"
#include "engine/object.h"
#include "engine/engine.h"
#include "engine/physics/physics_world_2d.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(BoxCollider2D);

void BoxCollider2D::Describe(ComponentBuilder<BoxCollider2D>& d) { d.Field("size", &BoxCollider2D::size_); }

void BoxCollider2D::SetSize(const Vector2& size) {
  size_ = size;
  MarkShapeDirty();
}

bool BoxCollider2D::FitToSprite() {
  PhysicsWorld2D& w = world();
  if (!w.spriteBounds) return false;
  const std::optional<Rect> rect = w.spriteBounds(object());
  if (!rect) return false;
  size_ = rect->size();
  offset_ = rect->center();
  MarkShapeDirty();
  return true;
}

void BoxCollider2D::OnCreate() {
  // The default values stand for "not set up", so a box given exactly these values on purpose is
  // fitted to the sprite too.
  if (size_.x == 1.0f && size_.y == 1.0f && offset_.x == 0.0f && offset_.y == 0.0f) FitToSprite();
}

void BoxCollider2D::BuildShapes(std::vector<ColliderShape2D>& out) const {
  // Size (2, 1) with offset (1, 0) gives corners from (0, -0.5) to (2, 0.5), listed
  // counter-clockwise.
  const float hx = size_.x * 0.5f, hy = size_.y * 0.5f;
  ColliderShape2D s;
  s.points = {offset_ + Vector2(-hx, -hy), offset_ + Vector2(hx, -hy), offset_ + Vector2(hx, hy),
              offset_ + Vector2(-hx, hy)};
  out.push_back(std::move(s));
}

}  // namespace engine
