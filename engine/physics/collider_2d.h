#pragma once

#include <cstdint>
#include <vector>

#include "engine/component.h"
#include "engine/math/bounds.h"
#include "engine/math/vector2.h"
#include "engine/physics/collider_shape_2d.h"

class b2Body;
class b2Fixture;

namespace engine {

class Rigidbody2D;
class PhysicsWorld2D;

// The base of the 2D colliders. A collider takes part in physics and queries while it is enabled and
// its object is active. Without a Rigidbody2D on its object or a parent it is static and follows its
// object's transform; with one it moves with that body.
class Collider2D : public Component {
  ENGINE_BUILTIN_CLASS(Collider2D, Component)

 public:
  static void Describe(ComponentBuilder<Collider2D>& d);

  bool isTrigger() const { return isTrigger_; }
  void SetTrigger(bool trigger);
  const Vector2& offset() const { return offset_; }
  void SetOffset(const Vector2& offset);
  // Marked colliders also make up the bounds of a CompositeCollider2D on their object or a parent.
  bool usedByComposite() const { return usedByComposite_; }
  void SetUsedByComposite(bool used) { usedByComposite_ = used; }

  // The body it moves with, or nullptr when it is static.
  Rigidbody2D* attachedRigidbody() const;
  // World-space box around it (z from its object); empty at its object's position while it is not
  // in the world.
  virtual Bounds bounds() const;
  // Whether a world point lies inside it.
  virtual bool OverlapPoint(const Vector2& point) const;
  // Whether it overlaps or touches the other collider now.
  bool IsTouching(const Collider2D& other) const;
  // Whether it is in the physics world now (enabled, active, and its body simulated).
  bool inWorld() const { return !fixtures_.empty(); }

  // Call after changing the shape's data at run time (the setters of the shape classes do).
  void MarkShapeDirty() { shapeDirty_ = true; }
  // The convex pieces of the shape, in the object's local space, offset included.
  virtual void BuildShapes(std::vector<ColliderShape2D>& out) const = 0;

 protected:
  void OnEnabled() override;
  void OnDisabled() override;
  PhysicsWorld2D& world() const;

  bool isTrigger_ = false;
  Vector2 offset_;
  bool usedByComposite_ = false;

 private:
  friend class PhysicsWorld2D;
  b2Body* body_ = nullptr;            // the body its fixtures hang on
  bool ownsBody_ = false;             // its own static body (no Rigidbody2D)
  Handle<Rigidbody2D> rigidbody_;     // the body it is attached to, if any
  std::vector<b2Fixture*> fixtures_;
  bool shapeDirty_ = true;
  bool registered_ = false;
  unsigned long long syncedVersion_ = 0;
  Vector2 syncedScale_;
  std::size_t index_ = 0;  // slot in the world's list
};

}  // namespace engine
