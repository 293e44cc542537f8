#pragma once

#include <memory>
#include <string>

#include "engine/math/bounds.h"
#include "engine/math/rect.h"
#include "engine/math/vector2.h"
#include "engine/math/vector4.h"

namespace engine {

class Texture;

// A picture cut from a texture: a rectangle of texels, a pivot (0..1 across the rectangle, the
// point at the object's origin), a scale in pixels per world unit and, for sliced drawing, borders
// in texels (left, bottom, right, top).
class Sprite {
 public:
  using IsAsset = void;

  Sprite(std::shared_ptr<Texture> texture, const Rect& rect, const Vector2& pivot = Vector2(0.5f, 0.5f),
         float pixelsPerUnit = 100.0f, const Vector4& border = Vector4(0, 0, 0, 0));

  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, const Rect& rect,
                                        const Vector2& pivot = Vector2(0.5f, 0.5f), float pixelsPerUnit = 100.0f,
                                        const Vector4& border = Vector4(0, 0, 0, 0));

  const std::shared_ptr<Texture>& texture() const { return texture_; }
  const Rect& rect() const { return rect_; }
  const Vector2& pivot() const { return pivot_; }
  float pixelsPerUnit() const { return pixelsPerUnit_; }
  const Vector4& border() const { return border_; }
  // The rectangle's size in world units.
  Vector2 size() const;
  // In the sprite's own space: the pivot at the origin.
  Bounds bounds() const;

  std::string name;

 private:
  std::shared_ptr<Texture> texture_;
  Rect rect_;
  Vector2 pivot_;
  float pixelsPerUnit_;
  Vector4 border_;
};

}  // namespace engine
