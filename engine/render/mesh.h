#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/math/bounds.h"
#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace engine {

// Triangles over vertices in the object's own space, with an optional colour and texture coordinate
// per vertex (white and (0, 0) when left empty). Meshes are changed freely from code: a renderer
// reads them each time it draws.
class Mesh {
 public:
  using IsAsset = void;

  std::string name;
  std::vector<Vector3> vertices;
  std::vector<Color> colors;
  std::vector<Vector2> uv;
  std::vector<int> triangles;  // three vertex indices per triangle

  // A width × height rectangle centred on the origin, texture coordinates 0..1 across it.
  static std::shared_ptr<Mesh> Quad(float width = 1.0f, float height = 1.0f);

  void Clear();
  // The box around the vertices (empty at the origin without vertices).
  Bounds bounds() const;
  // An empty string when the mesh can be drawn, otherwise what is wrong with it (triangle indices out
  // of range or not in threes, colours or texture coordinates not one per vertex).
  std::string Problem() const;
};

}  // namespace engine
