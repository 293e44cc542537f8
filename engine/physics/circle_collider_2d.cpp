/*
 * Supplies a circle as a single shape piece in local space; a new radius only marks the shape
 * dirty, and the object's scale is applied later, when the physics world builds the fixture.
 */
#include "engine/physics/circle_collider_2d.h"

#include "engine/component_registry.h"
#include "engine/object.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(CircleCollider2D);

void CircleCollider2D::Describe(ComponentBuilder<CircleCollider2D>& d) {
  d.Field("radius", &CircleCollider2D::radius_);
}

void CircleCollider2D::SetRadius(float radius) {
  radius_ = radius;
  MarkShapeDirty();
}

void CircleCollider2D::BuildShapes(std::vector<ColliderShape2D>& out) const {
  ColliderShape2D s;
  s.circle = true;
  s.center = offset_;
  s.radius = radius_;
  out.push_back(std::move(s));
}

}  // namespace engine
