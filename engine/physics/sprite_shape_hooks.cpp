/*
 * Fills in three callbacks through which the physics world can ask about an object's looks: the
 * sprite's bounds, its traced outline and a sorting rank. The first two return nullopt when the
 * object has no sprite, and the outline also needs a texture.
 */
#include "engine/physics/sprite_shape_hooks.h"

#include <cstdio>

#include "engine/object.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/outline_tracer.h"
#include "engine/physics/physics_world_2d.h"
#include "engine/render/sorting_layer.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"

namespace engine {

namespace {

const Sprite* SpriteOf(const Object& object) {
  auto* renderer = object.GetComponent<SpriteRenderer>();
  return renderer && renderer->sprite ? renderer->sprite.get() : nullptr;
}

}  // namespace

void InstallSpriteShapeHooks(PhysicsWorld2D& world) {
  world.spriteBounds = [](Object& object) -> std::optional<Rect> {
    const Sprite* sprite = SpriteOf(object);
    if (!sprite) return std::nullopt;
    const Bounds b = sprite->bounds();
    return Rect(b.min().x, b.min().y, b.size().x, b.size().y);
  };
  PhysicsWorld2D* owner = &world;
  world.spriteOutline = [owner](Object& object) -> std::optional<std::vector<std::vector<Vector2>>> {
    const Sprite* sprite = SpriteOf(object);
    if (!sprite || !sprite->texture()) return std::nullopt;
    char key[64];
    // Keyed by the sprite's address, so objects sharing a sprite share one outline.
    std::snprintf(key, sizeof key, "sprite:%p", static_cast<const void*>(sprite));
    return owner->CachedOutline(key, [sprite] {
      const ColorBuffer& texels = sprite->texture()->texels();
      const Rect r = sprite->rect();
      const int x0 = static_cast<int>(r.x), y0 = static_cast<int>(r.y);
      const int w = static_cast<int>(r.width), h = static_cast<int>(r.height);
      // Negative sizes give an empty buffer, and pixels outside the texture count as transparent.
      std::vector<std::uint8_t> alpha(static_cast<std::size_t>(w > 0 ? w : 0) * static_cast<std::size_t>(h > 0 ? h : 0));
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
          alpha[static_cast<std::size_t>(y * w + x)] =
              texels.Contains(x0 + x, y0 + y) ? texels.At(x0 + x, y0 + y).a : 0;
      auto paths = OutlineTracer::TraceAlpha(w, h, alpha.data(), 1);
      const float ppu = sprite->pixelsPerUnit() > 0 ? sprite->pixelsPerUnit() : 100.0f;
      // Moves the pivot to the origin and scales to world units: in a 200 by 100 rect with a
      // centred pivot and ppu 100, point (200, 100) becomes (1, 0.5).
      for (auto& path : paths)
        for (auto& p : path) p = Vector2((p.x - sprite->pivot().x * r.width) / ppu, (p.y - sprite->pivot().y * r.height) / ppu);
      return paths;
    });
  };
  world.sortingRank = [](const Collider2D& collider) {
    auto* renderer = collider.object().GetComponent<Renderer>();
    if (!renderer) return 0;
    // The layer outweighs the order: layer value 1 with order -1 gives 65535, above layer value 0
    // with order 5. This holds while orders differ by less than 65536.
    return SortingLayer::ValueOf(renderer->sortingLayerName) * 65536 + renderer->sortingOrder;
  };
}

}  // namespace engine
