#pragma once

#include <vector>

#include "engine/math/vector2.h"

namespace engine {

// One convex piece of a collider, in its object's local space (before the object's scale).
struct ColliderShape2D {
  bool circle = false;
  Vector2 center;               // circles
  float radius = 0;             // circles
  std::vector<Vector2> points;  // convex polygons, 3 to 8 points
};

}  // namespace engine
