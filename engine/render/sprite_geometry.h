#pragma once

#include <vector>

#include "engine/math/matrix4x4.h"
#include "engine/math/vector2.h"
#include "engine/render/rasterizer.h"

namespace engine {

class Sprite;
enum class SpriteDrawMode;

// The quads a sprite is drawn with, in the sprite's own space (world units, pivot at the origin).
class SpriteGeometry {
 public:
  struct Quad {
    float x0, y0, x1, y1;  // corners in local space
    float u0, v0, u1, v1;  // texture coordinates at those corners
  };

  static std::vector<Quad> Build(const Sprite& sprite, SpriteDrawMode mode, const Vector2& drawnSize, bool flipX,
                                 bool flipY);
  // The same into `quads` (cleared first), so that a caller drawing every frame reuses one buffer.
  static void Build(const Sprite& sprite, SpriteDrawMode mode, const Vector2& drawnSize, bool flipX, bool flipY,
                    std::vector<Quad>& quads);
  // Two triangles per quad, mapped to target pixels by `toPixels`.
  static void Append(const std::vector<Quad>& quads, const Matrix4x4& toPixels, const Color32& colour,
                     const RasterState& state, DrawList& list);
};

}  // namespace engine
