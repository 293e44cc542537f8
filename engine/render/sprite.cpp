/*
 * Describes a texture rectangle in world units, with the pivot as the origin of its own space.
 */
#include "engine/render/sprite.h"

#include "engine/render/texture.h"

namespace engine {

// A scale of zero or less becomes 100, which keeps the divisions in size() valid.
Sprite::Sprite(std::shared_ptr<Texture> texture, const Rect& rect, const Vector2& pivot, float pixelsPerUnit,
               const Vector4& border)
    : texture_(std::move(texture)), rect_(rect), pivot_(pivot),
      pixelsPerUnit_(pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f), border_(border) {}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, const Rect& rect, const Vector2& pivot,
                                       float pixelsPerUnit, const Vector4& border) {
  return std::make_shared<Sprite>(std::move(texture), rect, pivot, pixelsPerUnit, border);
}

Vector2 Sprite::size() const { return Vector2(rect_.width / pixelsPerUnit_, rect_.height / pixelsPerUnit_); }

Bounds Sprite::bounds() const {
  const Vector2 s = size();
  // A 200 by 100 rectangle at 100 pixels per unit measures 2 by 1; with pivot (0, 0) its centre is
  // (1, 0.5).
  const Vector3 centre((0.5f - pivot_.x) * s.x, (0.5f - pivot_.y) * s.y, 0);
  return Bounds(centre, Vector3(s.x, s.y, 0));
}

}  // namespace engine
