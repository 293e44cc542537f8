#pragma once

namespace engine {

class Collider2D;

// Implemented by components that want to hear of trigger overlaps of their object: one of its
// colliders overlaps another and at least one of the two is a trigger. Begin on the physics step the
// overlap starts, Stay on each later step while it lasts, End on the step it stops (or when one side
// is switched off). `other` is the collider on the far side.
class OverlapListener2D {
 public:
  virtual ~OverlapListener2D() = default;
  virtual void OnOverlapBegin(Collider2D& other) {}
  virtual void OnOverlapStay(Collider2D& other) {}
  virtual void OnOverlapEnd(Collider2D& other) {}
};

}  // namespace engine
