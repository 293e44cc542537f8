#pragma once

#include <vector>

#include "engine/math/vector2.h"

namespace engine {

class Collider2D;

// What a component learns when a 2D collision of its object begins or ends.
struct Collision2D {
  Collider2D* own = nullptr;    // the collider of the receiving object
  Collider2D* other = nullptr;  // the collider it met
  Vector2 relativeVelocity;     // velocity of `other` minus that of `own`
  std::vector<Vector2> points;  // world contact points (empty for an end)
};

}  // namespace engine
