#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vector2.h"

namespace engine {

// A vertex of a UI graphic, in the graphic's own space (the pivot at the origin).
struct UiVertex {
  Vector2 position;
  Vector2 uv;
  Color color = Color::White();
};

// The triangles a graphic is drawn with (three indices per triangle).
struct UiMesh {
  std::vector<UiVertex> vertices;
  std::vector<std::uint32_t> indices;

  void Clear() {
    vertices.clear();
    indices.clear();
  }
  // Corners from (x0, y0) to (x1, y1) with texture coordinates (u0, v0) to (u1, v1).
  void AddQuad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1, const Color& color) {
    const auto base = static_cast<std::uint32_t>(vertices.size());
    vertices.push_back({Vector2(x0, y0), Vector2(u0, v0), color});
    vertices.push_back({Vector2(x0, y1), Vector2(u0, v1), color});
    vertices.push_back({Vector2(x1, y1), Vector2(u1, v1), color});
    vertices.push_back({Vector2(x1, y0), Vector2(u1, v0), color});
    indices.insert(indices.end(), {base, base + 1, base + 2, base + 2, base + 3, base});
  }
};

}  // namespace engine
