#pragma once

#include "engine/math/vector2.h"

namespace engine {

class Collider2D;

// One collider met by a 2D ray cast.
struct RaycastHit2D {
  Collider2D* collider = nullptr;
  Vector2 point;          // where the ray meets it (the origin when it starts inside)
  Vector2 normal;         // surface normal there (zero when it starts inside)
  float distance = 0;     // along the ray, in world units
  float fraction = 0;     // distance / the cast's length
};

}  // namespace engine
