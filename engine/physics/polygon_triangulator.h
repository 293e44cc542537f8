#pragma once

#include <array>
#include <vector>

#include "engine/math/vector2.h"

namespace engine {

// Cuts an area bounded by closed paths into triangles. A path inside an odd number of the other
// paths bounds a hole. Paths may run either way round; they must not cross each other.
class PolygonTriangulator {
 public:
  using Triangle = std::array<Vector2, 3>;
  static std::vector<Triangle> Triangulate(const std::vector<std::vector<Vector2>>& paths);

  static float SignedArea(const std::vector<Vector2>& path);
  // Even-odd test of a point against one closed path.
  static bool Contains(const std::vector<Vector2>& path, const Vector2& point);
};

}  // namespace engine
