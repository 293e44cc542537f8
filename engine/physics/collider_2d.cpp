/*
 * Holds what the 2D colliders share: joining and leaving the physics world, and answering geometry
 * questions from their Box2D fixtures. The world creates those fixtures and writes the private
 * bookkeeping as a friend class. A changed offset only raises the dirty flag, and the rebuild
 * waits for the world's Sync, which is why bounds and OverlapPoint sync before they read
 * fixtures_.
 */
#include "engine/physics/collider_2d.h"

#include <box2d/box2d.h>

#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "engine/physics/physics_world_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/pointer/pointer_events.h"

namespace engine {

void Collider2D::Describe(ComponentBuilder<Collider2D>& d) {
  d.Field("isTrigger", &Collider2D::isTrigger_)
      .Field("offset", &Collider2D::offset_)
      .Field("usedByComposite", &Collider2D::usedByComposite_);
}

PhysicsWorld2D& Collider2D::world() const { return Engine::Current().GetModule<PhysicsWorld2D>(); }

void Collider2D::OnEnabled() {
  world().Add(*this);
  // Colliders are what pointers pick: make sure the pointer events run.
  Engine::Current().GetModule<PointerEvents>();
}

void Collider2D::OnDisabled() {
  // Looks the world up without requiring it, since there may be none left when the collider is
  // disabled.
  if (auto* w = Engine::Current().FindModule<PhysicsWorld2D>()) w->Remove(*this);
}

void Collider2D::SetTrigger(bool trigger) {
  if (trigger == isTrigger_) return;
  isTrigger_ = trigger;
  // Box2D can switch the sensor flag in place, so no rebuild is needed; fixtures built later read
  // isTrigger_.
  for (b2Fixture* f : fixtures_) f->SetSensor(trigger);
}

void Collider2D::SetOffset(const Vector2& offset) {
  offset_ = offset;
  MarkShapeDirty();
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
  // A registered collider reports the body the world attached it to; otherwise the hierarchy is
  // searched for an active, enabled one.
  if (registered_) return rigidbody_.get();
  Rigidbody2D* rb = object().GetComponentInParent<Rigidbody2D>();
  return rb && rb->isActiveAndEnabled() ? rb : nullptr;
}

Bounds Collider2D::bounds() const {
  const float z = transform().position().z;
  if (registered_) world().Sync();
  if (fixtures_.empty()) {
    const Vector3 p = transform().position();
    return Bounds(p, Vector3(0, 0, 0));
  }
  // From the shapes' own points: Box2D pads polygons with a skin, the bounds leave it out.
  b2AABB box;
  // The box starts inside out, so the first point or circle sets both corners.
  box.lowerBound = b2Vec2(b2_maxFloat, b2_maxFloat);
  box.upperBound = b2Vec2(-b2_maxFloat, -b2_maxFloat);
  for (b2Fixture* f : fixtures_) {
    const b2Transform& xf = f->GetBody()->GetTransform();
    if (f->GetType() == b2Shape::e_circle) {
      auto* circle = static_cast<const b2CircleShape*>(f->GetShape());
      // Shape points are in body space with the object's scale already applied, so xf only has to
      // rotate and move them, and the radius is used as it is.
      const b2Vec2 c = b2Mul(xf, circle->m_p);
      const b2Vec2 r(circle->m_radius, circle->m_radius);
      box.lowerBound = b2Min(box.lowerBound, c - r);
      box.upperBound = b2Max(box.upperBound, c + r);
    } else if (f->GetType() == b2Shape::e_polygon) {
      auto* polygon = static_cast<const b2PolygonShape*>(f->GetShape());
      for (int i = 0; i < polygon->m_count; ++i) {
        const b2Vec2 v = b2Mul(xf, polygon->m_vertices[i]);
        box.lowerBound = b2Min(box.lowerBound, v);
        box.upperBound = b2Max(box.upperBound, v);
      }
    }
  }
  Bounds out;
  out.SetMinMax(Vector3(box.lowerBound.x, box.lowerBound.y, z), Vector3(box.upperBound.x, box.upperBound.y, z));
  return out;
}

bool Collider2D::OverlapPoint(const Vector2& point) const {
  if (registered_) world().Sync();
  // One collider may have several fixtures, and a hit on one is enough; with no fixtures the
  // answer is false.
  for (b2Fixture* f : fixtures_)
    if (f->TestPoint(b2Vec2(point.x, point.y))) return true;
  return false;
}

bool Collider2D::IsTouching(const Collider2D& other) const { return world().IsTouching(*this, other); }

}  // namespace engine
