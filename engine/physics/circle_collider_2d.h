#pragma once

#include "engine/physics/collider_2d.h"

namespace engine {

// A circle of `radius` around `offset`, in its object's local space (scaled by the larger of the
// object's x and y scale).
class CircleCollider2D : public Collider2D {
  ENGINE_BUILTIN_CLASS(CircleCollider2D, Collider2D)

 public:
  static void Describe(ComponentBuilder<CircleCollider2D>& d);

  float radius() const { return radius_; }
  void SetRadius(float radius);

  void BuildShapes(std::vector<ColliderShape2D>& out) const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace engine
