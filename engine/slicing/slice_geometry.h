#pragma once

#include <vector>

#include "engine/math/vector2.h"

namespace engine {
class Mesh;
}

namespace engine::slicing {

// Closed paths in an object's own space; a path inside an odd number of others bounds a hole.
using SlicePaths = std::vector<std::vector<Vector2>>;

// Where a point of an object's own space lies in its texture: uv = offset + point × scale.
struct UvMapping {
  Vector2 offset{0, 0};
  Vector2 scale{1, 1};
  Vector2 Map(const Vector2& p) const { return Vector2(offset.x + p.x * scale.x, offset.y + p.y * scale.y); }
};

// The shape work of a cut: splitting an outline along a line and making a piece's mesh.
class SliceGeometry {
 public:
  // Splits `outline` along the infinite line through `a` and `b` into the part left of a→b and the
  // part right of it. False when the line leaves one side empty (it misses the outline or only
  // grazes it); `left` and `right` are then empty.
  static bool Split(const SlicePaths& outline, const Vector2& a, const Vector2& b, SlicePaths& left, SlicePaths& right);
  // The area inside the paths (holes taken off).
  static float Area(const SlicePaths& paths);
  // Triangles of the area in the object's own space (z 0), with texture coordinates by `uv`.
  static void BuildMesh(const SlicePaths& paths, const UvMapping& uv, Mesh& mesh);
  // Whether the segment a–b crosses an edge of the paths.
  static bool SegmentCrosses(const SlicePaths& paths, const Vector2& a, const Vector2& b);
  // Whether a point lies inside the area (even-odd over every path).
  static bool Contains(const SlicePaths& paths, const Vector2& point);
};

}  // namespace engine::slicing
