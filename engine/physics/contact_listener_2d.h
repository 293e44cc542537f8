#pragma once

#include "engine/physics/collision_2d.h"

namespace engine {

// Implemented by components that want to hear of 2D collisions of their object (one of its
// non-trigger colliders against another non-trigger collider). Called after the physics step.
class ContactListener2D {
 public:
  virtual ~ContactListener2D() = default;
  virtual void OnContactBegin(const Collision2D& collision) {}
  virtual void OnContactEnd(const Collision2D& collision) {}
};

}  // namespace engine
