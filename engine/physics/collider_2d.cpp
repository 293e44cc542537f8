#include "engine/physics/collider_2d.h"

#include <box2d/box2d.h>

#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "engine/physics/physics_world_2d.h"
#include "engine/physics/rigidbody_2d.h"

namespace engine {

void Collider2D::Describe(ComponentBuilder<Collider2D>& d) {
  d.Field("isTrigger", &Collider2D::isTrigger_)
      .Field("offset", &Collider2D::offset_)
      .Field("usedByComposite", &Collider2D::usedByComposite_);
}

PhysicsWorld2D& Collider2D::world() const { return Engine::Current().GetModule<PhysicsWorld2D>(); }

void Collider2D::OnEnabled() { world().Add(*this); }

void Collider2D::OnDisabled() {
  if (auto* w = Engine::Current().FindModule<PhysicsWorld2D>()) w->Remove(*this);
}

void Collider2D::SetTrigger(bool trigger) {
  if (trigger == isTrigger_) return;
  isTrigger_ = trigger;
  for (b2Fixture* f : fixtures_) f->SetSensor(trigger);
}

void Collider2D::SetOffset(const Vector2& offset) {
  offset_ = offset;
  MarkShapeDirty();
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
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
  b2AABB box;
  bool first = true;
  for (b2Fixture* f : fixtures_) {
    b2AABB one;
    f->GetShape()->ComputeAABB(&one, f->GetBody()->GetTransform(), 0);
    if (first) box = one;
    else box.Combine(one);
    first = false;
  }
  Bounds out;
  out.SetMinMax(Vector3(box.lowerBound.x, box.lowerBound.y, z), Vector3(box.upperBound.x, box.upperBound.y, z));
  return out;
}

bool Collider2D::OverlapPoint(const Vector2& point) const {
  if (registered_) world().Sync();
  for (b2Fixture* f : fixtures_)
    if (f->TestPoint(b2Vec2(point.x, point.y))) return true;
  return false;
}

bool Collider2D::IsTouching(const Collider2D& other) const { return world().IsTouching(*this, other); }

}  // namespace engine
