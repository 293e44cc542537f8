/*
 * Answers bounds and point queries by asking the marked, enabled colliders of its object and
 * children, gathered afresh on each call.
 */
#include "engine/physics/composite_collider_2d.h"

#include "engine/component_registry.h"
#include "engine/object.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(CompositeCollider2D);

std::vector<Collider2D*> CompositeCollider2D::members() const {
  std::vector<Collider2D*> out;
  // Leaving itself out prevents endless recursion, since bounds and OverlapPoint call the same
  // methods on the members.
  for (Collider2D* c : object().GetComponentsInChildren<Collider2D>())
    if (c != this && c->usedByComposite() && c->isActiveAndEnabled()) out.push_back(c);
  return out;
}

Bounds CompositeCollider2D::bounds() const {
  bool first = true;
  Bounds out(transform().position(), Vector3(0, 0, 0));
  for (Collider2D* c : members()) {
    // Skips members without fixtures or width, whose empty box would stretch the union; a nested
    // composite has no fixtures but can still have width.
    if (!c->inWorld() && !c->bounds().size().x) continue;
    const Bounds b = c->bounds();
    if (first) out = b;
    else out.Encapsulate(b);
    first = false;
  }
  return out;
}

bool CompositeCollider2D::OverlapPoint(const Vector2& point) const {
  for (Collider2D* c : members())
    if (c->OverlapPoint(point)) return true;
  return false;
}

}  // namespace engine
