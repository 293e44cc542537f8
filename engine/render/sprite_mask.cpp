/*
 * Draws a sprite's shape into the view's draw list as mask coverage, and keeps the component in
 * the engine's mask list while it is enabled. Render always builds one plain, unflipped quad at
 * the sprite's own size.
 */
#include "engine/render/sprite_mask.h"

#include "engine/component_registry.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "engine/render/color_bytes.h"
#include "engine/render/render_view.h"
#include "engine/render/renderer_list.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_geometry.h"
#include "engine/render/sprite_renderer.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(SpriteMask);

void SpriteMask::Describe(ComponentBuilder<SpriteMask>& d) {
  d.Field("sprite", &SpriteMask::sprite).Field("alphaCutoff", &SpriteMask::alphaCutoff);
}

void SpriteMask::OnEnabled() { Engine::Current().GetModule<SpriteMaskList>().Add(*this); }

void SpriteMask::OnDisabled() {
  // The list may be gone by now, so this only looks it up.
  if (auto* list = Engine::Current().FindModule<SpriteMaskList>()) list->Remove(*this);
}

void SpriteMask::Render(RenderView& view) {
  if (!sprite || !view.list) return;
  // Set before the raster state is derived from the material, so that a changed cutoff counts in
  // this draw.
  material_.SetFloat("_Cutoff", alphaCutoff);
  RasterState state = Rasterizer::StateFor(material_, sprite->texture().get());
  if (!state.shader) return;
  thread_local std::vector<SpriteGeometry::Quad> quads;
  SpriteGeometry::Build(*sprite, SpriteDrawMode::Simple, sprite->size(), false, false, quads);
  const Matrix4x4 toPixels = view.worldToPixels * object().transform().localToWorldMatrix();
  SpriteGeometry::Append(quads, toPixels, kWhite32, state, *view.list);
}

}  // namespace engine
