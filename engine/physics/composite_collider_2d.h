#pragma once

#include <vector>

#include "engine/physics/collider_2d.h"

namespace engine {

// Gathers the colliders marked `usedByComposite` on its object and its children: its bounds are the
// union of theirs and a point overlaps it when it overlaps one of them. It adds no shape of its own;
// the members keep taking part in physics.
class CompositeCollider2D : public Collider2D {
  ENGINE_BUILTIN_CLASS(CompositeCollider2D, Collider2D)

 public:
  std::vector<Collider2D*> members() const;
  Bounds bounds() const override;
  bool OverlapPoint(const Vector2& point) const override;
  void BuildShapes(std::vector<ColliderShape2D>& out) const override {}
};

}  // namespace engine
