/*
 * Draws a sprite component by building its quads, deriving a raster state from its material and
 * texture, and appending the triangles to the view's list. bounds builds the same quads from the
 * same settings, so the box follows flipping, slicing and tiling as drawn.
 */
#include "engine/render/sprite_renderer.h"

#include "engine/component_registry.h"
#include "engine/object.h"
#include "engine/render/color_bytes.h"
#include "engine/render/material.h"
#include "engine/render/render_view.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_geometry.h"
#include "engine/render/texture.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(SpriteRenderer);

void SpriteRenderer::Describe(ComponentBuilder<SpriteRenderer>& d) {
  d.Field("sprite", &SpriteRenderer::sprite)
      .Field("color", &SpriteRenderer::color)
      .Field("flipX", &SpriteRenderer::flipX)
      .Field("flipY", &SpriteRenderer::flipY)
      .Field("drawMode", &SpriteRenderer::drawMode)
      .Field("size", &SpriteRenderer::size)
      .Field("maskInteraction", &SpriteRenderer::maskInteraction);
}

const std::shared_ptr<Material>& SpriteRenderer::sharedMaterial() const {
  // Created on first use and shared by all renderers without a material of their own, so a change
  // to it shows in each of them.
  static const std::shared_ptr<Material> standard = std::make_shared<Material>("Sprites/Default");
  return material_ ? material_ : standard;
}

Vector2 SpriteRenderer::drawnSize() const {
  if (drawMode != SpriteDrawMode::Simple) return size;
  return sprite ? sprite->size() : Vector2(0, 0);
}

Bounds SpriteRenderer::bounds() const {
  const Transform& t = object().transform();
  if (!sprite) return Bounds(t.position(), Vector3(0, 0, 0));
  // Build ignores `size` in simple mode, so it can be passed as it is. Flipping matters here: with
  // the pivot at the left edge and a width of 2, x runs from -2 to 0 instead of 0 to 2.
  const auto quads = SpriteGeometry::Build(*sprite, drawMode, size, flipX, flipY);
  const Matrix4x4& m = t.localToWorldMatrix();
  bool first = true;
  Bounds out;
  for (const auto& q : quads) {
    for (const Vector3& corner : {Vector3(q.x0, q.y0, 0), Vector3(q.x1, q.y0, 0), Vector3(q.x1, q.y1, 0),
                                  Vector3(q.x0, q.y1, 0)}) {
      const Vector3 p = m.MultiplyPoint3x4(corner);
      if (first) {
        // The first corner starts the box; growing a default one could take in a point the sprite
        // does not touch.
        out = Bounds(p, Vector3(0, 0, 0));
        first = false;
      } else {
        out.Encapsulate(p);
      }
    }
  }
  return out;
}

void SpriteRenderer::Render(RenderView& view) {
  if (!sprite || !view.list) return;
  // Without a mask buffer nothing is inside a mask, so this mode draws nothing, while
  // VisibleOutsideMask goes on to draw unmasked.
  if (maskInteraction == SpriteMaskInteraction::VisibleInsideMask && !view.mask) return;
  const Material& material = *sharedMaterial();
  RasterState state = Rasterizer::StateFor(material, sprite->texture().get());
  if (!state.shader) return;
  if (maskInteraction != SpriteMaskInteraction::None && view.mask) {
    state.mask = view.mask;
    state.maskInside = maskInteraction == SpriteMaskInteraction::VisibleInsideMask;
  }
  // One buffer per thread keeps its capacity from draw to draw; Build clears it.
  thread_local std::vector<SpriteGeometry::Quad> quads;
  SpriteGeometry::Build(*sprite, drawMode, size, flipX, flipY, quads);
  const Matrix4x4 toPixels = view.worldToPixels * object().transform().localToWorldMatrix();
  SpriteGeometry::Append(quads, toPixels, ToColor32(color), state, *view.list);
}

}  // namespace engine
