#pragma once

#include "engine/math/vector2.h"
#include "engine/object.h"
#include "engine/transform.h"

namespace Kestrova {

// Where the painting and erasing layers put their stamps. A stroke is a circle at every tool point
// and a rectangle bridging it from the point before; stamp pictures are `textureSize` pixels wide at
// 100 pixels a unit, so a scale of `size` / `textureSize` draws them `size` / 100 units wide.
class StrokeStamps {
 public:
  // Tool moves of this many world units or less stamp nothing.
  static constexpr float kMinimumMove = 0.01f;

  // The tool's working point in world units: its transform applied to (offset.x, offset.y, 0).
  static engine::Vector2 ToolPoint(const engine::Transform& tool, const engine::Vector2& offset);

  // The stroke step for a new tool point. False when the point is within kMinimumMove of
  // `lastToolPos` (nothing changes). Otherwise `from` is where the bridge starts (the point itself
  // for a new stroke, when `wasDrawing` is off), and `lastToolPos` and `wasDrawing` move on.
  static bool Advance(const engine::Vector2& point, engine::Vector2& lastToolPos, bool& wasDrawing,
                      engine::Vector2& from, bool& bridged);

  // The circle at the point (z 0, unrotated), scale `size` / `textureSize` divided by `divisor`.
  static void PlaceCircle(engine::Object& circle, const engine::Vector2& point, float size, float textureSize,
                          float divisor = 1.0f);
  // The rectangle from `from` to `to` (z 0): at the midpoint, its x axis along the move, scale
  // (distance × 100 / `textureSize`, `size` / `textureSize`, 1) divided by `divisor`.
  static void PlaceBridge(engine::Object& rect, const engine::Vector2& from, const engine::Vector2& to, float size,
                          float textureSize, float divisor = 1.0f);

  // Gives the stamp's renderer the drawing or the erasing stamp shader.
  static void UseStampShader(engine::Object& stamp, bool erases);
};

}  // namespace Kestrova
