#pragma once

#include <memory>

#include "engine/math/vector3.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture2d.h"
#include "engine/transform.h"

namespace Vantor {

// Finds the pixel of a sprite's picture under the pointer, as the colouring templates' palettes and
// pictures do: the pointer must lie in the main camera's viewport, the camera's ray through it meets
// the picture's plane, and the point, in the picture's own pixels, must lie inside the sprite's
// rectangle of its texture.
class SpritePixelPicker {
 public:
  // Where a ray (a point and a direction) meets the plane through `plane`'s position whose normal
  // is its forward direction; false when it runs along the plane or points away from it.
  static bool IntersectsPlane(const engine::Transform& plane, const engine::Vector3& origin,
                              const engine::Vector3& direction, engine::Vector3& hit);
  // The pixel (x, y) of the renderer's sprite texture under the pointer; false when there is none.
  static bool PixelUnderPointer(const engine::SpriteRenderer& renderer, int& x, int& y);
  // Gives the renderer a sprite over a readable copy of its picture (the whole texture, pivot in the
  // middle, the same pixels per unit), so its pixels can be read and written; returns the copy, or
  // null when the renderer has no picture (the renderer is left as it was).
  static std::shared_ptr<engine::Texture2D> UseReadableCopy(engine::SpriteRenderer& renderer);
};

}  // namespace Vantor
