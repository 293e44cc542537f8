#pragma once

namespace engine {

// Implemented by components that take the primary pointer's doings on their object's 2D colliders:
// pressed on one of them, released over the collider it was pressed on, coming over one and
// leaving it.
class ColliderPointerListener {
 public:
  virtual ~ColliderPointerListener() = default;
  virtual void OnColliderPressed() {}
  virtual void OnColliderReleased() {}
  virtual void OnColliderHoverBegin() {}
  virtual void OnColliderHoverEnd() {}
};

}  // namespace engine
