/*
 * Swaps the picture of touched strands while the tool is active, choosing by renderer: a sprite
 * strand takes the sprite directly, and one without a sprite renderer takes copies of the shared
 * static material.
 */
#include "templates/play/template52_hair_shaper.h"

#include "engine/component_registry.h"
#include "engine/engine_startup.h"
#include "templates/play/template52_layer.h"

namespace Vantor {

ENGINE_REGISTER_COMPONENT(Template52HairShaper);

std::shared_ptr<engine::Material> Template52HairShaper::overrideMaterial;
ENGINE_ON_STARTUP_RESET(&Template52HairShaper::ResetForTests);

void Template52HairShaper::OnFirstFrame() {
  Template52Tool::OnFirstFrame();
  ToolMethods += [this](Template52Layer& strand) { ShapeHair(strand); };
  // Shared by every shaper: the one that starts last decides the picture of shaped mesh strands.
  overrideMaterial = std::make_shared<engine::Material>(SPRITES_DEFAULT_PATH);
  if (overrideSprite) overrideMaterial->SetMainTexture(overrideSprite->texture());
}

void Template52HairShaper::ShapeHair(Template52Layer& strand) {
  if (!active) return;
  // Set for both kinds: a strand or piece that starts with this flag takes the shared override
  // material in its first frame, not its initial one.
  strand.isShaped = true;
  if (engine::SpriteRenderer* renderer = strand.spriteRenderer.get())
    renderer->sprite = overrideSprite;
  else
    strand.AssignMaterial(overrideMaterial);
}

}  // namespace Vantor
