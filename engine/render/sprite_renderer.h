#pragma once

#include <memory>

#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/render/renderer.h"

namespace engine {

class Material;
class Sprite;

enum class SpriteDrawMode { Simple = 0, Sliced = 1, Tiled = 2 };
enum class SpriteMaskInteraction { None = 0, VisibleInsideMask = 1, VisibleOutsideMask = 2 };

// Draws a sprite at its object: the sprite's rectangle around its pivot, in world units, under the
// object's full transform, tinted by `color` (alpha included). Flipping mirrors the picture about the
// pivot. Sliced keeps the sprite's borders unscaled and stretches the middle to `size`; tiled repeats
// the whole picture across `size` from its bottom-left corner, cutting the last tiles.
class SpriteRenderer : public Renderer {
  ENGINE_BUILTIN_CLASS(SpriteRenderer, Renderer)

 public:
  std::shared_ptr<Sprite> sprite;
  Color color = Color::White();
  bool flipX = false;
  bool flipY = false;
  SpriteDrawMode drawMode = SpriteDrawMode::Simple;
  Vector2 size = Vector2(1, 1);  // world units, for sliced and tiled drawing
  SpriteMaskInteraction maskInteraction = SpriteMaskInteraction::None;

  static void Describe(ComponentBuilder<SpriteRenderer>& d);

  // The shared standard sprite material unless one was set.
  const std::shared_ptr<Material>& sharedMaterial() const;
  void SetMaterial(std::shared_ptr<Material> material) { material_ = std::move(material); }

  // The drawn size in world units: the sprite's for simple drawing, `size` otherwise.
  Vector2 drawnSize() const;
  Bounds bounds() const override;
  void Render(RenderView& view) override;

 private:
  std::shared_ptr<Material> material_;
};

}  // namespace engine
