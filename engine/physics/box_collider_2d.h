#pragma once

#include "engine/physics/collider_2d.h"

namespace engine {

// A rectangle of `size` around `offset`, in its object's local space. Added to an object whose sprite
// bounds the physics world knows (PhysicsWorld2D::spriteBounds), a box still at the default size
// (1, 1) and offset (0, 0) fits that sprite when it is created.
class BoxCollider2D : public Collider2D {
  ENGINE_BUILTIN_CLASS(BoxCollider2D, Collider2D)

 public:
  static void Describe(ComponentBuilder<BoxCollider2D>& d);

  const Vector2& size() const { return size_; }
  void SetSize(const Vector2& size);
  // Takes the size and centre of the object's sprite; false (nothing changes) when there is none.
  bool FitToSprite();

  void BuildShapes(std::vector<ColliderShape2D>& out) const override;

 protected:
  void OnCreate() override;

 private:
  Vector2 size_{1, 1};
};

}  // namespace engine
