/*
 * The set-up shows the moving sprite only outside masks and sees to it that the `mask` object
 * carries one.
 */
#include "animation/custom_slide_out_to_mask.h"

#include "engine/component_registry.h"
#include "engine/object.h"
#include "engine/render/sprite_mask.h"

ENGINE_REGISTER_COMPONENT(CustomSlideOutToMask);

void CustomSlideOutToMask::SetUpMask() {
  if (auto* sprite = object().GetComponent<engine::SpriteRenderer>())
    sprite->maskInteraction = engine::SpriteMaskInteraction::VisibleOutsideMask;
  engine::SpriteRenderer* maskSprite = mask.get();
  if (!maskSprite) return;
  engine::Object& maskOwner = maskSprite->object();
  // Adding only a missing mask keeps repeated set-ups from stacking them.
  if (!maskOwner.GetComponent<engine::SpriteMask>()) maskOwner.AddComponent<engine::SpriteMask>()->sprite = maskSprite->sprite;
}
